/*
 * Maps an errno value to the program's error number by a linear search of a constant table, in
 * which several causes may share one number: ENOSPC, EDQUOT and EFBIG all become kDiskFull.
 */
#include "platform/error_numbers.h"

#include <cerrno>
#include <utility>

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

}  // namespace

ErrorNumber errorNumberFromErrno(int errnoValue) {
    for (const auto& [value, number] : kErrnoTable) {
        if (value == errnoValue)
            return number;
    }
    // Zero has no row in the table, so success also gets here and gives kNone; a nonzero value
    // without a row, such as ENOMEM, gives kInternalError instead of passing for success.
    return errnoValue == 0 ? errors::kNone : errors::kInternalError;
}
