/*
 * Runs the flow that saves worksheet settings under a name, with queued keys as the user and a
 * real SUMCRFT1.DAT in a temporary folder. saveFormat takes a name and a Y/N, then appends a
 * record or, for a name already there, asks before it replaces one. The tests compare the screen,
 * the table in memory and the bytes of the file. Saved records carry marks in reserved bytes, so a
 * record that was rebuilt instead of kept shows up as a difference.
 */
#include "screens/formats/format_saving.h"

#include <filesystem>
#include <string>

#include "model/saved_format.h"
#include "screens/formats/formats_table_io.h"
#include "support/sample_formats.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// The settings the setup flow hands over; the name is not part of them.
WorksheetFormat settingsWith(int across) {
    return editedSettings(ProblemType::Multiplication, 2, {10, 99}, {2, 9}, across, 8);
}

// The size is passed along because a record may hold zero bytes, at which a plain C string would
// end.
std::string bytesOf(const FormatRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// A saved record under a name, with reserved bytes that a program of ours would never write.
std::string savedRecord(std::string_view name) {
    WorksheetFormat format = settingsWith(4);
    format.formatName = std::string(name);
    FormatRecord record = encodeFormat(format);
    // These marks survive only if a record is carried over byte for byte or changed in place;
    // encoding its settings afresh would lose them.
    record[47] = 0xA5;
    record[64] = 0x5A;
    record[70] = 0x33;
    return bytesOf(record);
}

std::string fileOfNames(std::initializer_list<std::string_view> names) {
    std::string file;
    for (std::string_view name : names)
        file += savedRecord(name);
    return file;
}

// The names run from F1 to F<count>, so a file of 100 already holds the "F7" that the limit test
// asks for.
std::string fileOfCount(int count) {
    std::string file;
    for (int n = 1; n <= count; ++n)
        file += savedRecord("F" + std::to_string(n));
    return file;
}

// The record saveFormat makes for a new name.
std::string newRecord(std::string_view name, const WorksheetFormat& settings) {
    // Works on a copy and sets no marks: an appended record is a fresh encoding, unlike the ones
    // savedRecord makes.
    WorksheetFormat named = settings;
    named.formatName = std::string(name);
    return bytesOf(encodeFormat(named));
}

class FormatSavingTest : public ScreenTest {
  protected:
    // Types a name over the editor's initial text and ends the edit.
    void typeName(std::string_view name) {
        press(keys::kCtrlBackspace);
        type(name);
        press(keys::kEnter);
    }
    // The flow reads its keys while it runs, so a test queues every answer before calling this.
    void save() { saveFormat(program, settings); }
    void expectBlankRow(int row) { expectText(row, 1, std::string(80, ' ')); }

    TempFolder folder;
    // Six across, while saved records have four, so replaced settings can be told from untouched
    // ones.
    WorksheetFormat settings = settingsWith(6);
};

TEST_F(FormatSavingTest, NewNameIsConfirmedCentredAndAppended) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta"}));
    typeName("Test");
    // No answer to the Y/N is queued, so the run stops at the question and leaves it on the screen
    // to be checked.
    runUntilScriptEnds([&] { save(); });
    expectText(23, 24, "Format name will be <Test> Y/N ");
    EXPECT_EQ(colorsAt(23, 24), (ColorPair{0, 7}));
    // The 20 characters before the bracket fill columns 24 to 43 and the bracket is at 44, so the
    // name has 45 to 48 in its own colour and the closing bracket is at 49.
    EXPECT_EQ(colorsAt(23, 45), (ColorPair{1, 7}));
    EXPECT_EQ(colorsAt(23, 49), (ColorPair{0, 7}));
    expectBlankRow(25);
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{0, 1}));
}

TEST_F(FormatSavingTest, YesAddsTheFormatAndWritesTheFile) {
    const std::string before = fileOfNames({"Alpha", "Beta"});
    folder.writeFile("SUMCRFT1.DAT", before);
    typeName("  Test ");
    press('y');
    save();
    EXPECT_EQ(formats.formatCount, 3);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    // The outer blanks typed around the name are gone, and the older records are still there byte
    // for byte.
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), before + newRecord("Test", settings));
    expectBlankRow(22);
    expectBlankRow(23);
}

