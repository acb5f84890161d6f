/*
 * Checks how the formats table is read from SUMCRFT1.DAT, a plain row of 71-byte records, and
 * written back. A rewrite puts the records into TEMP.DAT, syncs and closes it, renames it over the
 * real file and then syncs the folder, so an interruption leaves either the old file or the new
 * one. A failure on the way waits for a key, and Esc abandons the work with abandonFlag set. The
 * code under test reports named steps to a fault hook, which these tests use to damage the file or
 * kill the process at a chosen moment.
 */
#include "screens/formats/formats_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/worksheet_format.h"
#include "platform/fault_point.h"
#include "support/scratch_faults.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace {

// Settings that pass the settings check, under a name.
WorksheetFormat sampleFormat(std::string_view name, int across = 5) {
    WorksheetFormat format;
    format.formatName = std::string(name);
    format.problemType = "Subtraction";
    format.acrossCount = static_cast<std::int16_t>(across);
    format.downCount = 10;
    format.topDigits = 2;
    format.bottomDigits = 2;
    format.rangeMin = {0, 10, 10, 10};
    format.rangeMax = {0, 99, 50, 50};
    format.uniqueCount = 1001;
    return format;
}

std::string bytesOf(const FormatRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// A file of `count` records named F1, F2 ..., each with its reserved bytes set, followed by
// `tail` stray bytes.
std::string formatsFileOf(int count, std::size_t tail = 0) {
    std::string file;
    for (int n = 1; n <= count; ++n) {
        FormatRecord record = encodeFormat(sampleFormat("F" + std::to_string(n)));
        // The value depends on both record and position, so swapped records or shifted bytes are
        // noticed. Byte 45 of record 2, for example, becomes 47.
        for (std::size_t at : {45u, 50u, 63u, 66u, 69u, 70u})
            record[at] = static_cast<std::uint8_t>(n + at);
        file += bytesOf(record);
    }
    return file + std::string(tail, 'x');
}

// The padding fills the whole row: 34 + 11 + 35 = 80 columns.
const std::string kPleaseWait = std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' ');

class FormatsFileTest : public ScreenTest {
  protected:
    // Puts records made from the settings into the table, as saving does.
    void fillTable(int count) {
        // Fills slots 1 to count without a load, so a rewrite after it takes its records from
        // memory alone.
        for (int n = 1; n <= count; ++n)
            formats.slots[n] = encodeFormat(sampleFormat("New" + std::to_string(n)));
        formats.formatCount = count;
    }

    TempFolder folder;
};

TEST_F(FormatsFileTest, MissingFileIsCreatedEmptyWithNoFormats) {
    loadFormats(program);
    EXPECT_EQ(formats.formatCount, 0);
    // A missing file is no failure: the table counts as loaded, with no formats in it.
    EXPECT_EQ(formats.formatsLoaded, 1);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "SUMCRFT1.DAT"), 0u);
    expectText(25, 1, kPleaseWait);
    EXPECT_EQ(colorsAt(25, 40), (ColorPair{1, 3}));
}

// A file given as whole records plus stray bytes, and the number of formats that loading it should
// yield.
struct SizeCase {
    int records;
    std::size_t tail;
    int loaded;
};

class FormatsFileSizeTest : public FormatsFileTest,
                            public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FormatsFileSizeTest, LoadsWholeRecordsUpToOneHundred) {
    const SizeCase& sizes = GetParam();
    // Only full records count. A file of 70 bytes is one short of a record and yields none, 720
    // bytes yield ten, and records past the hundredth are ignored.
    const std::string file = formatsFileOf(sizes.records, sizes.tail);
    folder.writeFile("SUMCRFT1.DAT", file);
    loadFormats(program);
    ASSERT_EQ(formats.formatCount, sizes.loaded);
    EXPECT_EQ(formats.formatsLoaded, 1);
    // Slot 1 is at offset 0 of the file, so slot 3 is compared with the 71 bytes from offset 142.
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
    loadFormats(program);
    formats.pendingRewrite = PendingRewrite::OnLeavingList;
    rewriteFormats(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    // The rename turns the scratch file into the real one, so nothing remains under its own name.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEMP.DAT"));
    expectText(25, 1, kPleaseWait);
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(25, 40), (ColorPair{1, 3}));
}

TEST_F(FormatsFileTest, RewriteRecreatesAFileRemovedAfterItWasRead) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(2));
    loadFormats(program);
    // The rewrite needs nothing from the old file: the records come from the table, and the rename
    // also works when no file has the target name.
    std::filesystem::remove(folder.path() / "SUMCRFT1.DAT");
    formats.pendingRewrite = PendingRewrite::OnLeavingList;
    rewriteFormats(program);
    EXPECT_EQ(program.abandonFlag, 0);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), formatsFileOf(2));
}

