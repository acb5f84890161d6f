/*
 * Finds, renames and deletes formats in the shared table program.formats, asking its questions on
 * row 22. locateFormat only moves currentFormat; renameFormat and deleteFormat act on the slot it
 * names, so it must be set before either runs. Neither writes the file: a change sets
 * pendingRewrite to OnLeavingList for a later rewrite. The early exits come before the table is
 * touched, so a cancelled edit leaves it as it was.
 */
#include "screens/formats/format_edits.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/key.h"
#include "model/formats_table.h"
#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "screens/formats/format_saving.h"
#include "screens/formats/formats_rows.h"
#include "screens/program.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

// The name from the short field, trimmed; empty after Esc.
std::string editName(Console& console, const std::string& old) {
    const LineEdit edit = lineEditor(console, kRenameField, old);
    return edit.ending == EditEnding::Enter ? edit.text : std::string();
}

bool confirmedRename(Console& console, std::string_view old, std::string_view name) {
    const int col = centredColumn(old.size() + name.size(), 30);
    writePieces(console, 22, col,
                {{"<", colors::kBody},
                 {old, colors::kNameOnBody},
                 {"> will be changed to <", colors::kBody},
                 {name, colors::kNameOnBody},
                 {"> Y/N ", colors::kBody}},
                true);
    const bool yes = answeredYes(console);
    blankRow(console, 22, colors::kBody);
    return yes;
}

// Says that the name is taken; true when the user chose to pick another name with Enter.
bool reselectAfterTaken(Console& console, std::string_view name) {
    writePieces(console, 22, centredColumn(name.size(), 23),
                {{"Name <", colors::kBody},
                 {name, colors::kNameOnBody},
                 {"> already exists", colors::kBody}},
                false);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(39) + "<Enter> - reselect name" +
                              blankRun(3));
    // Drops keys typed before the message appeared, so that a leftover Enter or Esc can't answer
    // it.
    console.flushKeys();
    for (;;) {
        const Key key = console.nextKey();
        if (keys::is(key, keys::kEsc))
            return false;
        if (keys::is(key, keys::kEnter)) {
            blankRow(console, 22, colors::kBody);
            return true;
        }
    }
}

// The outcome of one pass of the rename, or nothing to let the user choose the name again.
std::optional<ListResult> renameOnce(Program& program, const std::string& old) {
    Console& console = program.console;
    const std::string name = editName(console, old);
    if (name.empty())
        return ListResult::Cancel;
    blankRow(console, 25, colors::kBlankBar);
    // An unchanged name ends as Cancel without a question, and so never reaches the lookup below,
    // which would find the format itself and call its name taken.
    if (name == old || !confirmedRename(console, old, name))
        return ListResult::Cancel;
    if (findFormatByName(program.formats, name).found) {
        if (reselectAfterTaken(console, name))
            return std::nullopt;
        return ListResult::Cancel;
    }
    replaceFormat(program, kReplaceName, name, WorksheetFormat{});
    // Must follow replaceFormat, which sets pendingRewrite to Now; this defers the write until the
    // list is left. The default settings passed to it are ignored in kReplaceName mode.
    program.formats.pendingRewrite = PendingRewrite::OnLeavingList;
    return ListResult::Done;
}

void blankQuestionRows(Console& console) {
    blankRow(console, 22, colors::kBody, 78);
    blankRow(console, 23, colors::kBody, 78);
}

bool confirmedDelete(Console& console, std::string_view name) {
    writeHintBar(console, blankRun(80));
    writePieces(console, 22, centredColumn(name.size(), 23),
                {{"<", colors::kBody},
                 {name, colors::kNameOnBody},
                 {"> will be deleted Y/N ", colors::kBody}},
                true);
    if (!answeredYes(console))
        return false;
    blankQuestionRows(console);
    writePieces(console, 22, 32, {{"Are you sure Y/N ", colors::kBody}}, true);
    return answeredYes(console);
}

// Needs 1 <= slot <= formatCount. The rotate carries the removed record to the last used slot,
// where it is blanked: with 5 formats and slot 2, slots 3 to 5 move to 2 to 4, slot 5 is cleared
// and the count becomes 4.
void removeSlot(FormatsTable& table, int slot) {
    auto& slots = table.slots;
    const auto first = slots.begin() + slot;
    const auto end = slots.begin() + table.formatCount + 1;
    std::rotate(first, first + 1, end);
    *(end - 1) = FormatRecord{};
    --table.formatCount;
}

}  // namespace

ListResult locateFormat(Program& program) {
    const FormatsTable& table = program.formats;
    const LineEdit edit = lineEditor(program.console, kSearchField, "");
    if (edit.ending != EditEnding::Enter)
        return ListResult::Cancel;
    const std::string& wanted = edit.text;
    const auto findBy = [&](auto matches) {
        for (int slot = 1; slot <= table.formatCount; ++slot) {
            if (matches(trimmedName(table, slot)))
                return slot;
        }
        return 0;
    };
    // The first pass covers the whole table, so a name beginning with the text wins over an
    // earlier one that merely contains it: with "Easy Add" in slot 1 and "Add 10" in slot 2, "Add"
    // finds slot 2.
    int slot = findBy([&](const std::string& name) { return name.starts_with(wanted); });
    if (slot == 0)
        slot =
            findBy([&](const std::string& name) { return name.find(wanted) != std::string::npos; });
    if (slot == 0)
        return ListResult::NotFound;
    program.formats.currentFormat = slot;
    return ListResult::Found;
}

ListResult renameFormat(Program& program) {
    const std::string old = trimmedName(program.formats, program.formats.currentFormat);
    std::optional<ListResult> result;
    // Only a taken name answered with Enter leaves the result empty; the next pass then offers the
    // original name again, not the refused one.
    while (!result)
        result = renameOnce(program, old);
    blankRow(program.console, 22, colors::kBody);
    return *result;
}

ListResult deleteFormat(Program& program) {
    Console& console = program.console;
    FormatsTable& table = program.formats;
    const int slot = table.currentFormat;
    const bool yes = confirmedDelete(console, trimmedName(table, slot));
    blankQuestionRows(console);
    // removeSlot doesn't check its slot, so a currentFormat outside the table is stopped here even
    // after two Y answers.
    if (!yes || slot < 1 || slot > table.formatCount)
        return ListResult::Cancel;
    removeSlot(table, slot);
    table.pendingRewrite = PendingRewrite::OnLeavingList;
    return ListResult::Done;
}

}  // namespace sumcraft
