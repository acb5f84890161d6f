#include "ui/line_editor.h"

#include <array>
#include <optional>
#include <string>

#include "platform/key.h"
#include "platform/text.h"
#include "ui/colors.h"
#include "ui/console.h"

namespace {

constexpr std::string_view kEditKeysLabel = " EDIT KEYS: ";
constexpr std::string_view kEditKeysHint =
    " Lt-Rt Arrow | Del | BckSpace | Ctrl-BckSpace | Home | End | Enter  ";
constexpr std::string_view kUseEditKeys = "Use edit keys to modify";
constexpr std::string_view kPlaceholder = "@DATE----|";
constexpr std::string_view kBlankHeader = " Blank header";
constexpr int kHeaderWidth = 70;

// How an edit ends and what it hands back.
enum class Ending {
    Name,      // Enter with a non-blank text, or Esc with the cancel marker
    Header,    // every ending key has its own result; F1, F2, F3 work on the text
    CodeLine,  // Enter gives 3; a blank text falls back to the entry text
};

struct Caption {
    int row = 0;
    int col = 0;
    std::string_view text;
    int width = 0;  // padded with blanks to this width when wider than the text
};

struct FieldLayout {
    int mode;
    int behavesAs;  // the mode handed back and followed from the start
    Ending ending;
    int row;
    int col;
    int width;
    std::array<Caption, 2> captions;
};

// "Use edit keys to modify" stands two rows below the field, centred on it.
constexpr Caption useEditKeys(int row, int col, int width) {
    return {row + 2, col - (static_cast<int>(kUseEditKeys.size()) - width) / 2, kUseEditKeys, 0};
}

constexpr std::array<FieldLayout, 9> kFields{{
    {NameField, NameField, Ending::Name, 20, 15, 20, {useEditKeys(20, 15, 20)}},
    {HeaderField, HeaderField, Ending::Header, 18, 6, 70, {}},
    {CodeLineField,
     CodeLineField,
     Ending::CodeLine,
     19,
     6,
     70,
     {Caption{17, 6, "Function name,..............decimal control codes.....................", 0}}},
    {PrinterNameField,
     PrinterNameField,
     Ending::CodeLine,
     19,
     6,
     70,
     {Caption{17, 6, "Printer name (max of 15 characters)", 70},
      Caption{18, 6, "...............", 0}}},
    {ShortField, ShortField, Ending::Name, 20, 29, 20, {useEditKeys(20, 29, 20)}},
    {FileNameField, ShortField, Ending::Name, 20, 33, 12, {useEditKeys(20, 33, 12)}},
    {OutputNameField, ShortField, Ending::Name, 14, 7, 24, {useEditKeys(14, 7, 24)}},
    {OutputNameFieldRight, ShortField, Ending::Name, 19, 51, 24, {useEditKeys(19, 51, 24)}},
    {SearchField,
     SearchField,
     Ending::Name,
     20,
     29,
     20,
     {Caption{22, 29, "Input search string", 0}}},
}};

const FieldLayout* fieldOf(int mode) {
    for (const FieldLayout& field : kFields) {
        if (field.mode == mode)
            return &field;
    }
    return nullptr;
}

// Ordinary keys by their code, extended keys by 256 + their scan code.
constexpr int extendedCode(keys::Scan scan) {
    return 256 + static_cast<int>(scan);
}
int keyCode(std::string_view key) {
    if (keys::isExtended(key))
        return 256 + static_cast<std::uint8_t>(key[1]);
    return key.size() == 1 ? static_cast<std::uint8_t>(key[0]) : -1;
}

struct EndingKey {
    int code;
    int result;
};

constexpr std::array<EndingKey, 7> kHeaderEndings{{
    {keys::kEsc, 27},
    {extendedCode(keys::Scan::Up), 8},
    {extendedCode(keys::Scan::PgUp), 8},
    {extendedCode(keys::Scan::Down), 9},
    {extendedCode(keys::Scan::PgDn), 9},
    {extendedCode(keys::Scan::F4), 10},
    {extendedCode(keys::Scan::F5), 7},
}};

constexpr std::array<EndingKey, 6> kCodeLineEndings{{
    {keys::kEsc, 27},
    {extendedCode(keys::Scan::Up), 8},
    {extendedCode(keys::Scan::PgUp), 8},
    {extendedCode(keys::Scan::Down), 9},
    {extendedCode(keys::Scan::PgDn), 9},
    {extendedCode(keys::Scan::F1), 10},
}};

template <std::size_t N>
std::optional<int> endingResult(const std::array<EndingKey, N>& table, int code) {
    for (const EndingKey& entry : table) {
        if (entry.code == code)
            return entry.result;
    }
    return std::nullopt;
}

// The text being edited and the cursor; the end is the text's length.
struct EditState {
    std::string text;
    int cursor = 0;
    int end() const { return static_cast<int>(text.size()); }
    void cursorToEnd() { cursor = end(); }
};

using EditAction = void (*)(EditState&);

struct EditKey {
    int code;
    EditAction action;
};

// Overwrite style throughout: nothing after the cursor ever moves.
constexpr std::array<EditKey, 7> kEditKeys{{
    {extendedCode(keys::Scan::Left),
     [](EditState& s) {
         if (s.cursor > 0)
             --s.cursor;
     }},
    {extendedCode(keys::Scan::Right),
     [](EditState& s) {
         if (s.cursor < s.end())
             ++s.cursor;
     }},
    {extendedCode(keys::Scan::Home), [](EditState& s) { s.cursor = 0; }},
    {extendedCode(keys::Scan::End), [](EditState& s) { s.cursorToEnd(); }},
    {keys::kBackspace,
     [](EditState& s) {
         if (s.cursor > 0 && s.end() > 0)
             s.text[static_cast<std::size_t>(--s.cursor)] = ' ';
     }},
    {extendedCode(keys::Scan::Del),
     [](EditState& s) {
         if (s.cursor < s.end())
             s.text[static_cast<std::size_t>(s.cursor++)] = ' ';
     }},
    {static_cast<std::uint8_t>(keys::kCtrlBackspace),
     [](EditState& s) {
         s.text.clear();
         s.cursor = 0;
     }},
}};

// A character is typed only while the field has room at the cursor.
void typeCharacter(EditState& s, char ch, int width) {
    if (s.end() > width || s.cursor >= width)
        return;
    if (s.cursor == s.end()) {
        s.text += ch;
    } else {
        s.text[static_cast<std::size_t>(s.cursor)] = ch;
    }
    ++s.cursor;
}

std::string withoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

void blankAt(Console& console, int row, int col, int count) {
    console.setColors(colors::kBody);
    console.moveCursor(row, col);
    console.blanks(count);
}

void placeCursor(Console& console, const FieldLayout& field, const EditState& s) {
    console.moveCursor(field.row, field.col + s.cursor, true, 0, 7);
}

void drawCaptions(Console& console, const FieldLayout& field) {
    for (const Caption& caption : field.captions) {
        if (caption.text.empty())
            continue;
        std::string text(caption.text);
        if (static_cast<int>(text.size()) < caption.width)
            text.resize(static_cast<std::size_t>(caption.width), ' ');
        console.writeAt(caption.row, caption.col, text, colors::kBody);
    }
}

void drawHintBar(Console& console) {
    console.moveCursor(25, 1, false);
    console.setColors(colors::kHighlight);
    console.write(kEditKeysLabel);
    console.setColors(colors::kHintBar);
    console.write(kEditKeysHint);
}

void drawMarkers(Console& console, const FieldLayout& field) {
    console.setColors(colors::kHintBar);
    console.moveCursor(field.row, field.col - 1);
    console.write("<");
    console.moveCursor(field.row, field.col + field.width);
    console.write(">");
}

// The text and blanks up to the width, the cursor at the text's end.
void drawField(Console& console, const FieldLayout& field, EditState& s) {
    s.cursorToEnd();
    console.setColors(colors::kWindowText);
    console.moveCursor(field.row, field.col);
    console.write(s.text);
    console.blanks(field.width - s.end());
    placeCursor(console, field, s);
}

void drawEditor(Console& console, const FieldLayout& field, EditState& s) {
    if (field.ending != Ending::Header)
        drawCaptions(console, field);
    drawHintBar(console);
    drawMarkers(console, field);
    drawField(console, field, s);
}

// After a change: the text again from the field's column; cells a shorter text left behind
// are blanked (Ctrl-Backspace).
void redrawText(Console& console, const FieldLayout& field, const EditState& s, int previousEnd) {
    console.setColors(colors::kWindowText);
    console.moveCursor(field.row, field.col);
    console.write(s.text);
    console.blanks(previousEnd - s.end());
    placeCursor(console, field, s);
}

// Clears the field, its markers and the caption rows as the result says; 8 and 9 keep the
// field so that a caller stepping through lines can redraw the next one in place.
void clearOnEnd(Console& console, const FieldLayout& field, int mode) {
    if (mode != 8 && mode != 9) {
        blankAt(console, field.row, field.col - 1, field.width + 2);
        blankAt(console, field.row - 2, field.col - 1, field.width + 2);
        if (mode == 27) {
            blankAt(console, 23, 36, 12);
            blankAt(console, field.row - 1, field.col, 20);
        }
        if (mode == NameField || mode == SearchField)
            blankAt(console, field.row + 2, field.col - 5, 30);
    }
    blankAt(console, field.row - 1, field.col, 20);
    console.moveCursor(std::nullopt, std::nullopt, std::nullopt, 6, 7);
}

// What an ending key did: the edit goes on, or it ends with the mode and text to hand back.
struct Outcome {
    bool ended = false;
    int mode = 0;
    std::string text;
};

Outcome nameKey(Console& console, const FieldLayout& field, EditState& s, int mode, int code,
                const std::string& entry) {
    if (code == keys::kEsc)
        return {true, mode, std::string(kCancelMarker)};
    if (code != keys::kEnter)
        return {};
    if (!isBlank(s.text))
        return {true, mode, trimBlanks(s.text)};
    // A blank name is refused: the entry text comes back (the search field just waits).
    if (mode != SearchField) {
        s.text = entry;
        drawField(console, field, s);
    }
    return {};
}

Outcome codeLineKey(int code, const std::string& entry, const EditState& s) {
    if (code == keys::kEnter)
        return {true, CodeLineField, isBlank(s.text) ? entry : trimBlanks(s.text)};
    if (const auto result = endingResult(kCodeLineEndings, code))
        return {true, *result, entry};
    return {};
}

Outcome headerKey(Console& console, const FieldLayout& field, EditState& s, int code,
                  const std::string& entry, const SamplePrinter& printSample) {
    if (code == keys::kEnter)
        return {true, HeaderField, s.text};
    if (const auto result = endingResult(kHeaderEndings, code))
        return {true, *result, entry};
    if (code == extendedCode(keys::Scan::F1)) {
        s.text = kPlaceholder;
        drawField(console, field, s);
    } else if (code == extendedCode(keys::Scan::F2)) {
        s.text = std::string(kHeaderWidth - kPlaceholder.size(), ' ') + std::string(kPlaceholder);
        drawField(console, field, s);
        s.cursor = 0;
        placeCursor(console, field, s);
    } else if (code == extendedCode(keys::Scan::F3)) {
        if (printSample)
            printSample(withoutTrailingBlanks(s.text) == kBlankHeader ? std::string() : s.text);
        drawEditor(console, field, s);
    }
    return {};
}

// True when the key edited the text (and the field shows it).
bool editKey(Console& console, const FieldLayout& field, EditState& s, const Key& key) {
    const int previousEnd = s.end();
    if (keys::typesText(key)) {
        typeCharacter(s, key[0], field.width);
        redrawText(console, field, s, previousEnd);
        return true;
    }
    const int code = keyCode(key);
    for (const EditKey& entry : kEditKeys) {
        if (entry.code == code) {
            entry.action(s);
            redrawText(console, field, s, previousEnd);
            return true;
        }
    }
    return false;
}

}  // namespace

void lineEditor(Console& console, std::string& text, int& mode, const SamplePrinter& printSample) {
    const FieldLayout* field = fieldOf(mode);
    if (field == nullptr)
        return;
    mode = field->behavesAs;
    if (field->ending == Ending::CodeLine)
        text = withoutTrailingBlanks(text);
    const std::string entry = text;
    EditState state{text, 0};
    drawEditor(console, *field, state);

    Outcome outcome;
    while (!outcome.ended) {
        console.flushKeys();
        const Key key = console.nextKey();
        if (editKey(console, *field, state, key))
            continue;
        const int code = keyCode(key);
        switch (field->ending) {
            case Ending::Name:
                outcome = nameKey(console, *field, state, mode, code, entry);
                break;
            case Ending::CodeLine:
                outcome = codeLineKey(code, entry, state);
                break;
            case Ending::Header:
                outcome = headerKey(console, *field, state, code, entry, printSample);
                break;
        }
    }
    mode = outcome.mode;
    text = outcome.text;
    clearOnEnd(console, *field, mode);
}
