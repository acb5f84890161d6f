#pragma once

#include <functional>
#include <string>
#include <string_view>

class Console;

// The fields a line edit can use; each has its own place, width, caption and ending keys.
enum class LineField {
    Name,             // saving a format: 20 wide at row 20, column 15
    Header,           // the header editor: 70 wide at row 18, column 6
    CodeLine,         // a custom printer function: 70 wide at row 19, column 6
    PrinterName,      // the custom printer's name line, as CodeLine with its own captions
    Short,            // renaming a format: 20 wide at row 20, column 29
    FileName,         // the data-file utilities: 12 wide at row 20, column 33
    OutputName,       // worksheets to a file: 24 wide at row 14, column 7
    OutputNameRight,  // worksheets to a file: 24 wide at row 19, column 51
    Search,           // locating a format: 20 wide at row 20, column 29
};

// The key that ended a line edit. Up stands for Up and PgUp, Down for Down and PgDn.
enum class EditEnding { Enter, Esc, Up, Down, F1, F4, F5 };

// What a line edit hands back: how it ended and the text. After Enter the text is the edited
// one (trimmed of blanks, except in the header field); after any other ending it is the text
// the edit started from (in CodeLine and PrinterName without its trailing blanks).
struct LineEdit {
    EditEnding ending = EditEnding::Esc;
    std::string text;
};

// Prints a sample of a header (F3 in the header field).
using SamplePrinter = std::function<void(const std::string& text)>;

// What the header field needs from its caller, whose texts they are: the date placeholder that
// F1 and F2 put at either end, the text that stands for an empty header (its sample is printed
// as no header) and the sample print of F3.
struct HeaderFieldTexts {
    std::string_view datePlaceholder;
    std::string_view blankHeader;
    SamplePrinter printSample;
};

// Edits one line in overwrite style in the field, starting from `text`, until a key the field
// ends on; the field's markers and caption are cleared as that ending says. The name-like fields
// (all but Header, CodeLine and PrinterName) end only on Enter with a text that is not blank, or
// on Esc; Enter on exactly 21 "2"s counts as Esc there, the cancel text the program has always
// taken that way.
LineEdit lineEditor(Console& console, LineField field, std::string_view text,
                    const HeaderFieldTexts& header = {});