TEST_F(FormatSavingTest, InitialTextIsAcceptedAsTheName) {
    press(keys::kEnter);
    press('Y');
    save();
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), newRecord("Format name ?", settings));
}

TEST_F(FormatSavingTest, ClearedNameComesBackAsTheInitialText) {
    press(keys::kCtrlBackspace);
    // The first Enter hands in an empty name, which brings the initial text back; the second
    // accepts that text, and only then does the y answer the confirmation.
    press(keys::kEnter);
    press(keys::kEnter);
    press('y');
    save();
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), newRecord("Format name ?", settings));
}

// Both messages about a name are centred on its length, the half rounded down.
struct CentringCase {
    std::string_view name;
    // Each column is half of what the text leaves of 80. For "Tests" the confirmation is 32 wide,
    // so (80 - 32) / 2 = 24; the other message is 27 wide, so 53 / 2 gives 26.
    int confirmColumn;
    int existsColumn;
};

class FormatCentringTest : public FormatSavingTest,
                           public ::testing::WithParamInterface<CentringCase> {};

TEST_P(FormatCentringTest, MessagesStartAtTheCentredColumn) {
    const CentringCase& one = GetParam();
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({one.name}));
    typeName(one.name);
    runUntilScriptEnds([&] { save(); });
    expectText(23, one.confirmColumn, "Format name will be <" + std::string(one.name) + "> Y/N ");
    EXPECT_EQ(colorsAt(23, one.confirmColumn), (ColorPair{0, 7}));

    // Starts the flow afresh, as the first run stopped at the confirmation. The y now leads on to
    // the file, whose only record has this very name.
    typeName(one.name);
    press('y');
    runUntilScriptEnds([&] { save(); });
    expectText(22, one.existsColumn, "Name <" + std::string(one.name) + "> already exists");
    // "Name <" is six characters long, so the name's colour starts six columns on and ends at the
    // closing bracket.
    EXPECT_EQ(colorsAt(22, one.existsColumn + 6), (ColorPair{1, 7}));
    EXPECT_EQ(colorsAt(22, one.existsColumn + 6 + static_cast<int>(one.name.size())),
              (ColorPair{0, 7}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, FormatCentringTest,
                         ::testing::Values(CentringCase{"A", 26, 28}, CentringCase{"Tests", 24, 26},
                                           CentringCase{"ABCDEFGHIJKLMNOPQRST", 16, 19}));

TEST_F(FormatSavingTest, EscInTheNameEditorSavesNothingAndReadsNoFile) {
    type("xy");
    press(keys::kEsc);
    save();
    // The table is loaded after the name editor, so leaving the editor must not have touched the
    // file.
    EXPECT_FALSE(formats.formatsLoaded);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    expectBlankRow(22);
    expectBlankRow(23);
}

TEST_F(FormatSavingTest, NoAtTheConfirmationSavesNothing) {
    typeName("Test");
    press('x');  // only Y or N answers
    press('n');
    save();
    EXPECT_EQ(formats.formatCount, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    expectBlankRow(23);
}

TEST_F(FormatSavingTest, ExistingNameAsksWhetherToReplace) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Test", "Beta"}));
    typeName("Test");
    press('y');
    runUntilScriptEnds([&] { save(); });
    expectText(22, 27, "Name <Test> already exists");
    EXPECT_EQ(colorsAt(22, 33), (ColorPair{1, 7}));
    // The whole row is compared, 27 + 24 + 29 = 80. The confirmation before it filled columns 24
    // to 54 and this question only 28 to 51, so leftovers at either end would show.
    expectText(23, 1, std::string(27, ' ') + "It will be replaced Y/N " + std::string(29, ' '));
    EXPECT_TRUE(console.screen().cursor.visible);
    // Formats are counted from 1, so the second record is format 2.
    EXPECT_EQ(formats.currentFormat, 2);
}

TEST_F(FormatSavingTest, YesReplacesTheSettingsKeepingNamePositionAndReservedBytes) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Test", "Beta"}));
    typeName("Test");
    press('y');
    press('Y');
    save();
    std::string expected = savedRecord("Test");
    FormatRecord replaced;
    std::copy(expected.begin(), expected.end(), replaced.begin());
    // Lays the new settings over the old record, which is how name and reserved bytes are expected
    // to stay.
    writeSettingsInto(replaced, settings);
    EXPECT_EQ(formats.formatCount, 3);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"),
              savedRecord("Alpha") + bytesOf(replaced) + savedRecord("Beta"));
    EXPECT_EQ(decodeFormat(replaced).settings.formatName, "Test");
    // Checked on its own because the expected record comes from writeSettingsInto too; a mark lost
    // there would go unnoticed in the comparison of files.
    EXPECT_EQ(replaced[47], 0xA5);
    expectBlankRow(22);
    expectBlankRow(23);
}

