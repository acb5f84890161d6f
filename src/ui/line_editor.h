#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace sumcraft {

class Console;

// Which keys end an edit, what the text becomes and what is cleared at the end.
enum class FieldBehaviour {
    Name,      // Enter with a non-blank text, or Esc; a blank Enter brings the entry text back
    Short,     // as Name, but the caption stays on the screen after the edit
    Search,    // as Name, but a blank Enter just waits for more
    Header,    // every ending key ends it as typed; F1, F2, F3 work on the text
    CodeLine,  // Enter keeps a blank text's entry; Esc, Up, Down and F1 end as well
};

// A text shown with a field while it is edited (padded with blanks to `width` when that is
// wider than the text).
struct FieldCaption {
    int row = 0;
    int col = 0;
    std::string_view text;
    int width = 0;
};

// The line editor's own caption, "Use edit keys to modify", two rows below a field at (row,
// col) `width` wide, centred on it.
constexpr FieldCaption useEditKeysCaption(int row, int col, int width) {
    constexpr std::string_view kUseEditKeys = "Use edit keys to modify";
    return {row + 2, col - (static_cast<int>(kUseEditKeys.size()) - width) / 2, kUseEditKeys, 0};
}

// A field a line edit can use: how it behaves, where it stands, how wide it is and what is
// shown with it. Each screen defines its own.
struct LineField {
    FieldBehaviour behaviour = FieldBehaviour::Name;
    int row = 0;
    int col = 0;
    int width = 0;
    std::array<FieldCaption, 2> captions{};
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
// (Name, Short, Search) end only on Enter with a text that is not blank, or on Esc; Enter on
// exactly 21 "2"s counts as Esc there, the cancel text the program has always taken that way.
LineEdit lineEditor(Console& console, const LineField& field, std::string_view text,
                    const HeaderFieldTexts& header = {});

}  // namespace sumcraft
