// Every data file the program writes is replaced by the same crash-safe rewrite; these tests hold
// each writer to its rules: a kill at any step, a scratch file that cannot be made or written, a
// rename that fails, links at the scratch name and at the file's own name.

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "model/formats_table.h"
#include "platform/fault_point.h"
#include "storage/custom_printer_file.h"
#include "storage/data_file_copy.h"
#include "storage/fault_steps.h"
#include "storage/formats_file.h"
#include "storage/header_file.h"
#include "storage/installed_printer_file.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/device_node.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

// Bytes that differ from place to place, so that a misplaced or missing piece shows.
std::string patternOf(std::size_t length, int seed) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>('!' + (i * 7 + static_cast<std::size_t>(seed) * 13) % 90);
    return bytes;
}

std::vector<std::string> recordsOf(const std::string& bytes, std::size_t size) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at < bytes.size(); at += size)
        records.push_back(bytes.substr(at, size));
    return records;
}

// One writer of a data file as the tests drive it: the data file in the current directory, its
// scratch file, the old content and the new one it writes.
struct Writer {
    std::string_view name;
    std::string_view file;
    std::string scratch;
    TrapArea area;
    std::string oldBytes;
    std::string newBytes;
    int pieces;  // how often one write reaches kScratchWritten
    FileChange (*write)(FaultHandler& faults, const std::string& newBytes);
};

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

// The copy's source, on the drive of the Files menu.
constexpr std::string_view kCopySource = "drive/SUMCRFT1.PRC";

const Writer kWriters[] = {
    {"Formats", kFormatsFileName, std::string(kFormatsScratchFileName), TrapArea::Formats,
     patternOf(2 * 71, 1), patternOf(3 * 71, 2), 3,
     [](FaultHandler& faults, const std::string& bytes) {
         FormatsTable table;
         const std::vector<std::string> records = recordsOf(bytes, FormatsTable::kRecordSize);
         for (std::size_t i = 0; i < records.size(); ++i)
             std::copy(records[i].begin(), records[i].end(), table.slots[i + 1].begin());
         table.formatCount = static_cast<int>(records.size());
         return rewriteFormats(faults, table);
     }},
    {"Headers", kHeaderFileName, std::string(kHeaderScratchFileName), TrapArea::Utilities,
     patternOf(3 * 70, 3), patternOf(4 * 70, 4), 4,
     [](FaultHandler& faults, const std::string& bytes) {
         return writeHeaderFile(faults, recordsOf(bytes, HeaderFile::kRecordSize));
     }},
    {"CustomPrinter", kCustomPrinterFile, std::string(kCustomPrinterScratchFile),
     TrapArea::Utilities, patternOf(3 * 70, 5), patternOf(4 * 70, 6), 4,
     [](FaultHandler& faults, const std::string& bytes) {
         return writeCustomPrinterFile(faults, recordsOf(bytes, CustomPrinterFile::kRecordSize));
     }},
    {"InstalledPrinter", "SUMCRFT1.PRN", std::string(kInstalledPrinterScratchFile),
     TrapArea::Printing, "Old\r\nA,1\r\n", "Epson\r\nSet Page,27,67\r\nBold,27,69\r\n", 3,
     [](FaultHandler& faults, const std::string&) {
         return writeInstalledPrinterFile(faults, {"Epson", "Set Page,27,67", "Bold,27,69"});
     }},
    // A copy of several pieces over an older, shorter file.
    {"FilesCopy", kCustomPrinterFile, copyScratchName(std::string(kCustomPrinterFile)),
     TrapArea::Utilities, patternOf(3000, 7), patternOf(200000, 8), 4,
     [](FaultHandler& faults, const std::string&) {
         return copyDataFile(faults, std::string(kCopySource), std::string(kCustomPrinterFile),
                             [] {})
             .change;
     }},
};

class RewriteTest : public ScreenTest {
  protected:
    void TearDown() override { setFaultHook({}); }

