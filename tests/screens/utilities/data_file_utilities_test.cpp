/*
 * Runs manageDataFile for loading, backing up and deleting in a small tree of folders that stand
 * for the current directory and the drives. Tables of cases give the keys, the files to prepare
 * and the expected message or result; the parameterized tests put the files in place, play the
 * keys and compare the screen. Whole trees are compared before and after, so a changed source or a
 * forgotten scratch file shows as well. Faults inside a copy are brought about through a hook at
 * named steps, and a full disk through a file-size limit in a child process.
 */
#include "screens/utilities/data_file_utilities.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/fault_point.h"
#include "storage/data_file_copy.h"
#include "storage/fault_steps.h"
#include "support/case_name.h"
#include "support/file_bytes.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

// 3, 12 and 65 characters fill the 80 columns of row 25.
const std::string kEscBar = blankRun(3) + "<Esc> - exit" + blankRun(65);
// The row as it stands once the operation has returned, 80 columns wide. 0x19 and 0x1A are the
// down and right arrows of code page 437.
const std::string kLeavingBar = blankRun(3) + "<Esc> - exit" + blankRun(11) +
                                "Arrow keys (\x19 \x1A) to move" + blankRun(11) +
                                "<Enter> - select" + blankRun(3);
constexpr ColorPair kMessage{0, 3};
constexpr ColorPair kName{1, 3};
constexpr ColorPair kAlert{7, 4};

void putFile(const fs::path& at, std::string_view bytes) {
    // Opened in binary mode and written by length, so zero bytes and line ends reach the file
    // unchanged.
    std::ofstream out(at, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that differ from place to place, so that a misplaced piece of a copy shows.
std::string patternOf(std::size_t length, int seed) {
    std::string bytes(length, '\0');
    // The values repeat after 251 bytes. As 251 is prime, a piece moved by a power of two, such as
    // 4096, does not match what belongs in its place. With seed 1 the bytes begin 31, 169, 56.
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7919 + static_cast<std::size_t>(seed) * 31) % 251);
    return bytes;
}

// Everything under a folder: files with their bytes, folders and links marked as such.
std::map<std::string, std::string> snapshotOf(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // Links are tested first because is_directory follows them: D would otherwise be recorded
        // as a folder. The iterator does not enter linked folders, so the files of "here" are
        // listed once.
        if (entry.is_symlink()) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "folder";
        } else {
            entries[name] = fileBytes(entry.path());
        }
    }
    return entries;
}

// The files of the test, seen from the folder that holds them all: the current directory
// "here", the drive folders A, B and H, drive C the current directory itself, D a link to it,
// E a folder that is missing; the other letters have no folder.
class DataFileTest : public ScreenTest {
  protected:
    // C and D lead to the same directory by two names, which the tests of copying a file onto
    // itself need. E gets a setting but no folder, so a drive that is set and missing can be told
    // from one without a setting.
    DataFileTest() {
        for (const char* name : {"here", "A", "B", "H"})
            fs::create_directory(root() / name);
        fs::create_directory_symlink(root() / "here", root() / "D");
        for (const char letter : {'A', 'B', 'C', 'D', 'E', 'H'})
            driveSetting(letter) = (root() / folderOfDrive(letter)).string();
        // The operations work on bare names in the current directory, which makes "here" the near
        // side of a copy.
        fs::current_path(root() / "here");
    }

    static std::string folderOfDrive(char letter) {
        switch (letter) {
            case 'C':
                return "here";
            case 'E':
                return "missing";
            default:
                return std::string(1, letter);
        }
    }
    std::string& driveSetting(char letter) {
        // The letter must be a capital: A is entry 0 and H entry 7.
        return settings.drives[static_cast<std::size_t>(letter - 'A')];
    }
    const fs::path& root() const { return folder.path(); }
    void put(std::string_view name, std::string_view bytes) const { putFile(root() / name, bytes); }
    std::string bytesOf(std::string_view name) const { return fileBytes(root() / name); }

    // Checks the whole message row inside the window: `text` from `column`, blanks around it.
    void expectMessage(int column, std::string_view text) const {
        // The inside of the window is columns 11 to 68, 58 cells. A text of 36 characters at
        // column 22 has 11 blanks before it and 58 - 11 - 36 = 11 after it.
        const int before = column - 11;
        EXPECT_EQ(textAt(15, 11, 58), blankRun(before) + std::string(text) +
                                          blankRun(58 - before - static_cast<int>(text.size())));
    }

    TempFolder folder;
};

// Keys that choose "User selected" and type a name over "FILENAME.EXT".
std::string typedName(std::string_view name) {
    // The 0x7F goes between the choice and the name, so that the name takes the place of the
    // preset text. For "ab" the keys are U, 0x7F, a, b and Enter.
    return std::string("U\x7F") + std::string(name) + "\r";
}

// ---------------------------------------------------------------------------------------------
// The messages of every stage: the script ends while the stage waits for its key.

