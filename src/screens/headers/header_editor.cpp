#include "screens/headers/header_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "base/text.h"
#include "model/header_list.h"
#include "screens/print/page_title.h"
#include "screens/program.h"
#include "storage/header_file.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/record_lines.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

struct Line {
    int row;
    std::string_view text;
};

constexpr std::string_view kTitle = " Edit/Create Header ";
constexpr std::array<Line, 8> kKeyLines{{
    {5, "\x18\x19    - scroll thru headers"},
    {6, "F1    - put date at left end"},
    {7, "F2    - put date at right end"},
    {8, "F3    - print displayed header"},
    {9, "F4    - erase all headers"},
    {10, "F5    - make header active"},
    {11, "Enter - save changes"},
    {12, "Esc   - exit "},
}};
// Marks and numbers under columns 1, 5, 10, ... 70 of the header field.
constexpr std::array<Line, 2> kRuler{{
    {19, "|   |    |    |    |    |    |    |    |    |    |    |    |    |    |"},
    {20, "1   5   10   15   20   25   30   35   40   45   50   55   60   65   70"},
}};
constexpr ColorPair kRulerColors{4, 7};
constexpr int kFieldColumn = 6;
// The row of the record's number, of what is being done and of the erase question.
constexpr int kMessageRow = 22;
constexpr std::string_view kActiveLabel = "ACTIVE HEADER";
constexpr std::string_view kEraseQuestion = "All headers will be deleted Y/N ";
constexpr std::string_view kDeleting = "       deleting headers        ";
constexpr std::string_view kSaving = "saving headers";

void drawFrame(Console& console) {
    clearArea(console, 3, 4, 10, 72, colors::kBody);
    drawWindow(console, 4, 22, 36, 9, colors::kWindowFrame);
    console.writeAt(4, 30, kTitle, colors::kWindowFrame);
    for (const Line& line : kKeyLines)
        console.writeAt(line.row, 25, line.text, colors::kWindowText);
}

void drawRuler(Console& console) {
    for (const Line& line : kRuler)
        console.writeAt(line.row, kFieldColumn, line.text, kRulerColors);
}

// The message line of the editor: 45 blanks from column 25.
void clearMessage(Console& console) {
    console.writeAt(kMessageRow, 25, blankRun(45), colors::kBody);
}

// Rows 17 to 22 of the work area, where the header, its ruler and its number stand.
void clearHeaderArea(Console& console) {
    clearArea(console, 17, 4, 5, 72, colors::kBody);
}

// The number of the shown header and its label; the field itself is the line editor's.
void showHeaderNumber(Console& console, const HeaderList& list, int slot) {
    console.writeAt(kMessageRow, 35, integerItem(slot) + " of " + integerItem(list.slotCount()),
                    colors::kBody);
    console.writeAt(17, 34, slot == 1 ? kActiveLabel : blankRun(kActiveLabel.size()),
                    colors::kBody);
}

// Reads the file into the list and draws the ruler; false when the user abandoned a step.
bool load(Program& program, HeaderList& list) {
    writePleaseWait(program.console);
    // Shown at once: a slow disk or a retried step can keep the user waiting here.
    program.console.refresh();
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    if (readHeaderFile(trap, list.records) == StepOutcome::Abandoned)
        return false;
    drawRuler(program.console);
    return true;
}

// Writes the records over the file and reads it back; false when abandoned.
bool rewrite(Program& program, HeaderList& list, const std::vector<HeaderRecord>& records) {
    Console& console = program.console;
    clearHeaderArea(console);
    console.writeAt(kMessageRow, 33, kSaving, colors::kBody);
    console.refresh();
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    if (writeHeaderFile(trap, records) != FileChange::Made)
        return false;
    clearMessage(console);
    return load(program, list);
}

// Enter: an unchanged header is only read back; a changed one is written first.
bool save(Program& program, HeaderList& list, int slot, std::string_view edited) {
    const std::string_view text = isBlank(edited) ? kBlankHeader : edited;
    if (headerRecordOf(text) == headerRecordOf(list.slotText(slot)))
        return load(program, list);
    return rewrite(program, list, list.withSaved(slot, text));
}

// F4: after a Y the file is deleted and read again (an empty list); false when abandoned.
bool eraseAll(Program& program, HeaderList& list) {
    Console& console = program.console;
    if (list.records.empty()) {
        drawRuler(console);
        return true;
    }
    clearHeaderArea(console);
    if (!confirmAt(console, kMessageRow, 25, kEraseQuestion)) {
        clearMessage(console);
        drawRuler(console);
        return true;
    }
    console.writeAt(kMessageRow, 25, kDeleting, colors::kBody);
    console.refresh();
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    if (deleteHeaderFile(trap) != FileChange::Made)
        return false;
    clearMessage(console);
    return load(program, list);
}

// Edits the shown header: Up and Down step through the headers, Enter saves, F4 erases all, F5
// makes the header active, Esc leaves.
LineEdit editShownHeader(Program& program, const HeaderList& list, int slot) {
    showHeaderNumber(program.console, list, slot);
    const HeaderFieldTexts texts{
        kDatePlaceholder, kBlankHeader,
        [&program](const std::string& sample) { printSampleHeader(program, sample); }};
    return lineEditor(program.console, kHeaderField, list.slotText(slot), texts);
}

// What Enter, F4, F5 and Esc do; after each the editor shows header 1 again, or leaves.
LineStep act(Program& program, HeaderList& list, int slot, const LineEdit& edit) {
    bool going = true;
    switch (edit.ending) {
        case EditEnding::Enter:
            going = save(program, list, slot, edit.text);
            break;
        case EditEnding::F4:
            going = eraseAll(program, list);
            break;
        case EditEnding::F5:
            if (slot != 1)
                going = rewrite(program, list, list.withActive(slot));
            break;
        default:  // Esc
            going = false;
            break;
    }
    return going ? LineStep::FirstLine : LineStep::Leave;
}

}  // namespace

void editHeaders(Program& program) {
    Console& console = program.console;
    drawFrame(console);
    HeaderList list;
    if (load(program, list)) {
        editRecordLines({
            [&list](int slot) { return list.previous(slot); },
            [&list](int slot) { return list.next(slot); },
            [&](int slot) { return editShownHeader(program, list, slot); },
            [&](int slot, const LineEdit& edit) { return act(program, list, slot, edit); },
        });
    }
    clearMessage(console);
}

}  // namespace sumcraft
