/*
 * Checks how header records of 70 bytes are split, edited, read, written and deleted in
 * SUMCRFT1.HDR, where at most twenty records count. Small builders make the file bytes and records
 * that the tests compare with, so an expected value never comes from the code under test. The file
 * tests share a fixture with a scratch folder and queue their key presses before the call that
 * will wait for them. Two parameterized groups then break a write off, once by a fault the user
 * abandons and once by killing a forked child, and look at what is left on disk.
 */
#include "screens/headers/header_file.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fault_point.h"
#include "support/scratch_faults.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace {

std::string recordOf(std::string_view text) {
    std::string record(text);
    // Pads short text with blanks and cuts longer text, so the result is 70 bytes for any input.
    record.resize(70, ' ');
    return record;
}

// A file of `count` records "Header 1", "Header 2" ..., each ending in a character of its own,
// followed by `tail` stray bytes.
std::string headerFileOf(int count, std::size_t tail = 0) {
    std::string file;
    for (int n = 1; n <= count; ++n) {
        std::string record = recordOf("Header " + std::to_string(n));
        // Record 1 ends in 'B', record 2 in 'C'. A reader that trimmed the padding or cut one byte
        // off would lose this mark and fail the comparison.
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

TEST(HeaderRecords, WholeRecordsOnlyAtMostTwenty) {
    // Lengths sit on both sides of a record's end: 139 bytes hold one record and 69 bytes that are
    // dropped, and 25 * 70 + 3 = 1753 bytes hold 25 records, of which 20 are kept.
    const struct {
        std::size_t bytes;
        std::size_t records;
    } cases[] = {{0, 0}, {69, 0}, {70, 1}, {139, 1}, {140, 2}, {20 * 70, 20}, {25 * 70 + 3, 20}};
    for (const auto& c : cases) {
        const std::string bytes = headerFileOf(30).substr(0, c.bytes);
        const std::vector<HeaderRecord> records = splitHeaderRecords(bytes);
        ASSERT_EQ(records.size(), c.records) << c.bytes << " bytes";
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i], bytes.substr(i * 70, 70));
    }
}

TEST(HeaderRecords, EditedTextBecomesSeventyBytesAndBlankBecomesBlankHeader) {
    // Leading blanks are part of the text and stay, while trailing ones merge with the padding.
    // The last case has 69 + 2 = 71 bytes, so 'b' becomes the 70th and 'c' is cut off.
    const struct {
        std::string text;
        std::string record;
    } cases[] = {
        {"", recordOf(" Blank header")},
        {std::string(70, ' '), recordOf(" Blank header")},
        {"Class 4B", recordOf("Class 4B")},
        {"  Class 4B  ", recordOf("  Class 4B")},
        {"@DATE----|", recordOf("@DATE----|")},
        {std::string(69, 'a') + "bc", std::string(69, 'a') + "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headerRecordOf(c.text), c.record) << '"' << c.text << '"';
}

class HeaderFileTest : public ScreenTest {
  protected:
    // The hook is set through a free function and is not tied to a test object, so one left in
    // place would still fire in the next test.
    void TearDown() override { setFaultHook({}); }
    TempFolder folder;
};

TEST_F(HeaderFileTest, MissingFileIsCreatedEmptyAndReadsNoRecord) {
    // Starts with a record in the vector to show that reading replaces the contents instead of
    // adding to them, even when there is no file to read.
    std::vector<HeaderRecord> records = recordsOf({"left over"});
    ASSERT_TRUE(readHeaderFile(program, records));
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "SUMCRFT1.HDR"), 0u);
}

TEST_F(HeaderFileTest, ReadsWholeRecordsUpToTwenty) {
    // The last case is 22 * 70 + 69 = 1609 bytes, so both surplus records and a partial one must
    // be ignored.
    const struct {
        int count;
        std::size_t tail;
        std::size_t expected;
    } cases[] = {{3, 30, 3}, {20, 0, 20}, {22, 69, 20}};
    for (const auto& c : cases) {
        const std::string file = headerFileOf(c.count, c.tail);
        folder.writeFile("SUMCRFT1.HDR", file);
        std::vector<HeaderRecord> records;
        ASSERT_TRUE(readHeaderFile(program, records));
        ASSERT_EQ(records.size(), c.expected) << c.count << " records";
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i], file.substr(i * 70, 70));
        // Reading must not cut the file down to what was understood: the surplus bytes are still
        // there.
        EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), file);
    }
}