struct StageCase {
    std::string_view name;
    FileOperation operation;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // root passed in.
    void (*prepare)(const fs::path& root);
    // Ends just before the key that the tested stage waits for; one key more would move on to the
    // next stage.
    std::string keys;
    // Written out for each case because the spare cell of an odd remainder does not always fall on
    // the same side: 45 characters leave 13 cells, of which the load confirmation has 7 on its
    // left and the overwrite question 6.
    int column;
    std::string_view text;
    std::string bar;
    // Two columns with the colours expected there. In mixed messages they lie on both sides of a
    // change of colour, in alerts near both ends.
    std::array<std::pair<int, ColorPair>, 2> colours;
};

// GoogleTest finds this by the argument's type and uses it in its reports; without it a struct is
// shown as raw bytes.
void PrintTo(const StageCase& stage, std::ostream* out) {
    *out << stage.name;
}

class DataFileStageTest : public DataFileTest, public ::testing::WithParamInterface<StageCase> {};

// F, H and C choose the formats, header and custom printer files, and the next letter names the
// drive in either case. The row below the window is blank while a Y/N question stands, and offers
// Esc while a drive is asked for or an empty source is reported.
const StageCase kStages[] = {
    {"LoadDriveQuestion",
     FileOperation::LoadFromDrive,
     [](const fs::path&) {},
     "F",
     22,
     "Load SUMCRFT1.DAT from which drive ?",
     kEscBar,
     {{{22, kMessage}, {27, kName}}}},
    {"BackupDriveQuestion",
     FileOperation::BackupToDrive,
     [](const fs::path&) {},
     "H",
     22,
     "Backup SUMCRFT1.HDR to which drive ?",
     kEscBar,
     {{{28, kMessage}, {40, kName}}}},
    {"LoadConfirmation",
     FileOperation::LoadFromDrive,
     [](const fs::path& root) { putFile(root / "A/SUMCRFT1.DAT", "drive"); },
     "Fa",
     18,
     "SUMCRFT1.DAT will be copied from drive A: Y/N",
     blankRun(80),
     {{{18, kName}, {30, kMessage}}}},
    {"BackupConfirmation",
     FileOperation::BackupToDrive,
     [](const fs::path& root) { putFile(root / "here/SUMCRFT1.HDR", "here"); },
     "Hb",
     19,
     "SUMCRFT1.HDR will be copied to drive B: Y/N",
     blankRun(80),
     {{{30, kName}, {31, kMessage}}}},
    {"ShortTypedNameConfirmation",
     FileOperation::LoadFromDrive,
     [](const fs::path& root) { putFile(root / "A/ab", "x"); },
     typedName("ab") + "A",
     23,
     "ab will be copied from drive A: Y/N",
     blankRun(80),
     {{{24, kName}, {25, kMessage}}}},
    {"LoadOverwriteQuestion",
     FileOperation::LoadFromDrive,
     [](const fs::path& root) {
         // Both sides need the file here: the one on the drive to pass the check for an empty
         // source, the one in the current directory to bring up the overwrite question.
         putFile(root / "A/SUMCRFT1.DAT", "drive");
         putFile(root / "here/SUMCRFT1.DAT", "here");
     },
     "FAY",
     17,
     " SUMCRFT1.DAT already exists - Overwrite Y/N ",
     blankRun(80),
     {{{17, kAlert}, {61, kAlert}}}},
    {"BackupOverwriteQuestion",
     FileOperation::BackupToDrive,
     [](const fs::path& root) {
         // For a backup the file on the drive is the target, and its presence brings up the
         // question.
         putFile(root / "B/SUMCRFT1.HDR", "drive");
         putFile(root / "here/SUMCRFT1.HDR", "here");
     },
     "HBy",
     16,
     " SUMCRFT1.HDR exists on drive B: Overwrite Y/N ",
     blankRun(80),
     {{{16, kAlert}, {62, kAlert}}}},
    {"DeleteQuestion",
     FileOperation::DeleteHere,
     [](const fs::path&) {},
     "C",
     22,
     " SUMCRFT1.PRC will be deleted: Y/N ",
     blankRun(80),
     {{{22, kAlert}, {55, kAlert}}}},
    {"DeleteQuestionForATypedName",
     FileOperation::DeleteHere,
     [](const fs::path&) {},
     typedName("x.y"),
     27,
     " x.y will be deleted: Y/N ",
     blankRun(80),
     {{{27, kAlert}, {51, kAlert}}}},
    {"EmptySourceOnTheDrive",
     FileOperation::LoadFromDrive,
     [](const fs::path& root) { putFile(root / "A/SUMCRFT1.DAT", ""); },
     "FA",
     25,
     " No data in file on drive :A ",
     kEscBar,
     {{{25, kAlert}, {53, kAlert}}}},
    {"EmptySourceHere",
     FileOperation::BackupToDrive,
     [](const fs::path& root) { putFile(root / "here/SUMCRFT1.HDR", ""); },
     "HB",
     23,
     " No data in file on current drive ",
     kEscBar,
     {{{23, kAlert}, {56, kAlert}}}},
};

