#pragma once

#include <string>

namespace sumcraft {

struct Program;

// How `sendPrinterCodes` is used and where its function list stands.
enum class CodeSendMode {
    SendFromMenu = 0,    // list at row 5, column 54; comes back after each send until Esc
    SendPickRight = 1,   // list at row 5, column 52; one send
    SendPickLeft = 2,    // list at row 9, column 8; one send
    SendSetPage = 4,     // no list: the "Set Page" function goes to the printer
    CollectSetPage = 5,  // no list, no printing: the "Set Page" bytes are appended to `codes`
};

// How a send of printer codes ended.
enum class CodeSendOutcome {
    Done,           // the chosen codes went out (or were collected), or there were none to send
    ReadFailed,     // the installed printer could not be read: nothing was sent or collected
    SendAbandoned,  // a printer write or a code that is no byte was abandoned: the rest not sent
};

// Reads the installed printer, offers its functions and sends the chosen function's codes.
// `codes` is emptied and, in CollectSetPage, receives the "Set Page" bytes.
CodeSendOutcome sendPrinterCodes(Program& program, CodeSendMode mode, std::string& codes);
// Lets the user choose a printer from the database (or the custom printer) and installs it.
void installPrinter(Program& program);

}  // namespace sumcraft