TEST_F(FormatsFileTest, AbandonedRenameKeepsTheFormatsInTheScratchFile) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(2));
    loadFormats(program);
    formats.slots[3] = encodeFormat(sampleFormat("Added"));
    formats.formatCount = 3;
    formats.pendingRewrite = PendingRewrite::Now;
    // A folder in the file's place makes the rename fail.
    std::filesystem::remove(folder.path() / "SUMCRFT1.DAT");
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.DAT");
    folder.writeFile("SUMCRFT1.DAT/kept", "x");
    // The key is queued before the call because the failure is met, and answered, inside
    // rewriteFormats.
    press(keys::kEsc);
    rewriteFormats(program);
    EXPECT_EQ(program.abandonFlag, 1);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::Now);
    // The scratch file was complete before the rename was tried, so the added format is on disk
    // even though the real name could not be taken.
    EXPECT_EQ(folder.readFile("TEMP.DAT"),
              formatsFileOf(2) + bytesOf(encodeFormat(sampleFormat("Added"))));
}

TEST_F(FormatsFileTest, EmptyTableWritesAnEmptyFile) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(4));
    loadFormats(program);
    // A count of zero leaves the old records in their slots, but none of them may be written. The
    // file stays, with a length of zero.
    formats.formatCount = 0;
    formats.pendingRewrite = PendingRewrite::OnLeavingList;
    rewriteFormats(program);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "SUMCRFT1.DAT"), 0u);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
}

TEST_F(FormatsFileTest, StaleLongerScratchFileLeavesNoRecordsBehind) {
    // The old scratch file has 9 * 71 + 30 = 669 bytes and the new content only 142, so without
    // truncation old records would follow the new ones.
    folder.writeFile("TEMP.DAT", formatsFileOf(9, 30));
    fillTable(2);
    formats.pendingRewrite = PendingRewrite::Now;
    rewriteFormats(program);
    const std::string written = folder.readFile("SUMCRFT1.DAT");
    EXPECT_EQ(written, bytesOf(formats.slots[1]) + bytesOf(formats.slots[2]));
}

TEST_F(FormatsFileTest, AbandonedLoadAtTheOpenLeavesTheTableUnloaded) {
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.DAT");
    press(keys::kEsc);
    loadFormats(program);
    EXPECT_EQ(program.abandonFlag, 1);
    // Left at 0, this makes the next use of the formats try the load again.
    EXPECT_EQ(formats.formatsLoaded, 0);
    EXPECT_EQ(formats.formatCount, 0);
}

// A test that installs a fault hook removes it again, whatever the outcome.
class FormatsFileHookTest : public FormatsFileTest {
  protected:
    // The hook outlives the test that sets it and refers to that test's local variables, so it
    // must be gone before another test runs.
    void TearDown() override { setFaultHook({}); }
};

TEST_F(FormatsFileHookTest, AbandonedLoadDuringTheReadsIsReadAgainFromTheStart) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(5));
    // The file is cut short after the second record was read, so the third read fails.
    int read = 0;
    setFaultHook([&](std::string_view step) {
        // The step is reported once a record has been read. At the second one the file is cut to
        // 142 bytes, which leaves nothing for the third read.
        if (step == "record-read" && ++read == 2)
            std::filesystem::resize_file(folder.path() / "SUMCRFT1.DAT", 2 * 71);
    });
    press(keys::kEsc);
    loadFormats(program);
    EXPECT_EQ(program.abandonFlag, 1);
    // The count still has the five records expected before the reads began, so formatCount alone
    // does not show that the table is complete; formatsLoaded does.
    EXPECT_EQ(formats.formatCount, 5);
    EXPECT_EQ(formats.formatsLoaded, 0);

    setFaultHook({});
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(4));
    // The second load starts over: it clears the abandon flag and replaces the count of 5 with 4.
    loadFormats(program);
    EXPECT_EQ(program.abandonFlag, 0);
    ASSERT_EQ(formats.formatCount, 4);
    EXPECT_EQ(formats.formatsLoaded, 1);
    EXPECT_EQ(bytesOf(formats.slots[4]), formatsFileOf(4).substr(3 * 71));
}

// Runs one abandoned rewrite for each entry of kScratchFaults, each with its own message.
class FormatsFileAbandonTest : public FormatsFileTest,
                               public ::testing::WithParamInterface<ScratchFault> {};