TEST_P(DataFileStageTest, ShowsTheStageMessageCentredInTheWindow) {
    const StageCase& stage = GetParam();
    stage.prepare(root());
    // Keys first, then the run: it uses them up and is stopped when the stage asks for another.
    type(stage.keys);
    runUntilScriptEnds([&] { manageDataFile(program, stage.operation); });
    expectMessage(stage.column, stage.text);
    for (const auto& [column, colour] : stage.colours)
        EXPECT_EQ(colorsAt(15, column), colour) << "at column " << column;
    expectText(25, 1, stage.bar);
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
    // The window: frame blue on cyan at row 14, column 10, 60 wide, its shadow beside it.
    EXPECT_EQ(console.screen().at(14, 10).ch, 218);
    // 217 is the bottom right corner in code page 437 and 219, checked below, the full block of
    // the shadow. A window 60 wide from column 10 ends on column 69, so its shadow is on 70.
    EXPECT_EQ(console.screen().at(16, 69).ch, 217);
    EXPECT_EQ(colorsAt(14, 10), (ColorPair{1, 3}));
    EXPECT_EQ(console.screen().at(17, 70).ch, 219);
}

INSTANTIATE_TEST_SUITE_P(DataFileStages, DataFileStageTest, ::testing::ValuesIn(kStages),
                         CaseName());

TEST_F(DataFileTest, FileTypeListStandsAtRow5Column32) {
    // No key is queued, so the run stops at the first thing it asks for, the list of file types.
    runUntilScriptEnds([&] { manageDataFile(program, FileOperation::LoadFromDrive); });
    expectText(5, 32,
               "\xDA" + std::string(3, '\xC4') + "File type" + std::string(4, '\xC4') + "\xBF");
    expectText(6, 34, "Format        ");
    // 0xC3 and 0xB4 join a dividing line to the frame. It parts the fixed files on rows 6 to 8
    // from the entry for a typed name on row 10.
    expectText(9, 32, "\xC3" + std::string(16, '\xC4') + "\xB4");
    expectText(10, 34, "User selected ");
    // Column 35 is the second letter of the item. The first is the hot letter, and hot letters are
    // coloured apart in these lists.
    EXPECT_EQ(colorsAt(6, 35), (ColorPair{7, 4}));
}

TEST_F(DataFileTest, TypedNameFieldIsClearedBeforeTheDriveQuestion) {
    type(typedName("notes.txt"));
    runUntilScriptEnds([&] { manageDataFile(program, FileOperation::BackupToDrive); });
    // Rows 20 to 22, columns 5 to 74, must be back in the colours of the empty body before the
    // drive is asked for.
    for (int row = 20; row <= 22; ++row) {
        expectText(row, 5, blankRun(70));
        EXPECT_EQ(colorsAt(row, 40), (ColorPair{0, 7}));
    }
    expectMessage(23, "Backup notes.txt to which drive ?");
}

// ---------------------------------------------------------------------------------------------
// Copies that go through.

struct CopyCase {
    std::string_view name;
    FileOperation operation;
    // File, drive and Y to confirm; a second Y follows where an old target has to be overwritten.
    std::string keys;
    std::string_view from;  // relative to the folder of all files
    std::string_view to;
    std::size_t length;
    // Decides whether an old file is put in the way of the copy, and so whether the keys need the
    // second Y.
    bool targetExists;
};

void PrintTo(const CopyCase& copy, std::ostream* out) {
    *out << copy.name;
}

class DataFileCopyTest : public DataFileTest, public ::testing::WithParamInterface<CopyCase> {};

// The lengths run from a single byte to 200000, which is more than a 16-bit length of 65535 can
// hold. Loads and backups, small and capital letters and both ways of naming a file are mixed
// among the cases.
const CopyCase kCopies[] = {
    {"LoadFormatsIntoAnEmptyFolder", FileOperation::LoadFromDrive, "fay", "A/SUMCRFT1.DAT",
     "here/SUMCRFT1.DAT", 142, false},
    {"LoadHeaderOverAnOldOne", FileOperation::LoadFromDrive, "HBYY", "B/SUMCRFT1.HDR",
     "here/SUMCRFT1.HDR", 700, true},
    {"BackupCustomPrinter", FileOperation::BackupToDrive, "CAY", "here/SUMCRFT1.PRC",
     "A/SUMCRFT1.PRC", 350, false},
    {"BackupOverAnOldFile", FileOperation::BackupToDrive, "HbyY", "here/SUMCRFT1.HDR",
     "B/SUMCRFT1.HDR", 70, true},
    {"OneByte", FileOperation::LoadFromDrive, typedName("ONE.TXT") + "AY", "A/ONE.TXT",
     "here/ONE.TXT", 1, false},
    {"BeyondA16BitLengthAndSeveralPieces", FileOperation::BackupToDrive,
     typedName("big.bin") + "BY", "here/big.bin", "B/big.bin", 200000, false},
};

