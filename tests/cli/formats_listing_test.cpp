#include "cli/formats_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/unique_count.h"
#include "model/worksheet_format.h"
#include "support/sample_formats.h"

namespace sumcraft {

namespace {

// A two-digit addition of the whole ranges 10 to 99, with the regrouping choice and the count
// the ranges leave for it.
WorksheetFormat additionOf(std::string name, Regrouping regrouping) {
    return named(
        regrouped(editedSettings(ProblemType::Addition, 0, {10, 99}, {10, 99}, 5, 4), regrouping),
        name);
}

TEST(FormatsListing, TheRegroupingChoiceFollowsTheCountWhereItIsNotAny) {
    FormatsTable table;
    // Slots are filled from 1 while the lines count from 0, so slot 1 becomes lines[0].
    // formatCount must match the slots filled.
    table.slots[1] = encodeFormat(additionOf("Any sums", Regrouping::Any));
    table.slots[2] = encodeFormat(additionOf("No carries", Regrouping::None));
    table.slots[3] = encodeFormat(additionOf("Carries", Regrouping::EveryProblem));
    table.formatCount = 3;
    const std::vector<std::string> lines = formatsListing(table);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Any sums              Addition          5 x 4   > 1000");
    EXPECT_EQ(lines[1], "No carries            Addition          5 x 4   > 1000  regrouping: None");
    EXPECT_EQ(lines[2],
              "Carries               Addition          5 x 4   > 1000  regrouping: Every problem");
}

// A record from a hostile file: its name and its bad field show with their control bytes
// escaped and every other code as its glyph, one line a record.
TEST(FormatsListing, ControlBytesOfADamagedRecordAreEscaped) {
    const WorksheetFormat format = additionOf("Bell\a\x1b[31m", Regrouping::Any);
    FormatsTable table;
    table.slots[1] = recordWithTypeText(format, "\x1b[2J\nX\x81");
    table.formatCount = 1;
    const std::vector<std::string> lines = formatsListing(table);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "Bell\\x07\\x1b[31m      \\x1b[2J\\x0aX\u00fc     5 x 4   damaged: problemType: "
              "\"\\x1b[2J\\x0aX\u00fc\" is not a problem type");
}

}  // namespace

}  // namespace sumcraft
