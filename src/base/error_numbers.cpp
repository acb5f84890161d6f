/*
 * Turns system errno values into the program's error numbers, and those numbers into text, by
 * searching two constant tables from the front. A failed call's errno goes through
 * errorNumberFromErrno; the resulting number then goes to errorMessage for the padded text or to
 * failureText for the bare one. Several errno values share one number, and some numbers have no
 * message row.
 */
#include "base/error_numbers.h"

#include <array>
#include <cerrno>
#include <utility>

#include "base/text.h"

namespace sumcraft {

namespace {

// The one table from system failures to the program's error numbers.
constexpr std::pair<int, ErrorNumber> kErrnoTable[] = {
    {ENOENT, errors::kFileNotFound},      {ENOSPC, errors::kDiskFull},
    {EDQUOT, errors::kDiskFull},          {EFBIG, errors::kDiskFull},
    {EACCES, errors::kDiskProtected},     {EROFS, errors::kDiskProtected},
    {EPERM, errors::kDiskProtected},      {ETXTBSY, errors::kDiskProtected},
    {EIO, errors::kDiskMediaError},       {ENOTDIR, errors::kPathNotFound},
    {ELOOP, errors::kPathNotFound},       {ENAMETOOLONG, errors::kBadFileName},
    {EINVAL, errors::kBadFileName},       {EISDIR, errors::kBadFileName},
    {EILSEQ, errors::kBadFileName},       {ENXIO, errors::kDeviceUnavailable},
    {ENODEV, errors::kDeviceUnavailable}, {EBUSY, errors::kDeviceUnavailable},
    {EAGAIN, errors::kDiskNotReady},      {ETIMEDOUT, errors::kDiskNotReady},
    {ENOMEDIUM, errors::kDiskNotReady},   {EPIPE, errors::kPrinterFault},
    {EMFILE, errors::kTooManyFiles},      {ENFILE, errors::kTooManyFiles},
};

// The failures the program has words for, as its error lines show them.
struct KnownError {
    ErrorNumber number;
    std::string_view message;
};

// The size is written out: a thirteenth row does not compile until it is raised, and a missing row
// would leave an entry with number 0 and no text.
constexpr std::array<KnownError, 12> kMessages{{
    {errors::kPrinterFault, " PRINTER NOT READY "},
    {errors::kOutOfPaper, " PRINTER NOT READY "},
    {errors::kFileNotFound, " FILE NOT FOUND "},
    {errors::kDiskFull, " DISK IS FULL "},
    {errors::kBadFileName, " BAD FILE NAME "},
    {errors::kDeviceUnavailable, " DEVICE UNAVAILABLE "},
    {errors::kDiskProtected, " DISK PROTECTED "},
    {errors::kDiskNotReady, " DISK NOT READY "},
    {errors::kDiskMediaError, " DISK MEDIA ERROR "},
    {errors::kPathNotFound, " PATH NOT FOUND "},
    {errors::kHelpFileEmpty, " HELP FILE EMPTY "},
    {errors::kFileAlreadyOpen, " YOU ARE TRYING TO COPY A FILE TO ITSELF "},
}};

}  // namespace

ErrorNumber errorNumberFromErrno(int errnoValue) {
    for (const auto& [value, number] : kErrnoTable) {
        if (value == errnoValue)
            return number;
    }
    // Zero has no row, so it gets here and becomes kNone; an unlisted errno becomes
    // kInternalError, so no failure passes for success.
    return errnoValue == 0 ? errors::kNone : errors::kInternalError;
}

std::string failureText(ErrorNumber number) {
    std::string message = trimBlanks(errorMessage(number));
    if (!message.empty())
        return message;
    // EMFILE, for example, maps to 67, which has no message, so the line ends in "#67"; kNone
    // would give "#0".
    return "AN UNANTICIPATED ERROR HAS OCCURRED #" + std::to_string(number);
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view errorMessage(ErrorNumber number) {
    for (const auto& known : kMessages) {
        if (known.number == number)
            return known.message;
    }
    return {};
}

}  // namespace sumcraft