TEST_P(DataFileCopyTest, CopiesTheWholeFileAndLeavesNothingElse) {
    const CopyCase& copy = GetParam();
    const std::string source = patternOf(copy.length, 1);
    put(copy.from, source);
    // The old target is 100 bytes longer than the source, so a copy that wrote over it without
    // cutting it would leave a tail. Its other seed shows bytes that were not replaced.
    if (copy.targetExists)
        put(copy.to, patternOf(copy.length + 100, 2));
    // The expected tree is the one before the run with only the target changed. It must be taken
    // before the copy, or a leftover would be counted as expected.
    auto expected = snapshotOf(root());
    expected[std::string(copy.to)] = source;
    type(copy.keys);

    manageDataFile(program, copy.operation);

    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(bytesOf(copy.to), source);
    EXPECT_EQ(snapshotOf(root()), expected);  // the source as it was, no scratch file left
    // The last message is still in the window on return; only row 25 is written again.
    expectMessage(34, "Copying file");
    expectText(25, 1, kLeavingBar);
}

INSTANTIATE_TEST_SUITE_P(DataFileCopies, DataFileCopyTest, ::testing::ValuesIn(kCopies),
                         CaseName());

TEST_F(DataFileTest, DeleteRemovesTheFileHere) {
    put("here/SUMCRFT1.HDR", "header");
    // A file of the same name on a drive must survive, as only the current directory is meant.
    put("A/SUMCRFT1.HDR", "header on A");
    auto expected = snapshotOf(root());
    expected.erase("here/SUMCRFT1.HDR");
    type("hy");
    manageDataFile(program, FileOperation::DeleteHere);
    EXPECT_EQ(snapshotOf(root()), expected);
    expectMessage(33, "Deleting file");
    expectText(25, 1, kLeavingBar);
}

// Files of the user's that look like copies in the making are neither used nor replaced, a link
// among them is not followed.
TEST_F(DataFileTest, CopyPassesOverNamesThatAreTaken) {
    put("A/SUMCRFT1.DAT", "new formats");
    put("here/SUMCOPY.000", "a file of the user");
    put("notes.txt", "the user's notes");
    // The second taken name is a link. Writing through it would change notes.txt, which the
    // snapshot compares as well.
    fs::create_symlink(root() / "notes.txt", root() / "here/SUMCOPY.001");
    auto expected = snapshotOf(root());
    expected["here/SUMCRFT1.DAT"] = "new formats";
    type("FAY");
    manageDataFile(program, FileOperation::LoadFromDrive);
    EXPECT_EQ(snapshotOf(root()), expected);
}

// ---------------------------------------------------------------------------------------------
// Ways out without a change: every one restores row 25 and uses exactly its keys.

struct LeaveCase {
    std::string_view name;
    FileOperation operation;
    // Holds keys rather than text, because Up has no character of its own and could not be given
    // in a string.
    std::vector<Key> keys;
};

// One key for every character of the text.
std::vector<Key> keysOf(std::string_view text) {
    std::vector<Key> result;
    for (const char c : text)
        result.push_back(keys::ordinary(c));
    return result;
}

void PrintTo(const LeaveCase& leave, std::ostream* out) {
    *out << leave.name;
}

class DataFileLeaveTest : public DataFileTest, public ::testing::WithParamInterface<LeaveCase> {};

// A Y/N question takes neither x nor Esc for an answer, so those cases still need their n. At the
// message for an empty source x and Y do nothing and Esc leaves.
const LeaveCase kLeaves[] = {
    {"EscOnTheFileTypeList", FileOperation::LoadFromDrive, keysOf("\x1B")},
    {"EscOnTheNameField", FileOperation::DeleteHere, keysOf("U\x1B")},
    {"EscAtTheLoadDriveQuestion", FileOperation::LoadFromDrive, keysOf("F\x1B")},
    {"EscAtTheBackupDriveQuestion", FileOperation::BackupToDrive, keysOf("C\x1B")},
    // Up's scan code is the code of the letter H, a drive with the file; L and 1 are no drives.
    {"OtherKeysAtTheDriveQuestion",
     FileOperation::LoadFromDrive,
     {keys::ordinary('F'), keys::extended(keys::Scan::Up), keys::ordinary('L'), keys::ordinary('1'),
      keys::ordinary(keys::kEsc)}},
    {"NoAtTheCopyQuestion", FileOperation::LoadFromDrive, keysOf("FAx\x1Bn")},
    {"NoAtTheLoadOverwriteQuestion", FileOperation::LoadFromDrive, keysOf("FAYN")},
    {"NoAtTheBackupOverwriteQuestion", FileOperation::BackupToDrive, keysOf("HBY\x1Bn")},
    {"NoAtTheDeleteQuestion", FileOperation::DeleteHere, keysOf("F\x1BN")},
    {"EscAtAnEmptySource", FileOperation::BackupToDrive,
     keysOf(typedName("SUMCRFT1.PRN") + "BxY\x1B")},
};

