/*
 * Lets the user pick a sort key from a small list, confirms it on row 22 and sorts the formats
 * table in memory. sortFormats owns the pick list and its clean-up; sortChosen asks, sorts and
 * marks the table for a rewrite on leaving the list.
 */
#include "screens/formats/format_sorting.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/formats_sort.h"
#include "model/formats_table.h"
#include "screens/formats/formats_rows.h"
#include "screens/program.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/pick_list.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

// The list's items, indexed by FormatSortKey.
constexpr std::array<std::string_view, 2> kSortKeys = {"Name", "Type"};

ListResult sortChosen(Program& program, FormatSortKey by) {
    Console& console = program.console;
    FormatsTable& table = program.formats;
    const std::string_view item = kSortKeys[static_cast<std::size_t>(by)];
    blankRow(console, 25, colors::kBlankBar);
    writePieces(console, 22, 22,
                {{"List will be sorted by <", colors::kBody},
                 {item, colors::kNameOnBody},
                 {"> Y/N ", colors::kBody}},
                true);
    const bool yes = answeredYes(console);
    blankRow(console, 22, colors::kBody);
    if (!yes || table.formatCount <= 1)
        return ListResult::Cancel;
    console.writeAt(22, 31, "Sorting in progress", colors::kBody);
    // Brings the message to the screen before the sort starts, as no key wait comes in between to
    // show it.
    console.refresh();
    const bool exchanged = sortFormatsTable(table, by);
    blankRow(console, 22, colors::kBody, 50);
    // A table already in order isn't marked, which spares a needless rewrite of the file.
    if (!exchanged)
        return ListResult::Cancel;
    table.pendingRewrite = PendingRewrite::OnLeavingList;
    return ListResult::Done;
}

}  // namespace

ListResult sortFormats(Program& program) {
    const std::vector<std::string> items{std::string(kSortKeys[0]), std::string(kSortKeys[1])};
    const Pick by = pickFromList(program.console, 16, 67, items, "Sort by", PickMode::List, 1);
    // Picked items count from 1 but kSortKeys from 0: item 2 becomes key 1, "Type". Any other
    // outcome cancels, so sortChosen never indexes outside the array.
    const bool chosen = by == Pick{PickOutcome::Chosen, 1} || by == Pick{PickOutcome::Chosen, 2};
    const ListResult result =
        chosen ? sortChosen(program, static_cast<FormatSortKey>(by.item - 1)) : ListResult::Cancel;
    clearArea(program.console, 16, 67, 5, 13, colors::kBody);
    return result;
}

}  // namespace sumcraft
