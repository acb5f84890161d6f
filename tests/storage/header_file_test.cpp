/*
 * Checks how SUMCRFT1.HDR, a file of 70-byte records of which at most twenty are used, is read,
 * written and deleted. The tests place raw bytes in a temporary folder, run one of the storage
 * functions with the fixture's trap, and compare records or whole file contents. Writing replaces
 * records from the start of the file and keeps whatever bytes lie beyond them.
 */
#include "storage/header_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include "support/line_records.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// A file of `count` records "Header 1", "Header 2" ..., each ending in a character of its own,
// followed by `tail` stray bytes.
std::string headerFileOf(int count, std::size_t tail = 0) {
    std::string file;
    for (int n = 1; n <= count; ++n) {
        std::string record = recordOf("Header " + std::to_string(n));
        // Record 1 ends in 'B', record 2 in 'C' and so on, so a lost, trimmed or shifted last byte
        // shows up in the comparison.
        record.back() = static_cast<char>('A' + n);
        file += record;
    }
    return file + std::string(tail, 'x');
}

std::vector<HeaderRecord> recordsOf(std::initializer_list<std::string_view> texts) {
    std::vector<HeaderRecord> records;
    for (std::string_view text : texts)
        records.push_back(recordOf(text));
    return records;
}

class HeaderFileTest : public ScreenTest {
  protected:
    TempFolder folder;
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
};

TEST_F(HeaderFileTest, MissingFileIsCreatedEmptyAndReadsNoRecord) {
    // Starts with a record in it to show that reading replaces the list instead of adding to it.
    std::vector<HeaderRecord> records = recordsOf({"left over"});
    ASSERT_EQ(readHeaderFile(trap, records), StepOutcome::Done);
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "SUMCRFT1.HDR"), 0u);
}

TEST_F(HeaderFileTest, ReadsWholeRecordsUpToTwenty) {
    // 3 records and 30 stray bytes make 240 bytes, of which 210 are read; 20 records are exactly
    // the limit; of 22 records and 69 bytes only the first 20 records are taken.
    const struct {
        int count;
        std::size_t tail;
        std::size_t expected;
    } cases[] = {{3, 30, 3}, {20, 0, 20}, {22, 69, 20}};
    for (const auto& c : cases) {
        const std::string file = headerFileOf(c.count, c.tail);
        folder.writeFile("SUMCRFT1.HDR", file);
        std::vector<HeaderRecord> records;
        ASSERT_EQ(readHeaderFile(trap, records), StepOutcome::Done);
        ASSERT_EQ(records.size(), c.expected) << c.count << " records";
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i], file.substr(i * 70, 70));
        // Reading leaves the file alone, including the bytes it did not use.
        EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), file);
    }
}

TEST_F(HeaderFileTest, WritesTheRecordsInOrderAndLeavesNoScratchFile) {
    folder.writeFile("SUMCRFT1.HDR", headerFileOf(2));
    ASSERT_EQ(writeHeaderFile(trap, recordsOf({"One", "Two", "Three"})), FileChange::Made);
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"),
              recordOf("One") + recordOf("Two") + recordOf("Three"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEMP.HDR"));
}

TEST_F(HeaderFileTest, BytesPastTheWrittenRecordsStayAsTheyWere) {
    // In order: 1400 of 1545 bytes are replaced and 145 stay; 210 of 250 are replaced and the 40
    // stray ones stay; 280 new bytes cover all 250 old ones; an empty file grows to 70.
    const struct {
        int count;
        std::size_t tail;
        std::size_t written;
    } cases[] = {{22, 5, 20}, {3, 40, 3}, {3, 40, 4}, {0, 0, 1}};
    for (const auto& c : cases) {
        const std::string old = headerFileOf(c.count, c.tail);
        folder.writeFile("SUMCRFT1.HDR", old);
        std::vector<HeaderRecord> records;
        std::string expected;
        for (std::size_t i = 0; i < c.written; ++i) {
            records.push_back(recordOf("New " + std::to_string(i)));
            expected += records.back();
        }
        // Without this check substr would throw when the new records reach past the old end, as
        // with 280 bytes over 250.
        if (old.size() > expected.size())
            expected += old.substr(expected.size());
        ASSERT_EQ(writeHeaderFile(trap, records), FileChange::Made);
        EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), expected)
            << c.count << " records, " << c.written << " written";
    }
}

TEST_F(HeaderFileTest, NeverWritesMoreThanTwentyRecords) {
    // One record over the limit: the write still succeeds, but the file gets 1400 bytes and the
    // last record is left out.
    std::vector<HeaderRecord> records(21, recordOf("Many"));
    ASSERT_EQ(writeHeaderFile(trap, records), FileChange::Made);
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR").size(), 20u * 70);
}

TEST_F(HeaderFileTest, DeleteRemovesTheFileAndAMissingFileCountsAsDeleted) {
    folder.writeFile("SUMCRFT1.HDR", headerFileOf(2));
    ASSERT_EQ(deleteHeaderFile(trap), FileChange::Made);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    // The file is already gone here, and the result is the same as for a real removal.
    ASSERT_EQ(deleteHeaderFile(trap), FileChange::Made);
    EXPECT_EQ(terminal.keysLeft(), 0u);
}

}  // namespace

}  // namespace sumcraft