TEST_P(DataFileLeaveTest, LeavesEveryFileAsItWas) {
    const LeaveCase& leave = GetParam();
    // Three places beside the current directory hold the same names with different contents. A key
    // taken wrongly would therefore find something to copy, and the snapshot would show it.
    for (const char* name : {"SUMCRFT1.DAT", "SUMCRFT1.HDR", "SUMCRFT1.PRC"}) {
        put(std::string("A/") + name, std::string("A ") + name);
        put(std::string("B/") + name, std::string("B ") + name);
        put(std::string("H/") + name, std::string("H ") + name);
        put(std::string("here/") + name, std::string("here ") + name);
    }
    // An empty file under a name that is typed in, for the case that stops at an empty source.
    put("here/SUMCRFT1.PRN", "");
    const auto before = snapshotOf(root());
    for (const Key& key : leave.keys)
        terminal.press(key);
    // A count that no file here supports: a table read again would lose the 7.
    formats.formatCount = 7;
    formats.formatsLoaded = true;

    manageDataFile(program, leave.operation);

    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(snapshotOf(root()), before);
    expectText(25, 1, kLeavingBar);
    EXPECT_EQ(formats.formatCount, 7);
}

INSTANTIATE_TEST_SUITE_P(DataFileLeaves, DataFileLeaveTest, ::testing::ValuesIn(kLeaves),
                         CaseName());

// ---------------------------------------------------------------------------------------------
// Refusals through the trap: the script first ends at the trap's line, then a second run
// abandons it with Esc; nothing anywhere has changed.

