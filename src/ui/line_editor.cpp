#include "ui/line_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "base/key.h"
#include "base/text.h"
#include "ui/colors.h"
#include "ui/console.h"

namespace sumcraft {

namespace {

constexpr std::string_view kEditKeysLabel = " EDIT KEYS: ";
constexpr std::string_view kEditKeysHint =
    " Lt-Rt Arrow | Del | BckSpace | Ctrl-BckSpace | Home | End | Enter  ";
// Enter on this text in a name-like field is taken as Esc, as it always has been.
constexpr std::string_view kTypedCancel = "222222222222222222222";

// The fields that end only on Enter with a name or on Esc.
constexpr bool isNameLike(FieldBehaviour behaviour) {
    return behaviour == FieldBehaviour::Name || behaviour == FieldBehaviour::Short ||
           behaviour == FieldBehaviour::Search;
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
    EditEnding ending;
};

// The keys that end a header or code-line edit in both fields, leaving the text as it was.
constexpr std::array<EndingKey, 5> kLeavingKeys{{
    {keys::kEsc, EditEnding::Esc},
    {extendedCode(keys::Scan::Up), EditEnding::Up},
    {extendedCode(keys::Scan::PgUp), EditEnding::Up},
    {extendedCode(keys::Scan::Down), EditEnding::Down},
    {extendedCode(keys::Scan::PgDn), EditEnding::Down},
}};
// The function keys that end each of them as well.
constexpr std::array<EndingKey, 2> kHeaderFunctionEndings{{
    {extendedCode(keys::Scan::F4), EditEnding::F4},
    {extendedCode(keys::Scan::F5), EditEnding::F5},
}};
constexpr std::array<EndingKey, 1> kCodeLineFunctionEndings{{
    {extendedCode(keys::Scan::F1), EditEnding::F1},
}};

// The ending of a key that leaves the field: one of kLeavingKeys or of the field's own.
std::optional<EditEnding> endingOf(std::span<const EndingKey> functionEndings, int code) {
    for (const auto& table : {std::span<const EndingKey>(kLeavingKeys), functionEndings}) {
        for (const EndingKey& entry : table) {
            if (entry.code == code)
                return entry.ending;
        }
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

void blankAt(Console& console, int row, int col, int count) {
    console.setColors(colors::kBody);
    console.moveCursor(row, col);
    console.blanks(count);
}

void placeCursor(Console& console, const LineField& field, const EditState& s) {
    console.moveCursor(field.row, field.col + s.cursor, true, 0, 7);
}

void drawCaptions(Console& console, const LineField& field) {
    for (const FieldCaption& caption : field.captions) {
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

void drawMarkers(Console& console, const LineField& field) {
    console.setColors(colors::kHintBar);
    console.moveCursor(field.row, field.col - 1);
    console.write("<");
    console.moveCursor(field.row, field.col + field.width);
    console.write(">");
}

// The text and blanks up to the width, the cursor at the text's end.
void drawField(Console& console, const LineField& field, EditState& s) {
    s.cursorToEnd();
    console.setColors(colors::kWindowText);
    console.moveCursor(field.row, field.col);
    console.write(s.text);
    console.blanks(field.width - s.end());
    placeCursor(console, field, s);
}

void drawEditor(Console& console, const LineField& field, EditState& s) {
    if (field.behaviour != FieldBehaviour::Header)
        drawCaptions(console, field);
    drawHintBar(console);
    drawMarkers(console, field);
    drawField(console, field, s);
}

// After a change: the text again from the field's column; cells a shorter text left behind
// are blanked (Ctrl-Backspace).
void redrawText(Console& console, const LineField& field, const EditState& s, int previousEnd) {
    console.setColors(colors::kWindowText);
    console.moveCursor(field.row, field.col);
    console.write(s.text);
    console.blanks(previousEnd - s.end());
    placeCursor(console, field, s);
}

// Clears the field, its markers and the caption rows as the ending says; Up and Down keep the
// field so that a caller stepping through lines can redraw the next one in place.
void clearOnEnd(Console& console, const LineField& field, EditEnding ending) {
    if (ending != EditEnding::Up && ending != EditEnding::Down) {
        blankAt(console, field.row, field.col - 1, field.width + 2);
        blankAt(console, field.row - 2, field.col - 1, field.width + 2);
        if (ending == EditEnding::Esc && !isNameLike(field.behaviour)) {
            blankAt(console, 23, 36, 12);
            blankAt(console, field.row - 1, field.col, 20);
        }
        if (field.behaviour == FieldBehaviour::Name || field.behaviour == FieldBehaviour::Search)
            blankAt(console, field.row + 2, field.col - 5, 30);
    }
    blankAt(console, field.row - 1, field.col, 20);
    console.moveCursor(std::nullopt, std::nullopt, std::nullopt, 6, 7);
}

// What an ending key did: the edit goes on, or it ends as the edit it hands back.
using Outcome = std::optional<LineEdit>;

Outcome nameKey(Console& console, const LineField& field, EditState& s, int code,
                const std::string& entry) {
    if (code == keys::kEsc)
        return LineEdit{EditEnding::Esc, entry};
    if (code != keys::kEnter)
        return std::nullopt;
    if (!isBlank(s.text)) {
        std::string name = trimBlanks(s.text);
        if (name == kTypedCancel)
            return LineEdit{EditEnding::Esc, entry};
        return LineEdit{EditEnding::Enter, std::move(name)};
    }
    // A blank name is refused: the entry text comes back (or the field just waits).
    if (field.behaviour != FieldBehaviour::Search) {
        s.text = entry;
        drawField(console, field, s);
    }
    return std::nullopt;
}

Outcome codeLineKey(int code, const std::string& entry, const EditState& s) {
    if (code == keys::kEnter)
        return LineEdit{EditEnding::Enter, isBlank(s.text) ? entry : trimBlanks(s.text)};
    if (const auto ending = endingOf(kCodeLineFunctionEndings, code))
        return LineEdit{*ending, entry};
    return std::nullopt;
}

Outcome headerKey(Console& console, const LineField& field, EditState& s, int code,
                  const std::string& entry, const HeaderFieldTexts& header) {
    if (code == keys::kEnter)
        return LineEdit{EditEnding::Enter, s.text};
    if (const auto ending = endingOf(kHeaderFunctionEndings, code))
        return LineEdit{*ending, entry};
    const std::string placeholder(header.datePlaceholder);
    if (code == extendedCode(keys::Scan::F1)) {
        s.text = placeholder;
        drawField(console, field, s);
    } else if (code == extendedCode(keys::Scan::F2)) {
        const int lead = std::max(field.width - static_cast<int>(placeholder.size()), 0);
        s.text = std::string(static_cast<std::size_t>(lead), ' ') + placeholder;
        drawField(console, field, s);
        s.cursor = 0;
        placeCursor(console, field, s);
    } else if (code == extendedCode(keys::Scan::F3)) {
        if (header.printSample) {
            const bool blank = withoutTrailingBlanks(s.text) == header.blankHeader;
            header.printSample(blank ? std::string() : s.text);
        }
        drawEditor(console, field, s);
    }
    return std::nullopt;
}

// True when the key edited the text (and the field shows it).
bool editKey(Console& console, const LineField& field, EditState& s, const Key& key) {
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

LineEdit lineEditor(Console& console, const LineField& field, std::string_view text,
                    const HeaderFieldTexts& header) {
    const std::string entry = field.behaviour == FieldBehaviour::CodeLine
                                  ? withoutTrailingBlanks(text)
                                  : std::string(text);
    EditState state{entry, 0};
    drawEditor(console, field, state);

    Outcome outcome;
    while (!outcome) {
        console.flushKeys();
        const Key key = console.nextKey();
        if (editKey(console, field, state, key))
            continue;
        const int code = keyCode(key);
        switch (field.behaviour) {
            case FieldBehaviour::Name:
            case FieldBehaviour::Short:
            case FieldBehaviour::Search:
                outcome = nameKey(console, field, state, code, entry);
                break;
            case FieldBehaviour::CodeLine:
                outcome = codeLineKey(code, entry, state);
                break;
            case FieldBehaviour::Header:
                outcome = headerKey(console, field, state, code, entry, header);
                break;
        }
    }
    clearOnEnd(console, field, outcome->ending);
    return std::move(*outcome);
}

}  // namespace sumcraft