TEST_F(HeaderFileTest, WritesTheRecordsInOrderAndLeavesNoScratchFile) {
    folder.writeFile("SUMCRFT1.HDR", headerFileOf(2));
    ASSERT_TRUE(writeHeaderFile(program, recordsOf({"One", "Two", "Three"})));
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"),
              recordOf("One") + recordOf("Two") + recordOf("Three"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEMP.HDR"));
}

TEST_F(HeaderFileTest, BytesPastTheWrittenRecordsStayAsTheyWere) {
    // With 22 records and 5 stray bytes the old file has 1545 bytes; writing 20 records replaces
    // 1400 and leaves 145. With 3 and 40 it has 250: three records leave the 40 stray bytes, four
    // need 280 and make the file grow.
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
        // substr throws when its start lies past the end, which happens when the new records are
        // longer than the old file.
        if (old.size() > expected.size())
            expected += old.substr(expected.size());
        ASSERT_TRUE(writeHeaderFile(program, records));
        EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), expected)
            << c.count << " records, " << c.written << " written";
    }
}

TEST_F(HeaderFileTest, NeverWritesMoreThanTwentyRecords) {
    // There is no file beforehand, so the size shows just what was written: 1400 bytes, the 21st
    // record being dropped without an error.
    std::vector<HeaderRecord> records(21, recordOf("Many"));
    ASSERT_TRUE(writeHeaderFile(program, records));
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR").size(), 20u * 70);
}

class HeaderFileAbandonTest : public HeaderFileTest,
                              public ::testing::WithParamInterface<ScratchFault> {};

TEST_P(HeaderFileAbandonTest, AbandonedWriteLeavesTheOldFile) {
    const std::string old = headerFileOf(3);
    folder.writeFile("SUMCRFT1.HDR", old);
    // The fault is aimed at the scratch file, because the old file must not be touched until the
    // new one is complete.
    provoke(GetParam(), folder.path() / "TEMP.HDR");
    press(keys::kEsc);
    EXPECT_FALSE(writeHeaderFile(program, recordsOf({"One", "Two", "Three", "Four"})));
    expectText(25, 19, GetParam().message);
    EXPECT_EQ(program.abandonFlag, 1);
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), old);
}

// The fault's name becomes part of the test name, so it has to keep to the characters GoogleTest
// accepts there: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HeaderFailures, HeaderFileAbandonTest, ::testing::ValuesIn(kScratchFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderFileTest, DeleteRemovesTheFileAndAMissingFileCountsAsDeleted) {
    folder.writeFile("SUMCRFT1.HDR", headerFileOf(2));
    ASSERT_TRUE(deleteHeaderFile(program));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    ASSERT_TRUE(deleteHeaderFile(program));
    EXPECT_EQ(program.abandonFlag, 0);
    EXPECT_EQ(terminal.keysLeft(), 0u);
}

// A child process writes the file and is killed with SIGKILL right after one step; the file
// left behind must be the old one or the new one, whole.
struct CrashCase {
    std::string_view step;
    // Counted from 1, since the hook compares after incrementing.
    int occurrence;
    bool newFileExpected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CrashCase; without
// it a failure would print the raw bytes of the case.
void PrintTo(const CrashCase& crash, std::ostream* out) {
    *out << crash.step << " #" << crash.occurrence;
}

class HeaderFileCrashTest : public HeaderFileTest,
                            public ::testing::WithParamInterface<CrashCase> {};

TEST_P(HeaderFileCrashTest, FileIsOldOrNewAfterAKillAtEveryStep) {
    const CrashCase& crash = GetParam();
    const std::string old = headerFileOf(3);
    folder.writeFile("SUMCRFT1.HDR", old);
    const std::vector<HeaderRecord> records = recordsOf({"One", "Two", "Three", "Four"});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int reached = 0;
        // Set in the child alone, so the parent cannot be killed. SIGKILL can't be caught, which
        // means no buffer is flushed and no destructor tidies up.
        setFaultHook([&](std::string_view step) {
            if (step == crash.step && ++reached == crash.occurrence)
                ::kill(::getpid(), SIGKILL);
        });
        // Returning from here means the step was not reached; the normal exit then fails the
        // WIFSIGNALED check in the parent. _exit also skips the destructors of the copied fixture,
        // which shares the parent's folder on disk.
        writeHeaderFile(program, records);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the step was never reached";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Four new records take 280 bytes and the old file has 210, so no old tail has to be added
    // here.
    std::string expected;
    for (const HeaderRecord& record : records)
        expected += record;
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), crash.newFileExpected ? expected : old);
}

// "header-written" is reported per record, so occurrence 4 is the moment after the last of the
// four. Up to and including the sync the old file stands; the rename is the single step that
// switches to the new one.
const CrashCase kCrashes[] = {
    {"header-written", 1, false},
    {"header-written", 4, false},
    {"header-scratch-synced", 1, false},
    {"header-renamed", 1, true},
};

INSTANTIATE_TEST_SUITE_P(HeaderSteps, HeaderFileCrashTest, ::testing::ValuesIn(kCrashes));

}  // namespace