struct RefusalCase {
    std::string_view name;
    FileOperation operation;
    void (*prepare)(const fs::path& root);
    // Lead up to the trap but do not answer it; the test adds Esc itself for the second run.
    std::string keys;
    int column;
    std::string_view message;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

class DataFileRefusalTest : public DataFileTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

constexpr std::string_view kCopyOntoItself = " YOU ARE TRYING TO COPY A FILE TO ITSELF ";

// The same file is reached in three ways: by drive C, by the linked folder D and by a link to the
// file itself. In the cases with a path in the name, the file named does exist, so the refusal
// comes from the name and not from a missing file.
const RefusalCase kRefusals[] = {
    {"LoadOfAFileMissingOnTheDrive", FileOperation::LoadFromDrive, [](const fs::path&) {}, "FA", 19,
     " FILE NOT FOUND "},
    {"BackupOfAFileMissingHere", FileOperation::BackupToDrive, [](const fs::path&) {}, "HA", 19,
     " FILE NOT FOUND "},
    {"DriveWithoutAFolder", FileOperation::LoadFromDrive,
     [](const fs::path& root) { putFile(root / "here/SUMCRFT1.DAT", "here"); }, "FF", 19,
     " DISK NOT READY "},
    {"BackupToADriveWithoutAFolder", FileOperation::BackupToDrive,
     [](const fs::path& root) { putFile(root / "here/SUMCRFT1.DAT", "here"); }, "FKY", 19,
     " DISK NOT READY "},
    {"DriveFolderMissing", FileOperation::LoadFromDrive, [](const fs::path&) {}, "FE", 19,
     " PATH NOT FOUND "},
    {"LoadFromTheCurrentDirectory", FileOperation::LoadFromDrive,
     [](const fs::path& root) { putFile(root / "here/SUMCRFT1.DAT", "formats"); }, "FCYY", 22,
     kCopyOntoItself},
    {"BackupThroughALinkToTheCurrentDirectory", FileOperation::BackupToDrive,
     [](const fs::path& root) { putFile(root / "here/SUMCRFT1.HDR", "headers"); }, "HDYy", 22,
     kCopyOntoItself},
    {"LoadOfAFileLinkedToTheOneHere", FileOperation::LoadFromDrive,
     [](const fs::path& root) {
         putFile(root / "here/SUMCRFT1.PRC", "printer");
         // A relative link is resolved from the folder it lies in, so from A it leads up and into
         // "here".
         fs::create_symlink("../here/SUMCRFT1.PRC", root / "A/SUMCRFT1.PRC");
     },
     "CAYY", 22, kCopyOntoItself},
    {"SourceIsAFolder", FileOperation::LoadFromDrive,
     [](const fs::path& root) { fs::create_directory(root / "A/SUMCRFT1.DAT"); }, "FA", 19,
     " BAD FILE NAME "},
    {"TargetIsAFolder", FileOperation::LoadFromDrive,
     [](const fs::path& root) {
         putFile(root / "A/SUMCRFT1.HDR", "headers");
         fs::create_directory(root / "here/SUMCRFT1.HDR");
         // The file inside makes the snapshot show whether the folder was kept with its contents.
         putFile(root / "here/SUMCRFT1.HDR/inside", "kept");
     },
     "HAY", 19, " BAD FILE NAME "},
    {"DeleteOfAMissingFile", FileOperation::DeleteHere, [](const fs::path&) {}, "FY", 19,
     " FILE NOT FOUND "},
    {"DeleteOfAFolder", FileOperation::DeleteHere,
     [](const fs::path& root) {
         fs::create_directory(root / "here/SUB");
         // With a file in it the folder is not empty, and losing either would change the snapshot.
         putFile(root / "here/SUB/inside", "kept");
     },
     typedName("SUB") + "Y", 19, " BAD FILE NAME "},
    {"DeleteOutsideTheFolder", FileOperation::DeleteHere,
     [](const fs::path& root) { putFile(root / "SECRET", "outside"); },
     typedName("../SECRET") + "Y", 19, " BAD FILE NAME "},
    {"LoadOutsideTheDrive", FileOperation::LoadFromDrive,
     [](const fs::path& root) { putFile(root / "SECRET", "outside"); },
     typedName("../SECRET") + "A", 19, " BAD FILE NAME "},
    {"BackupIntoAFolderOfTheDrive", FileOperation::BackupToDrive,
     [](const fs::path& root) {
         // Both sides have the folder, so the copy would be possible; only the separator in the
         // name speaks against it.
         fs::create_directory(root / "here/sub");
         putFile(root / "here/sub/X", "inside");
         fs::create_directory(root / "B/sub");
     },
     typedName("sub/X") + "B", 19, " BAD FILE NAME "},
    {"DeleteOfTheFolderItself", FileOperation::DeleteHere, [](const fs::path&) {},
     typedName(".") + "Y", 19, " BAD FILE NAME "},
    {"DeleteWithABackslash", FileOperation::DeleteHere,
     [](const fs::path& root) { putFile(root / "here/A\\B", "odd name"); }, typedName("A\\B") + "Y",
     19, " BAD FILE NAME "},
};

TEST_P(DataFileRefusalTest, ShowsTheTrapLineAndChangesNothing) {
    const RefusalCase& refusal = GetParam();
    refusal.prepare(root());
    const auto before = snapshotOf(root());
    formats.formatCount = 7;
    formats.formatsLoaded = true;

    // The first run has no key for the trap and stops there, the only time at which its line can
    // be read: leaving writes row 25 anew.
    type(refusal.keys);
    runUntilScriptEnds([&] { manageDataFile(program, refusal.operation); });
    expectText(25, refusal.column, refusal.message);
    EXPECT_EQ(colorsAt(25, refusal.column), kAlert);
    EXPECT_EQ(snapshotOf(root()), before);

    // The first run was broken off in the middle, so the second starts from the list again with
    // the full keys and gives Esc to the trap.
    type(refusal.keys);
    press(keys::kEsc);
    manageDataFile(program, refusal.operation);
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(snapshotOf(root()), before);
    expectText(25, 1, kLeavingBar);
    // The count of 7 also shows that a refused operation does not read the formats table again.
    EXPECT_EQ(formats.formatCount, 7);
}

INSTANTIATE_TEST_SUITE_P(DataFileRefusals, DataFileRefusalTest, ::testing::ValuesIn(kRefusals),
                         CaseName());

TEST_F(DataFileTest, CopyOntoItselfShowsItsOwnLineAndWaitsForEsc) {
    put("here/SUMCRFT1.DAT", "formats");
    type("FCYY");
    // Other traps take a key such as the blank for a retry. Here x, Y and the blank are used up
    // and the line stays.
    type("xY ");
    runUntilScriptEnds([&] { manageDataFile(program, FileOperation::LoadFromDrive); });
    // 3 + 13 + 5 characters come before the message and put it on column 22; with its 41 and the
    // 18 blanks after it the row is 80 wide.
    expectText(
        25, 1,
        blankRun(3) + "<Esc> - exit " + blankRun(5) + std::string(kCopyOntoItself) + blankRun(18));
    EXPECT_EQ(bytesOf("here/SUMCRFT1.DAT"), "formats");
}

// ---------------------------------------------------------------------------------------------
// The formats table follows a Load or Delete of the formats file, and only those.

struct RereadCase {
    std::string_view name;
    FileOperation operation;
    std::string keys;
    int formatCount;  // after the operation; 9 is the count the table held before
};

void PrintTo(const RereadCase& reread, std::ostream* out) {
    *out << reread.name;
}

class DataFileRereadTest : public DataFileTest, public ::testing::WithParamInterface<RereadCase> {};

// Two whole records come from the loaded file, none from the deleted one, and 9 means that the
// table was left alone. Typed names count as the formats file in any mix of letters. In the last
// case the folder of E is missing: a tries again and Esc gives up.
const RereadCase kRereads[] = {
    {"LoadOfFormat", FileOperation::LoadFromDrive, "FAYY", 2},
    {"LoadOfATypedNameInSmallLetters", FileOperation::LoadFromDrive,
     typedName("sumcrft1.dat") + "AYY", 2},
    {"DeleteOfFormat", FileOperation::DeleteHere, "FY", 0},
    {"DeleteOfATypedNameInMixedCase", FileOperation::DeleteHere, typedName("Sumcrft1.Dat") + "Y",
     0},
    {"BackupOfFormat", FileOperation::BackupToDrive, "FAYY", 9},
    {"LoadOfHeader", FileOperation::LoadFromDrive, "HAY", 9},
    {"AbandonedLoad", FileOperation::LoadFromDrive, "FEa\x1B", 9},
};

TEST_P(DataFileRereadTest, TableIsReadAgainOnlyAfterALoadOrDeleteOfTheFormatsFile) {
    const RereadCase& reread = GetParam();
    // 147 bytes are two records of 71 and five bytes over, which must not count as a third record.
    const std::string driveFile = patternOf(2 * 71 + 5, 3);
    put("A/SUMCRFT1.DAT", driveFile);
    put("A/SUMCRFT1.HDR", "headers");
    // Four records, a count that no case expects: a table read from the old file would be noticed.
    put("here/SUMCRFT1.DAT", patternOf(4 * 71, 4));
    formats.formatCount = 9;
    formats.formatsLoaded = true;
    type(reread.keys);

    manageDataFile(program, reread.operation);

    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(formats.formatCount, reread.formatCount);
    EXPECT_TRUE(formats.formatsLoaded);
    if (reread.formatCount == 2) {
        EXPECT_EQ(bytesOf("here/SUMCRFT1.DAT"), driveFile);
        // Slots are counted from 1 here: the second record, bytes 71 to 141 of the file, is in
        // slot 2.
        EXPECT_EQ(std::string(formats.slots[2].begin(), formats.slots[2].end()),
                  driveFile.substr(71, 71));
    }
    if (reread.formatCount == 0) {
        EXPECT_EQ(bytesOf("here/SUMCRFT1.DAT"), "");  // made again, empty, by the reread
    }
    expectText(25, 1, kLeavingBar);
}

INSTANTIATE_TEST_SUITE_P(DataFileRereads, DataFileRereadTest, ::testing::ValuesIn(kRereads),
                         CaseName());

// ---------------------------------------------------------------------------------------------
// Failures in the middle of a copy leave the old target whole and no scratch file behind.

class DataFileFaultTest : public DataFileTest {
  protected:
    // The hooks capture the fixture by reference and must not stay set after it is gone. TearDown
    // also runs when an assertion has ended the test early.
    void TearDown() override { setFaultHook({}); }

