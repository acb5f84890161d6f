#include "storage/formats_file.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "platform/fault_point.h"
#include "storage/fault_steps.h"
#include "support/model_printers.h"
#include "support/sample_formats.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Settings that pass the settings check, under a name.
WorksheetFormat savedFormat(std::string_view name, int across = 5) {
    return named(editedSettings(ProblemType::Subtraction, 0, {10, 99}, {10, 50}, across, 10), name);
}

// The size is passed along with the pointer, so zero bytes inside a record do not end the string
// early.
std::string bytesOf(const FormatRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// A file of `count` records named F1, F2 ..., each with its reserved bytes set, followed by
// `tail` stray bytes.
std::string formatsFileOf(int count, std::size_t tail = 0) {
    std::string file;
    for (int n = 1; n <= count; ++n) {
        FormatRecord record = encodeFormat(savedFormat("F" + std::to_string(n)));
        for (std::size_t at : {47u, 50u, 63u, 66u, 69u, 70u})
            record[at] = static_cast<std::uint8_t>(n + at);
        file += bytesOf(record);
    }
    return file + std::string(tail, 'x');
}

class FormatsFileTest : public ScreenTest {
  protected:
    // Reads the file into the table under the formats trap.
    StepOutcome load() { return loadFormats(trap, formats); }
    // Writes the table back under the formats trap.
    FileChange rewrite() { return rewriteFormats(trap, formats); }

    // Puts records made from the settings into the table, as saving does.
    void fillTable(int count) {
        for (int n = 1; n <= count; ++n)
            formats.slots[n] = encodeFormat(savedFormat("New" + std::to_string(n)));
        formats.formatCount = count;
    }

    TempFolder folder;
    ErrorTrap trap = trapOf(program, TrapArea::Formats);
};

TEST_F(FormatsFileTest, MissingFileIsCreatedEmptyWithNoFormats) {
    EXPECT_EQ(load(), StepOutcome::Done);
    EXPECT_EQ(formats.formatCount, 0);
    EXPECT_TRUE(formats.formatsLoaded);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "SUMCRFT1.DAT"), 0u);
}

// A file of whole records plus stray bytes at its end, and the number of formats the load should
// report. In the last case 70 bytes are one short of a record, so nothing is loaded.
struct SizeCase {
    int records;
    std::size_t tail;
    int loaded;
};

class FormatsFileSizeTest : public FormatsFileTest,
                            public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FormatsFileSizeTest, LoadsWholeRecordsUpToOneHundred) {
    const SizeCase& sizes = GetParam();
    const std::string file = formatsFileOf(sizes.records, sizes.tail);
    folder.writeFile("SUMCRFT1.DAT", file);
    load();
    ASSERT_EQ(formats.formatCount, sizes.loaded);
    EXPECT_TRUE(formats.formatsLoaded);
    for (int slot = 1; slot <= sizes.loaded; ++slot)
        EXPECT_EQ(bytesOf(formats.slots[slot]), file.substr(71 * (slot - 1), 71)) << slot;
}

// 710 bytes, 720 bytes (10 stray bytes) and 7,171 bytes (101 records).
INSTANTIATE_TEST_SUITE_P(Sizes, FormatsFileSizeTest,
                         ::testing::Values(SizeCase{10, 0, 10}, SizeCase{10, 10, 10},
                                           SizeCase{101, 0, 100}, SizeCase{0, 70, 0}));

TEST_F(FormatsFileTest, RewriteKeepsReservedBytesOfRecordsAsRead) {
    const std::string file = formatsFileOf(3);
    folder.writeFile("SUMCRFT1.DAT", file);
    load();
    EXPECT_EQ(rewrite(), FileChange::Made);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEMP.DAT"));
}

TEST_F(FormatsFileTest, RewriteRecreatesAFileRemovedAfterItWasRead) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(2));
    load();
    // With the old file gone, the table in memory is the only source the rewrite has for the two
    // records.
    std::filesystem::remove(folder.path() / "SUMCRFT1.DAT");
    EXPECT_EQ(rewrite(), FileChange::Made);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), formatsFileOf(2));
}

TEST_F(FormatsFileTest, EmptyTableWritesAnEmptyFile) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(4));
    load();
    // The slots still hold the four loaded records; setting the count to zero is enough to empty
    // the file.
    formats.formatCount = 0;
    EXPECT_EQ(rewrite(), FileChange::Made);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "SUMCRFT1.DAT"), 0u);
}