    // The folder holds the writer's old file (and the copy's source).
    void prepare(const Writer& writer) {
        folder.writeFile(writer.file, writer.oldBytes);
        if (writer.name == "FilesCopy") {
            fs::create_directory("drive");
            folder.writeFile(kCopySource, writer.newBytes);
        }
    }
    FileChange write(const Writer& writer) {
        ErrorTrap trap = trapOf(program, writer.area);
        return writer.write(trap, writer.newBytes);
    }
    static bool exists(const fs::path& path) { return fs::exists(fs::symlink_status(path)); }

    TempFolder folder;
};

// ---------------------------------------------------------------------------------------------
// A child process writes and is killed with SIGKILL right after one step: the file left behind
// is the old one or the new one, whole; the next write replaces it and leaves no scratch file.

struct KillPoint {
    std::string_view step;
    int occurrence;  // which time the step is reached; 0 for the writer's last piece
    bool newFileExpected;
};

const KillPoint kKillPoints[] = {
    {fault_step::kScratchCreated, 1, false}, {fault_step::kScratchWritten, 1, false},
    {fault_step::kScratchWritten, 0, false}, {fault_step::kScratchSynced, 1, false},
    {fault_step::kScratchClosed, 1, false},  {fault_step::kRenamed, 1, true},
    {fault_step::kFolderSynced, 1, true},
};

class RewriteCrashTest : public RewriteTest,
                         public ::testing::WithParamInterface<std::tuple<Writer, KillPoint>> {};

TEST_P(RewriteCrashTest, FileIsOldOrNewAfterAKillAndTheNextWriteCleansUp) {
    // Named references, not a structured binding: clang 14 cannot capture a binding in a lambda.
    const Writer& writer = std::get<0>(GetParam());
    const KillPoint& kill = std::get<1>(GetParam());
    prepare(writer);
    const int occurrence = kill.occurrence == 0 ? writer.pieces : kill.occurrence;
    const ChildEnd end = runInChild([&] {
        int reached = 0;
        setFaultHook([&](std::string_view step) {
            if (step == kill.step && ++reached == occurrence)
                ::kill(::getpid(), SIGKILL);
        });
        write(writer);
    });
    ASSERT_EQ(end.signal, SIGKILL) << "the step was never reached";
    EXPECT_EQ(folder.readFile(writer.file),
              kill.newFileExpected ? writer.newBytes : writer.oldBytes);

    EXPECT_EQ(write(writer), FileChange::Made);
    EXPECT_EQ(folder.readFile(writer.file), writer.newBytes);
    EXPECT_FALSE(exists(writer.scratch));
    EXPECT_EQ(terminal.keysLeft(), 0u);
}

// The test's name: the writer and the step, the first or the last time it is reached.
std::string crashCaseName(const ::testing::TestParamInfo<std::tuple<Writer, KillPoint>>& info) {
    const Writer& writer = std::get<0>(info.param);
    const KillPoint& kill = std::get<1>(info.param);
    std::string step(kill.step);
    std::erase(step, '-');
    return std::string(writer.name) + "_" + step + (kill.occurrence == 0 ? "Last" : "First");
}

INSTANTIATE_TEST_SUITE_P(Writers, RewriteCrashTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::ValuesIn(kKillPoints)),
                         crashCaseName);

// ---------------------------------------------------------------------------------------------
// Failures the user abandons: the file stays as it was and no scratch file of the rewrite stays.

class RewriteWriterTest : public RewriteTest, public ::testing::WithParamInterface<Writer> {};

TEST_P(RewriteWriterTest, FolderAtTheScratchNameIsRefusedAndKept) {
    const Writer& writer = GetParam();
    prepare(writer);
    fs::create_directory(writer.scratch);
    press(keys::kEsc);
    EXPECT_EQ(write(writer), FileChange::NotMade);
    expectText(25, 19, " BAD FILE NAME ");
    EXPECT_EQ(folder.readFile(writer.file), writer.oldBytes);
    EXPECT_TRUE(fs::is_directory(writer.scratch));
}