    // A Load of the formats file over an old one, source and target of several pieces.
    void prepareLoad() {
        // The source is far longer than the old target and made from another seed, so that a
        // partly replaced target cannot pass for the old one.
        put("A/SUMCRFT1.DAT", patternOf(200000, 5));
        put("here/SUMCRFT1.DAT", patternOf(3000, 6));
        type("FAYY");
    }
};

TEST_F(DataFileFaultTest, SourceCutShortWhileCopiedIsAMediaError) {
    prepareLoad();
    // Shortens the source once part of the copy has been written, so the copy runs out of bytes
    // before the 200000 it began with.
    setFaultHook([&](std::string_view step) {
        if (step == fault_step::kScratchWritten)
            fs::resize_file(root() / "A/SUMCRFT1.DAT", 1000);
    });
    runUntilScriptEnds([&] { manageDataFile(program, FileOperation::LoadFromDrive); });
    expectText(25, 19, " DISK MEDIA ERROR ");
    // Checked while the trap still waits: the old target is whole and the scratch file is already
    // gone, whichever key would come next.
    EXPECT_EQ(bytesOf("here/SUMCRFT1.DAT"), patternOf(3000, 6));
    EXPECT_FALSE(fs::exists(root() / "here" / copyScratchName("SUMCRFT1.DAT")));
}

// A reread that is abandoned leaves the table unread, so that the next formats screen reads the
// new file instead of keeping the old table.
TEST_F(DataFileFaultTest, AbandonedRereadLeavesTheTableUnread) {
    // There is no formats file in the current directory, so the keys need no second Y for
    // overwriting.
    put("A/SUMCRFT1.DAT", patternOf(3 * 71, 7));
    formats.formatCount = 9;
    formats.formatsLoaded = true;
    // The copy itself goes through. The file is cut from three records to one while the table is
    // being read, which brings up the trap that Esc then abandons.
    setFaultHook([&](std::string_view step) {
        if (step == fault_step::kRecordRead)
            fs::resize_file(root() / "here/SUMCRFT1.DAT", 71);
    });
    type("FAY");
    press(keys::kEsc);
    manageDataFile(program, FileOperation::LoadFromDrive);
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_FALSE(formats.formatsLoaded);
    expectText(25, 1, kLeavingBar);
}

// A child process copies under a file-size limit, a full disk that binds a privileged user as
// well; it reports through its exit code what it saw.
TEST_F(DataFileFaultTest, FullDiskIsReportedAndAbandonedWithoutTouchingTheTarget) {
    prepareLoad();
    const auto before = snapshotOf(root());
    // The limit and the ignored signal hold for a whole process. In a child they end with it and
    // do not touch the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Going past the limit raises SIGXFSZ, which by default kills the process. Once it is ignored,
    // the write fails with an error instead, which the program can report.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, to 8192 bytes; the copy of 200000 bytes runs into it.
        struct rlimit limit {
            8192, RLIM_INFINITY
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int failures = 0;
        // The exit code collects one bit for each failed check: 1 when the call returned without
        // stopping at the trap, 2 for a wrong message, 4 for a wrong row 25 after Esc. An exit
        // code of 5 would mean the first and the last.
        try {
            manageDataFile(program, FileOperation::LoadFromDrive);
            failures |= 1;  // the script should have ended at the trap
        } catch (const ScriptEnded&) {
            if (textAt(25, 19, 14) != " DISK IS FULL ")
                failures |= 2;
        }
        // The same copy again, still under the limit, this time with the Esc that abandons it.
        type("FAYY");
        press(keys::kEsc);
        manageDataFile(program, FileOperation::LoadFromDrive);
        // The child leaves by _exit after this check. That runs no destructors, so the fixture and
        // its folder are left to the parent.
        if (textAt(25, 1, 80) != kLeavingBar)
            failures |= 4;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Is false when a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent looks at the tree after both runs of the child: the old target is whole and
    // nothing was added.
    EXPECT_EQ(snapshotOf(root()), before);
}

// ---------------------------------------------------------------------------------------------
// Typed names.

struct NameCase {
    std::string_view typed;
    // 0 lets the name pass. 64 refuses it; in the refusal cases names of this kind end in BAD FILE
    // NAME.
    ErrorNumber check;
    std::string_view onDisk;
};

TEST(DataFileNames, TypedNamesAreCheckedAndTheProgramsOwnFilesSpelledAsOnDisk) {
    // The program's own names come back in capitals however they are typed; "sumcrft1.da" is one
    // letter short and stays as it is. Refused are an empty name, a dot at the start, two dots in
    // a row, either slash and control characters. Refused names come back unchanged. The one with
    // a zero byte is given its length, since a plain literal would end there.
    const NameCase cases[] = {
        {"FILENAME.EXT", 0, "FILENAME.EXT"},
        {"notes.txt", 0, "notes.txt"},
        {"my file", 0, "my file"},
        {"sumcrft1.dat", 0, "SUMCRFT1.DAT"},
        {"SumCrft1.Hdr", 0, "SUMCRFT1.HDR"},
        {"sumcrft1.prc", 0, "SUMCRFT1.PRC"},
        {"temp.dat", 0, "TEMP.DAT"},
        {"sumcrft1.da", 0, "sumcrft1.da"},
        {"a.b.c", 0, "a.b.c"},
        {"", 64, ""},
        {".", 64, "."},
        {"..", 64, ".."},
        {".hidden", 64, ".hidden"},
        {"a..b", 64, "a..b"},
        {"../x", 64, "../x"},
        {"sub/x", 64, "sub/x"},
        {"/etc", 64, "/etc"},
        {"a\\b", 64, "a\\b"},
        {std::string_view("a\x01", 2), 64, std::string_view("a\x01", 2)},
        {std::string_view("a\0b", 3), 64, std::string_view("a\0b", 3)},
        {"a\x7F", 64, "a\x7F"},
    };
    for (const NameCase& name : cases) {
        EXPECT_EQ(checkTypedFileName(name.typed), name.check) << "\"" << name.typed << "\"";
        EXPECT_EQ(diskFileName(name.typed), name.onDisk) << "\"" << name.typed << "\"";
    }
}

TEST_F(DataFileTest, OperationsOfTheMenu) {
    put("A/SUMCRFT1.HDR", "headers");
    put("here/SUMCRFT1.PRC", "printer");
    // Keys are queued anew before each of the three calls, which share one console and one tree.
    // The custom printer file is backed up before it is deleted, so its copy on B can be checked
    // first.
    type("HAY");
    manageDataFile(program, FileOperation::LoadFromDrive);
    EXPECT_EQ(bytesOf("here/SUMCRFT1.HDR"), "headers");
    type("CBY");
    manageDataFile(program, FileOperation::BackupToDrive);
    EXPECT_EQ(bytesOf("B/SUMCRFT1.PRC"), "printer");
    type("CY");
    manageDataFile(program, FileOperation::DeleteHere);
    EXPECT_FALSE(fs::exists(root() / "here/SUMCRFT1.PRC"));
}

}  // namespace

}  // namespace sumcraft