TEST_P(FormatsFileAbandonTest, AbandonedRewriteLeavesTheFileAndKeepsThePendingRewrite) {
    const std::string file = formatsFileOf(3);
    folder.writeFile("SUMCRFT1.DAT", file);
    loadFormats(program);
    // The fourth format makes the new content differ from the file, so a partial or finished write
    // would be noticed below.
    formats.slots[4] = encodeFormat(sampleFormat("Added"));
    formats.formatCount = 4;
    formats.pendingRewrite = PendingRewrite::Now;
    // The fault is set up after the load, so that only the rewrite meets it.
    provoke(GetParam(), folder.path() / "TEMP.DAT");
    press(keys::kEsc);
    rewriteFormats(program);
    expectText(25, 19, GetParam().message);
    EXPECT_EQ(program.abandonFlag, 1);
    // The rewrite stays pending and the table keeps the added format, so a later attempt can still
    // write it.
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::Now);
    EXPECT_EQ(formats.formatCount, 4);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file);
}

INSTANTIATE_TEST_SUITE_P(Failures, FormatsFileAbandonTest, ::testing::ValuesIn(kScratchFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatsFileTest, DamagedRecordStaysInTheFileButIsNotUsable) {
    FormatRecord damaged = encodeFormat(sampleFormat("Broken"));
    // Only this byte is changed, so the check must name this field. The third record is made
    // entirely of 0xFF bytes.
    damaged[35] = 0x7F;  // acrossCount 127
    const std::string file =
        bytesOf(encodeFormat(sampleFormat("Good"))) + bytesOf(damaged) + std::string(71, '\xFF');
    folder.writeFile("SUMCRFT1.DAT", file);
    loadFormats(program);
    // Loading does not judge the records: damaged ones are counted and keep their slots, and the
    // check is made for each slot when asked.
    ASSERT_EQ(formats.formatCount, 3);
    EXPECT_TRUE(isUsableFormat(formats, 1));
    EXPECT_FALSE(isUsableFormat(formats, 2));
    EXPECT_EQ(checkSavedFormat(formats, 2).badField, "acrossCount");
    EXPECT_FALSE(isUsableFormat(formats, 3));
    // Slot 0 and slot 4 lie outside the range from 1 to formatCount and are refused as well.
    EXPECT_FALSE(isUsableFormat(formats, 0));
    EXPECT_FALSE(isUsableFormat(formats, 4));
    rewriteFormats(program);
    // Unusable records remain byte for byte, since dropping them would lose data and renumber the
    // formats after them.
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file);
}

// A child process rewrites the file and is killed with SIGKILL right after one step; the file
// left behind must be the old one or the new one, whole.
struct CrashCase {
    std::string_view step;
    int occurrence;  // which time the step is reached
    // This turns true at the rename; until then the real file has not been touched.
    bool newFileExpected;
};

// GoogleTest finds this function through the type's namespace and prints the case in readable form
// when a test fails.
void PrintTo(const CrashCase& crash, std::ostream* out) {
    *out << crash.step << " #" << crash.occurrence;
}

class FormatsCrashTest : public FormatsFileTest, public ::testing::WithParamInterface<CrashCase> {
  protected:
    void TearDown() override { setFaultHook({}); }
};

TEST_P(FormatsCrashTest, FileIsOldOrNewAfterAKillAtEveryStep) {
    const CrashCase& crash = GetParam();
    const std::string oldFile = formatsFileOf(3);
    folder.writeFile("SUMCRFT1.DAT", oldFile);
    // Five formats against three in the file make the two outcomes differ in length, 355 and 213
    // bytes.
    fillTable(5);
    formats.pendingRewrite = PendingRewrite::Now;
    std::string newFile;
    for (int slot = 1; slot <= 5; ++slot)
        newFile += bytesOf(formats.slots[slot]);

    // The child gets its own copy of the table, so the parent can build the expected content from
    // the slots and outlive the kill.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int reached = 0;
        setFaultHook([&](std::string_view step) {
            // Only the chosen step is counted, so "record-written" with occurrence 3 dies after
            // the third record. SIGKILL cannot be caught, so no destructor or cleanup code runs in
            // the child.
            if (step == crash.step && ++reached == crash.occurrence)
                ::kill(::getpid(), SIGKILL);
        });
        // If this returns, the step was not reached. The child then leaves at once, without
        // running the rest of the test or removing the shared folder, and its normal exit fails
        // the signal check in the parent.
        rewriteFormats(program);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the step was never reached";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), crash.newFileExpected ? newFile : oldFile);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FormatsCrashTest,
    ::testing::Values(CrashCase{"temp-created", 1, false}, CrashCase{"record-written", 1, false},
                      CrashCase{"record-written", 3, false}, CrashCase{"record-written", 5, false},
                      CrashCase{"temp-synced", 1, false}, CrashCase{"temp-closed", 1, false},
                      CrashCase{"renamed", 1, true}, CrashCase{"folder-synced", 1, true}),
    [](const auto& info) {
        // Test names may not contain hyphens, so "record-written" with occurrence 3 becomes
        // "recordwritten3"; the number keeps repeated steps apart.
        std::string name(info.param.step);
        std::erase(name, '-');
        return name + std::to_string(info.param.occurrence);
    });

}  // namespace