// A limit on the size of files binds a privileged user too, where a read-only folder does not.
TEST_P(RewriteWriterTest, FullDiskIsReportedAndTheAbandonedWriteLeavesTheOldFile) {
    const Writer& writer = GetParam();
    prepare(writer);
    const ChildEnd end = runInChild([&] {
        limitFileSize(0);
        press(keys::Scan::F10);  // retried: full again
        press(keys::kEsc);
        EXPECT_EQ(write(writer), FileChange::NotMade);
        expectText(25, 19, " DISK IS FULL ");
        EXPECT_EQ(terminal.keysLeft(), 0u);
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(folder.readFile(writer.file), writer.oldBytes);
    EXPECT_FALSE(exists(writer.scratch));
}

TEST_P(RewriteWriterTest, AbandonedRenameRemovesTheScratchFile) {
    const Writer& writer = GetParam();
    prepare(writer);
    // A folder in the file's place makes the rename fail.
    fs::remove(writer.file);
    fs::create_directory(writer.file);
    folder.writeFile(std::string(writer.file) + "/kept", "x");
    press(keys::kEsc);
    EXPECT_EQ(write(writer), FileChange::NotMade);
    expectText(25, 19, " BAD FILE NAME ");
    EXPECT_EQ(folder.readFile(std::string(writer.file) + "/kept"), "x");
    EXPECT_FALSE(exists(writer.scratch));
}

// Anyone who may create a file in the folder could plant a link at the scratch name: it is
// removed, never written through, and the data file never becomes a link.
TEST_P(RewriteWriterTest, LinkPlantedAtTheScratchNameIsNotFollowed) {
    const Writer& writer = GetParam();
    prepare(writer);
    fs::create_directory("elsewhere");
    folder.writeFile("elsewhere/victim", "victim");
    fs::create_symlink(folder.path() / "elsewhere/victim", writer.scratch);
    EXPECT_EQ(write(writer), FileChange::Made);
    EXPECT_EQ(folder.readFile("elsewhere/victim"), "victim");
    EXPECT_FALSE(fs::is_symlink(writer.file));
    EXPECT_EQ(folder.readFile(writer.file), writer.newBytes);
    EXPECT_FALSE(exists(writer.scratch));
}

// A data file kept in a shared folder and linked from here is replaced there, crash-safe in its
// own folder; the link stays.
TEST_P(RewriteWriterTest, FileThatIsALinkIsReplacedWhereTheLinkLeads) {
    const Writer& writer = GetParam();
    prepare(writer);
    fs::create_directories("shared/deeper");
    const std::string shared = "shared/deeper/" + std::string(writer.file);
    fs::rename(writer.file, shared);
    fs::create_symlink("deeper/" + std::string(writer.file), "shared/link");
    fs::create_symlink("shared/link", writer.file);  // a link to a link
    EXPECT_EQ(write(writer), FileChange::Made);
    EXPECT_TRUE(fs::is_symlink(writer.file));
    EXPECT_EQ(folder.readFile(shared), writer.newBytes);
    EXPECT_FALSE(exists("shared/deeper/" + writer.scratch));
    EXPECT_FALSE(exists(writer.scratch));
}

// A data file linked to a device or a pipe is never replaced: a rename over the link's target
// would put a regular file where the device was (run as root, the machine's own /dev/null).
TEST_P(RewriteWriterTest, FileLinkedToADeviceOrAPipeIsNeverReplaced) {
    const Writer& writer = GetParam();
    prepare(writer);
    fs::remove(writer.file);
    fs::create_directory("devices");
    if (const std::string why = makeDeviceNode("devices/null", kNullDevice); !why.empty())
        GTEST_SKIP() << why;
    ASSERT_EQ(::mkfifo("devices/pipe", 0644), 0);
    for (const std::string target : {"devices/null", "devices/pipe"}) {
        SCOPED_TRACE(target);
        fs::remove(writer.file);
        fs::create_symlink(target, writer.file);
        press(keys::kEsc);
        EXPECT_EQ(write(writer), FileChange::NotMade);
        expectText(25, 19, " BAD FILE NAME ");
        EXPECT_TRUE(isCharacterDevice("devices/null"));
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status("devices/pipe")));
        EXPECT_FALSE(exists("devices/" + writer.scratch));
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, RewriteWriterTest, ::testing::ValuesIn(kWriters), CaseName());

}  // namespace

}  // namespace sumcraft
