#pragma once

#include <string>
#include <string_view>

namespace sumcraft {

// A failure of a file or printer step as the program's error number; 0 is success.
using ErrorNumber = int;

namespace errors {
constexpr ErrorNumber kNone = 0;
constexpr ErrorNumber kPrinterFault = 25;
constexpr ErrorNumber kOutOfPaper = 27;
constexpr ErrorNumber kFileNotFound = 53;
constexpr ErrorNumber kFileAlreadyOpen = 55;
constexpr ErrorNumber kDiskFull = 61;
constexpr ErrorNumber kBadFileName = 64;
constexpr ErrorNumber kDeviceUnavailable = 68;
constexpr ErrorNumber kDiskProtected = 70;
constexpr ErrorNumber kDiskNotReady = 71;
constexpr ErrorNumber kDiskMediaError = 72;
constexpr ErrorNumber kPathNotFound = 76;
constexpr ErrorNumber kHelpFileEmpty = 99;
// A code outside 0..255 in a printer function line: not a system failure, reported through
// the unanticipated-error line.
constexpr ErrorNumber kBadControlCode = 5;
// Failures without a message of their own, shown through the unanticipated-error line.
constexpr ErrorNumber kInternalError = 51;
constexpr ErrorNumber kTooManyFiles = 67;
}  // namespace errors

// The program's error number for a system errno value; every failure maps to some number.
ErrorNumber errorNumberFromErrno(int errnoValue);

// The message the program shows for a failure it knows, blanks around it included
// (" DISK IS FULL "); empty for a number without a message of its own.
std::string_view errorMessage(ErrorNumber number);

// A failure as the front ends without a screen name it: its message without the blanks around it
// ("DISK IS FULL"), or the unanticipated-error line with its number.
std::string failureText(ErrorNumber number);

}  // namespace sumcraft
