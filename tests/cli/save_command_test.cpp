// `save` as the menus' F10 saves: the names it takes, an existing name replaced only with
// --replace (its place and reserved bytes kept), the limit of 100 formats, and a dry run that
// writes nothing; a mark's run against a format's name.

#include "cli/save_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/journal_runs.h"
#include "model/worksheet_format.h"
#include "support/command_run.h"
#include "support/sample_formats.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Without --range the numbers run over the full width, 0 to 9 each. The pairs whose bottom is not
// above the top number 10 + 9 + ... + 1 = 55, which is the count the tests expect.
const std::vector<std::string> kSettings = {"--type",   "subtraction", "--digits", "1,1",
                                            "--across", "3",           "--down",   "3"};

// The extra options go behind the shared settings, so a test names only what differs, such as
// --replace.
CommandRun save(const std::string& name, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"save", name};
    arguments.insert(arguments.end(), kSettings.begin(), kSettings.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runCommandLine(arguments);
}

// A record of another program's, with reserved bytes set, that a save must keep.
std::string recordNamed(std::string_view name) {
    WorksheetFormat format = sampleFormat(name);
    FormatRecord record = encodeFormat(format);
    // Bytes 47 and 70 get values that are neither blank nor zero, so a save that rebuilt the
    // record from the settings alone would show; 70 is the last byte of the 71.
    record[47] = 0xA5;
    record[70] = 0x33;
    // The length is given with the pointer, as a zero byte inside the record would otherwise end
    // the string early.
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

class SaveCommandTest : public ::testing::Test {
  protected:
    // The fixture is built anew for each test, so no test finds the format file of another.
    TempFolder folder;
};

TEST_F(SaveCommandTest, ANameIsTrimmedAndTakesWhatTheNameFieldTakes) {
    const CommandRun saved = save("  Caf\u00e9 4  ");
    ASSERT_EQ(saved.status, ExitStatus::Done) << saved.err;
    EXPECT_EQ(saved.out, "Saved \"Caf\u00e9 4\": Unique: 55\n");
    // The accented letter takes two bytes on the command line but one, 0x82, in the file: six
    // characters and 14 blanks fill the name field of 20.
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT").substr(0, 20), "Caf\x82 4" + std::string(14, ' '));

    const struct {
        std::string name;
        std::string line;
    } refused[] = {
        {"Twenty-one characters",
         "a format's name has at most 20 characters; \"Twenty-one characters\" has 21"},
        {"tab\there",
         "the name \"tab\\x09here\" holds a character the menus' name field does not take: "
         "letters, digits, blanks and the signs of the keyboard"},
        {"snow \u2603",
         "the name \"snow \u2603\" holds a character the menus' name field does not take: "
         "letters, digits, blanks and the signs of the keyboard"},
    };
    for (const auto& c : refused) {
        const CommandRun run = save(c.name);
        EXPECT_EQ(run.status, ExitStatus::Refused) << c.name;
        EXPECT_EQ(run.err, "sumcraft1: " + c.line + "\n");
    }
    // Still one record, from the save that succeeded: the refused names added nothing.
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT").size(), kFormatRecordSize);
}

TEST_F(SaveCommandTest, AnExistingNameIsReplacedOnlyWithReplaceInItsPlace) {
    // Records follow one another without a header, 71 bytes each, so "Week" lies at 71 to 141 and
    // "Last" starts at 142.
    folder.writeFile("SUMCRFT1.DAT",
                     recordNamed("First") + recordNamed("Week") + recordNamed("Last"));
    const std::string before = folder.readFile("SUMCRFT1.DAT");
    const CommandRun refused = save("Week");
    EXPECT_EQ(refused.status, ExitStatus::Refused);
    EXPECT_EQ(refused.err,
              "sumcraft1: Name <Week> already exists: add --replace to put these settings in its "
              "place\n");
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), before);

    const CommandRun replaced = save("Week", {"--replace"});
    ASSERT_EQ(replaced.status, ExitStatus::Done) << replaced.err;
    EXPECT_EQ(replaced.out, "Replaced \"Week\": Unique: 55\n");
    const std::string after = folder.readFile("SUMCRFT1.DAT");
    // An equal size shows that the record was overwritten and not added at the end.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 71), before.substr(0, 71));
    EXPECT_EQ(after.substr(142), before.substr(142));
    EXPECT_EQ(after.substr(71, 20), before.substr(71, 20));  // the name
    EXPECT_EQ(after[71 + 47], '\xA5');                       // reserved bytes as they were
    EXPECT_EQ(after[71 + 70], '\x33');
    // The type field follows the 20 bytes of the name and is filled with blanks to 15.
    EXPECT_EQ(after.substr(71 + 20, 15), "Subtraction    ");
    // Names are compared exactly: "week" is another format.
    EXPECT_EQ(save("week").status, ExitStatus::Done);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT").size(), 4 * kFormatRecordSize);
}

