#pragma once

#include <functional>
#include <string>
#include <string_view>

class Console;

// The field a line edit uses, its caption and how the edit ends.
enum LineEditorMode : int {
    NameField = 1,
    HeaderField = 2,
    CodeLineField = 3,
    PrinterNameField = 33,
    ShortField = 4,
    FileNameField = 5,
    OutputNameField = 6,       // 24 wide at row 14, column 7
    OutputNameFieldRight = 7,  // 24 wide at row 19, column 51
    SearchField = 333,
};

// The text modes 1, 4 and 333 hand back when the user pressed Esc: 21 characters "2".
constexpr std::string_view kCancelMarker = "222222222222222222222";

// Prints a sample of a header (F3 in the header field); supplied by the header editor.
using SamplePrinter = std::function<void(const std::string& text)>;

// Edits one line in overwrite style in the mode's field. `text` is in-out (the edited text, or
// the cancel marker); `mode` is in-out (how the edit ended). The field's markers and caption are
// cleared as the mode's ending says.
void lineEditor(Console& console, std::string& text, int& mode,
                const SamplePrinter& printSample = {});
