/*
 * Checks that sorting a table of encoded formats by name or by type gives the right order and
 * reports whether anything moved, with one helper to encode the table and another to read its
 * names back.
 */
#include "model/formats_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sample_formats.h"

namespace sumcraft {

namespace {

FormatsTable tableOf(const std::vector<WorksheetFormat>& formats) {
    FormatsTable table;
    // The count is raised before it serves as the index, so the first format lands in slot 1,
    // where namesOf starts reading.
    for (const WorksheetFormat& format : formats)
        table.slots[static_cast<std::size_t>(++table.formatCount)] = encodeFormat(format);
    return table;
}

std::vector<std::string> namesOf(const FormatsTable& table) {
    std::vector<std::string> names;
    for (int slot = 1; slot <= table.formatCount; ++slot)
        names.push_back(formatNameOf(table.slots[static_cast<std::size_t>(slot)]));
    return names;
}

TEST(FormatsSort, SortsByNameOrTypeIgnoringCaseAndSaysWhetherAnythingMoved) {
    FormatsTable table = tableOf({sampleFormat("beta", ProblemType::Variety),
                                  sampleFormat("Alpha", ProblemType::Division),
                                  sampleFormat("gamma", ProblemType::Addition)});
    EXPECT_TRUE(sortFormatsTable(table, FormatSortKey::Name));
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_FALSE(sortFormatsTable(table, FormatSortKey::Name));
    // The names are in order by now but the types are not: Addition, Division, Variety puts gamma
    // first.
    EXPECT_TRUE(sortFormatsTable(table, FormatSortKey::Type));
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"gamma", "Alpha", "beta"}));
}

}  // namespace

}  // namespace sumcraft