TEST_F(SaveCommandTest, AHundredFormatsTakeNoMoreNotEvenInTheirPlace) {
    std::string records;
    // The names F1 to F100 all differ, so the file is exactly at the limit.
    for (int n = 1; n <= 100; ++n)
        records += recordNamed("F" + std::to_string(n));
    folder.writeFile("SUMCRFT1.DAT", records);
    // "New" would need a 101st record, while "F7" exists and would need no room; both are refused
    // alike, so the limit comes before --replace.
    for (const std::string name : {"New", "F7"}) {
        const CommandRun refused = save(name, {"--replace"});
        EXPECT_EQ(refused.status, ExitStatus::Refused);
        EXPECT_EQ(refused.err,
                  "sumcraft1: You have reached the maximum of 100 formats: "
                  "SUMCRFT1.DAT has no room for \"" +
                      name + "\"\n");
    }
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), records);
}

TEST_F(SaveCommandTest, ADryRunShowsTheSettingsAndWritesNothing) {
    const CommandRun dry = save("Week", {"--dry-run"});
    ASSERT_EQ(dry.status, ExitStatus::Done) << dry.err;
    EXPECT_EQ(dry.out,
              "Format:     Week\n"
              "Type:       Subtraction\n"
              "Top:        0 - 9\n"
              "Bottom:     0 - 9\n"
              "Regrouping: Any\n"
              "Per page:   3 across, 3 down\n"
              "Unique:     55\n");
    // A print run with pages, answers and an output file would have the most to write, so it is
    // tried dry as well.
    std::vector<std::string> print = {"print"};
    print.insert(print.end(), kSettings.begin(), kSettings.end());
    print.insert(print.end(), {"--pages", "2", "--answers", "--output", "w.txt", "--dry-run"});
    EXPECT_EQ(runCommandLine(print).status, ExitStatus::Done);
    // Checked once after both dry runs: neither a format file, nor w.txt, nor a journal may be
    // there.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// An empty text means that the name is accepted, any other text is the refusal. The run starts
// without a name, so at first only equal settings can make "Week" fit.
TEST(RunOfAMark, AFormatsNameMustBeTheRunsOrHoldItsSettings) {
    PrintedRun run;
    run.time = {2025, 3, 14, 9, 30, 5};
    run.runCode = 437;
    run.settings = sampleFormat("");
    const PageMark mark{437, 1};
    WorksheetFormat saved = sampleFormat("Week");
    EXPECT_EQ(refusalOfOtherFormat(run, mark, "Week", saved), "");
    // One differing setting is enough to refuse the name, and the message then points to the mark,
    // which rebuilds the page without a format.
    saved.acrossCount = 5;
    EXPECT_EQ(refusalOfOtherFormat(run, mark, "Week", saved),
              "the mark 437-1 is of the run of 2025-03-14 09:30:05 (settings not saved: 437-1), "
              "not of \"Week\": sumcraft1 print --mark 437-1 rebuilds it");
    // With no saved format under the name there are no settings to compare, and a run without a
    // name cannot match by name either.
    EXPECT_NE(refusalOfOtherFormat(run, mark, "Week", std::nullopt), "");
    run.settings.formatName = "Week";
    // Once the run bears the name, no saved format is needed, and blanks around the name given do
    // not count.
    EXPECT_EQ(refusalOfOtherFormat(run, mark, " Week ", std::nullopt), "");
    // Case does count: "week" is not the run's name, and the saved settings still differ by the
    // changed across count.
    EXPECT_NE(refusalOfOtherFormat(run, mark, "week", saved), "");
}

}  // namespace

}  // namespace sumcraft