TEST_F(FormatsFileTest, StaleLongerScratchFileLeavesNoRecordsBehind) {
    // The leftover scratch file has 9 * 71 + 30 = 669 bytes and the new content only 142, so
    // writing over it without cutting it would leave old records at the end.
    folder.writeFile("TEMP.DAT", formatsFileOf(9, 30));
    fillTable(2);
    rewrite();
    const std::string written = folder.readFile("SUMCRFT1.DAT");
    EXPECT_EQ(written, bytesOf(formats.slots[1]) + bytesOf(formats.slots[2]));
}

// Records past the hundredth (another program wrote them) are never in the table, but no rewrite
// drops them: they follow the table's records byte for byte, after a deletion and after a second
// rewrite too, and a new load takes the first hundred records of the file as ever.
TEST_F(FormatsFileTest, RecordsPastTheHundredthStayInTheFileThroughEveryRewrite) {
    const std::string file = formatsFileOf(150, 30);
    const std::string past = file.substr(100 * 71);
    folder.writeFile("SUMCRFT1.DAT", file);
    load();
    ASSERT_EQ(formats.formatCount, 100);
    EXPECT_EQ(formats.recordsPastTable, 50);

    std::rotate(formats.slots.begin() + 1, formats.slots.begin() + 2, formats.slots.begin() + 101);
    formats.formatCount = 99;  // the first one deleted
    EXPECT_EQ(rewrite(), FileChange::Made);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file.substr(71, 99 * 71) + past);

    std::swap(formats.slots[1], formats.slots[2]);  // a sort
    EXPECT_EQ(rewrite(), FileChange::Made);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"),
              file.substr(2 * 71, 71) + file.substr(71, 71) + file.substr(3 * 71, 97 * 71) + past);

    formats = FormatsTable{};
    load();
    ASSERT_EQ(formats.formatCount, 100);
    EXPECT_EQ(formats.recordsPastTable, 49);
    EXPECT_EQ(bytesOf(formats.slots[100]), file.substr(100 * 71, 71));
}

TEST_F(FormatsFileTest, AbandonedLoadAtTheOpenLeavesTheTableUnloaded) {
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.DAT");
    press(keys::kEsc);
    EXPECT_EQ(load(), StepOutcome::Abandoned);
    EXPECT_FALSE(formats.formatsLoaded);
    EXPECT_EQ(formats.formatCount, 0);
}

// A test that installs a fault hook removes it again, whatever the outcome.
class FormatsFileHookTest : public FormatsFileTest {
  protected:
    // The hook captures a local counter of the test body by reference, so it must not stay set
    // once the body has ended. TearDown also runs after a failed ASSERT.
    void TearDown() override { setFaultHook({}); }
};

TEST_F(FormatsFileHookTest, AbandonedLoadDuringTheReadsIsReadAgainFromTheStart) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(5));
    // The file is cut short after the second record was read, so the third read fails.
    int read = 0;
    setFaultHook([&](std::string_view step) {
        if (step == fault_step::kRecordRead && ++read == 2)
            std::filesystem::resize_file(folder.path() / "SUMCRFT1.DAT", 2 * 71);
    });
    press(keys::kEsc);
    EXPECT_EQ(load(), StepOutcome::Abandoned);
    EXPECT_EQ(formats.formatCount, 5);
    EXPECT_FALSE(formats.formatsLoaded);

    setFaultHook({});
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(4));
    EXPECT_EQ(load(), StepOutcome::Done);
    ASSERT_EQ(formats.formatCount, 4);
    EXPECT_TRUE(formats.formatsLoaded);
    EXPECT_EQ(bytesOf(formats.slots[4]), formatsFileOf(4).substr(3 * 71));
}

TEST_F(FormatsFileTest, DamagedRecordStaysInTheFileButIsNotUsable) {
    FormatRecord damaged = encodeFormat(savedFormat("Broken"));
    damaged[35] = 0x7F;  // acrossCount 127
    const std::string file =
        bytesOf(encodeFormat(savedFormat("Good"))) + bytesOf(damaged) + std::string(71, '\xFF');
    folder.writeFile("SUMCRFT1.DAT", file);
    load();
    ASSERT_EQ(formats.formatCount, 3);
    EXPECT_TRUE(checkSavedFormat(formats, 1).valid);
    EXPECT_FALSE(checkSavedFormat(formats, 2).valid);
    EXPECT_EQ(checkSavedFormat(formats, 2).badField, FormatField::AcrossCount);
    EXPECT_FALSE(checkSavedFormat(formats, 3).valid);
    EXPECT_FALSE(checkSavedFormat(formats, 0).valid);
    EXPECT_FALSE(checkSavedFormat(formats, 4).valid);
    rewrite();
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file);
}

}  // namespace

}  // namespace sumcraft
