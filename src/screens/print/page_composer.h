#pragma once

#include <functional>

#include "output/worksheet_printout.h"
#include "ui/line_editor.h"

namespace sumcraft {

struct Program;

// The fields a worksheet file's name is typed in: under the destination window at the right
// (a saved format's run), and beside it at the left (a run from the setup flow).
inline constexpr LineField kOutputNameField{
    FieldBehaviour::Short, 14, 7, 24, {useEditKeysCaption(14, 7, 24)}};
inline constexpr LineField kOutputNameRightField{
    FieldBehaviour::Short, 19, 51, 24, {useEditKeysCaption(19, 51, 24)}};

// What the print run hands the page composer: the printout of its problems, with the destination
// the user chose (the printer, or a file whose name the composer asks for: a name ending in
// ".PDF" makes it a PDF file); the composer adds the installed printer's "Set Page" codes.
struct ComposeRequest {
    PrintoutRequest printout;
    int callerCode = 1;  // 1 from the setup flow (windows at the left), 2 from a saved format
    // Told once the printout has ended with every worksheet page written, so that the run goes
    // into the journal of print runs: where the pages went (the printer, a text file or a PDF
    // file) and whether the answer pages followed.
    std::function<void(Destination destination, bool answers)> whenPrinted{};
};

// How a run of the page composer ended.
enum class ComposeEnding {
    Finished,       // the worksheet and the answer pages written
    NameCancelled,  // Esc in the file-name entry: the print run offers its destinations again
    Stopped,        // an abandoned step, or Esc at the answers question
};

// Writes every worksheet page of the run to the printer or a file the user names (asking
// before overwriting one), then, on Enter at " ANSWERS ", one answer page per worksheet page.
// An abandoned write ends the run with what was written; the composer's windows are blanked
// and every file is closed.
ComposeEnding composePages(Program& program, const ComposeRequest& request);

}  // namespace sumcraft
