#include "screens/printer/custom_printer_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/text.h"
#include "screens/program.h"
#include "storage/custom_printer_file.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/error_trap.h"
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

constexpr std::string_view kTitle = " Edit/Create Custom Printer ";
constexpr std::array<Line, 4> kKeyLines{{
    {7, "\x18\x19    - scroll thru codes"},
    {8, "F1    - erase all codes"},
    {9, "Enter - save changes"},
    {10, "Esc   - exit"},
}};
constexpr std::string_view kNoName = "Printer name";
constexpr std::string_view kAddNew = "Add new function and codes";
constexpr std::string_view kSaving = "saving printer codes";
constexpr std::string_view kEraseQuestion = "All codes will be deleted Y/N ";
constexpr std::string_view kDeleting = "       deleting codes        ";
constexpr std::size_t kNameLength = 15;
// The row of the record's number, of what is being done and of the erase question.
constexpr int kMessageRow = 21;
constexpr std::size_t kRecordSize = CustomPrinterFile::kRecordSize;
constexpr int kMostRecords = static_cast<int>(CustomPrinterFile::kMostRecords);

// The working list: the records read from the file (at most 11), numbered from 1, and one
// add-new slot after them while there are fewer than 11.
struct CodeList {
    std::vector<std::string> records;

    int recordCount() const { return static_cast<int>(records.size()); }
    int slotCount() const { return std::min(recordCount() + 1, kMostRecords); }
    int previous(int slot) const { return slot <= 1 ? slotCount() : slot - 1; }
    int next(int slot) const { return slot >= slotCount() ? 1 : slot + 1; }

    // A record's text, or what the add-new slot shows: the name prompt as line 1, else the
    // invitation to add a function.
    std::string slotText(int slot) const {
        if (slot >= 1 && slot <= recordCount())
            return records[static_cast<std::size_t>(slot - 1)];
        return fitToWidth(slot == 1 ? kNoName : kAddNew, kRecordSize);
    }

    // The records to write when `text` is saved into `slot` (the add-new slot becomes a new
    // last function); the name is always cut to the length that counts.
    std::vector<std::string> withSaved(int slot, std::string_view text) const {
        std::vector<std::string> result = records;
        slot = std::clamp(slot, 1, slotCount());
        if (slot > recordCount())
            result.emplace_back();
        result[static_cast<std::size_t>(slot - 1)] = fitToWidth(text, kRecordSize);
        result.front() =
            fitToWidth(std::string_view(result.front()).substr(0, kNameLength), kRecordSize);
        return result;
    }
};

void drawFrame(Console& console) {
    clearArea(console, 3, 5, 10, 70, colors::kBody);
    drawWindow(console, 6, 24, 32, 5, colors::kWindowFrame);
    console.writeAt(6, 26, kTitle, colors::kWindowFrame);
    for (const Line& line : kKeyLines)
        console.writeAt(line.row, 27, line.text, colors::kWindowText);
}

// The message line of the editor: 45 blanks from column 25.
void clearMessage(Console& console) {
    console.writeAt(kMessageRow, 25, blankRun(45), colors::kBody);
}

// Reads the file into the list; false when the user abandoned a step.
bool load(Program& program, CodeList& list) {
    writePleaseWait(program.console);
    // Shown at once: a slow disk or a retried step can keep the user waiting here.
    program.console.refresh();
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    return readCustomPrinterFile(trap, list.records) == StepOutcome::Done;
}

// Edits the shown line (line 1 is the printer's name): Up and Down step through the lines, Enter
// saves, F1 erases all, Esc leaves.
LineEdit editShownLine(Program& program, const CodeList& list, int slot) {
    program.console.writeAt(
        kMessageRow, 35, integerItem(slot) + " of " + integerItem(list.slotCount()), colors::kBody);
    return lineEditor(program.console, slot == 1 ? kPrinterNameField : kCodeLineField,
                      list.slotText(slot));
}

// Enter: a changed line is written with the others and the file read again.
LineStep save(Program& program, CodeList& list, int slot, std::string_view edited) {
    if (edited == withoutTrailingBlanks(list.slotText(slot)) || isBlank(edited))
        return LineStep::SameLine;
    Console& console = program.console;
    console.writeAt(kMessageRow, 30, kSaving, colors::kBody);
    console.refresh();
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    if (writeCustomPrinterFile(trap, list.withSaved(slot, edited)) != FileChange::Made)
        return LineStep::Leave;
    clearMessage(console);
    return load(program, list) ? LineStep::FirstLine : LineStep::Leave;
}

// F1: after a Y the file is deleted and read again (line 1 alone). There is nothing to erase
// while line 1 still asks for a printer name.
LineStep eraseAll(Program& program, CodeList& list, int slot) {
    Console& console = program.console;
    if (slot == 1 && withoutTrailingBlanks(list.slotText(1)) == kNoName)
        return LineStep::SameLine;
    if (!confirmAt(console, kMessageRow, 25, kEraseQuestion)) {
        clearMessage(console);
        return LineStep::SameLine;
    }
    console.writeAt(kMessageRow, 25, kDeleting, colors::kBody);
    console.refresh();
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    if (deleteCustomPrinterFile(trap) != FileChange::Made)
        return LineStep::Leave;
    clearMessage(console);
    return load(program, list) ? LineStep::FirstLine : LineStep::Leave;
}

// What Enter, F1 and Esc do (Esc drops unsaved edits).
LineStep act(Program& program, CodeList& list, int slot, const LineEdit& edit) {
    switch (edit.ending) {
        case EditEnding::Enter:
            return save(program, list, slot, edit.text);
        case EditEnding::F1:
            return eraseAll(program, list, slot);
        default:  // Esc
            return LineStep::Leave;
    }
}

}  // namespace

void editCustomPrinter(Program& program) {
    drawFrame(program.console);
    CodeList list;
    if (load(program, list)) {
        editRecordLines({
            [&list](int slot) { return list.previous(slot); },
            [&list](int slot) { return list.next(slot); },
            [&](int slot) { return editShownLine(program, list, slot); },
            [&](int slot, const LineEdit& edit) { return act(program, list, slot, edit); },
        });
    }
    clearMessage(program.console);
}

}  // namespace sumcraft