TEST_F(FormatSavingTest, NoAtTheReplaceQuestionLeavesTheFile) {
    const std::string before = fileOfNames({"Alpha", "Test"});
    folder.writeFile("SUMCRFT1.DAT", before);
    typeName("Test");
    press('y');
    press('n');
    save();
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), before);
    // The record in memory must stay as it was too, or a later rewrite would bring the declined
    // change into the file.
    EXPECT_EQ(bytesOf(formats.slots[2]), savedRecord("Test"));
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
}

TEST_F(FormatSavingTest, NamesDifferingInCaseAreDifferentFormats) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Test"}));
    typeName("test");
    press('y');
    save();
    EXPECT_EQ(formats.formatCount, 2);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), savedRecord("Test") + newRecord("test", settings));
}

struct LimitCase {
    std::string_view name;
    // The limit message goes away at a key or, with no key, by itself after a pause.
    bool keyEndsThePause;
};

class FormatLimitTest : public FormatSavingTest, public ::testing::WithParamInterface<LimitCase> {};

// The limit comes before the question about replacing: "F7" is in the file, yet it is refused just
// as a new name is.
TEST_P(FormatLimitTest, HundredFormatsRefuseNewAndExistingNames) {
    const std::string before = fileOfCount(100);
    folder.writeFile("SUMCRFT1.DAT", before);
    typeName(GetParam().name);
    press('y');
    if (GetParam().keyEndsThePause) {
        press('q');
    } else {
        terminal.idle();
    }
    save();
    expectText(25, 1,
               std::string(17, ' ') + " You have reached the maximum of 100 formats " +
                   std::string(18, ' '));
    // The highlighted text is 45 characters wide with its outer blanks, so it covers columns 18 to
    // 62 and 63 is the first one after it.
    EXPECT_EQ(colorsAt(25, 18), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(25, 63), (ColorPair{7, 1}));
    // The key that ended the pause was used up and is not left for the next screen.
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(formats.formatCount, 100);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), before);
    expectBlankRow(22);
}

INSTANTIATE_TEST_SUITE_P(Names, FormatLimitTest,
                         ::testing::Values(LimitCase{"Brand new", false}, LimitCase{"F7", true}));

TEST_F(FormatSavingTest, AbandonedLoadSavesNothing) {
    // A folder under the file's name makes the load fail, and the Esc below gives it up.
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.DAT");
    typeName("Test");
    press('y');
    press(keys::kEsc);
    save();
    EXPECT_EQ(formats.formatCount, 0);
    EXPECT_FALSE(formats.formatsLoaded);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
}

TEST_F(FormatSavingTest, AbandonedRewriteKeepsTheFormatForTheNextRewrite) {
    const std::string before = fileOfNames({"Alpha"});
    folder.writeFile("SUMCRFT1.DAT", before);
    // The rewrite goes through TEMP.DAT, so a folder of that name blocks it while SUMCRFT1.DAT
    // stays whole.
    std::filesystem::create_directory(folder.path() / "TEMP.DAT");
    typeName("Test");
    press('y');
    press(keys::kEsc);
    save();
    // Memory is now ahead of the file, two formats against one, and pendingRewrite records that
    // the file still has to catch up.
    EXPECT_EQ(formats.formatCount, 2);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::Now);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), before);

    // Declining to replace another format must not drop the change still waiting.
    std::filesystem::remove(folder.path() / "TEMP.DAT");
    typeName("Alpha");
    press('y');
    press('n');
    save();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), before + newRecord("Test", settings));
}

TEST_F(FormatSavingTest, RefusalAtTheLimitWritesAChangeLeftByAnAbandonedRewrite) {
    const std::string before = fileOfCount(99);
    // One below the limit: "Last" still gets in as number 100, but its rewrite is blocked.
    folder.writeFile("SUMCRFT1.DAT", before);
    std::filesystem::create_directory(folder.path() / "TEMP.DAT");
    typeName("Last");
    press('y');
    press(keys::kEsc);
    save();
    ASSERT_EQ(formats.formatCount, 100);
    ASSERT_EQ(formats.pendingRewrite, PendingRewrite::Now);

    std::filesystem::remove(folder.path() / "TEMP.DAT");
    // The table is full now, so this save is refused, yet it must still write the record left
    // waiting by the first one.
    typeName("Last");
    press('y');
    press('q');  // ends the limit message
    save();
    EXPECT_EQ(formats.formatCount, 100);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), before + newRecord("Last", settings));
}

TEST_F(FormatSavingTest, RenameModeWritesOnlyTheNameWithoutAsking) {
    const std::string before = fileOfNames({"Alpha", "Beta"});
    folder.writeFile("SUMCRFT1.DAT", before);
    // replaceFormat works on the slot that currentFormat names, so the table has to be loaded and
    // the format chosen first.
    loadFormatsTable(program);
    formats.currentFormat = 2;
    replaceFormat(program, kReplaceName, "Gamma", settings);
    std::string expected = savedRecord("Beta");
    // The name stands at the start of the record. "Gamma" covers all of "Beta"; a shorter name
    // would leave letters of the old one in this expected record.
    std::copy_n("Gamma", 5, expected.begin());
    EXPECT_EQ(bytesOf(formats.slots[2]), expected);
    EXPECT_EQ(bytesOf(formats.slots[1]), savedRecord("Alpha"));
    // The rename changes only the table and leaves a rewrite pending. The settings passed in, six
    // across, must not reach the record.
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::Now);
    EXPECT_EQ(terminal.keysLeft(), 0u);
}

struct FindCase {
    std::string_view wanted;
    FormatMatch match;
};

TEST(FindFormatByNameTest, ComparesTrimmedNamesExactly) {
    FormatsTable table;
    // "Test" and "Test " are equal once trimmed, so a search for either has to give the first of
    // them, index 2.
    for (std::string_view name : {"Alpha", "Test", "Test ", "test"}) {
        WorksheetFormat format = settingsWith(4);
        format.formatName = std::string(name);
        // Counts up before storing, so slot 0 stays unused and index 0 can stand for no match.
        table.slots[++table.formatCount] = encodeFormat(format);
    }
    WorksheetFormat hidden = settingsWith(4);
    hidden.formatName = "Hidden";
    // formatCount is still 4, so a search that ran over all slots instead of the counted ones
    // would find this record.
    table.slots[5] = encodeFormat(hidden);  // beyond formatCount
    const FindCase cases[] = {
        {"Test", {true, 2}},  {"  Test  ", {true, 2}}, {"test", {true, 4}},
        {"TEST", {false, 0}}, {"Alph", {false, 0}},    {"Hidden", {false, 0}},
    };
    for (const FindCase& one : cases) {
        const FormatMatch match = findFormatByName(table, one.wanted);
        EXPECT_EQ(match.found, one.match.found) << one.wanted;
        EXPECT_EQ(match.index, one.match.index) << one.wanted;
    }
}

}  // namespace

}  // namespace sumcraft
