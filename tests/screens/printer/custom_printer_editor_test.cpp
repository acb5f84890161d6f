/*
 * Runs the custom printer editor on a temporary SUMCRFT1.PRC and checks the screen, the cursor and
 * the stored bytes. The file is a row of 70-byte records, the printer name first and functions
 * after it, of which the editor uses at most eleven; below that limit a named list also shows a
 * slot for adding one. Tests write the file and queue keys, then run the editor until the keys end
 * or until it returns. Fault hooks and a child process let some of them look in or interfere while
 * a save or an erase is under way.
 */
#include "screens/printer/custom_printer_editor.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fault_point.h"
#include "storage/fault_steps.h"
#include "support/child_process.h"
#include "support/line_records.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Joins the records without separators, so record n, counted from 1, starts at byte (n - 1) * 70.
std::string fileOf(std::initializer_list<std::string_view> texts) {
    std::string file;
    for (std::string_view text : texts)
        file += recordOf(text);
    return file;
}

// A name record and count - 1 functions "F2,2" .. each ending in a character of its own.
std::string functionsFile(int count) {
    std::string file = recordOf("Name");
    for (int n = 2; n <= count; ++n) {
        std::string record = recordOf("F" + std::to_string(n) + "," + std::to_string(n));
        // The mark stands in the last byte of the record, C in record 2, D in record 3 and so on,
        // so a record that is cut short or taken from a wrong offset does not compare equal.
        record.back() = static_cast<char>('A' + n);
        file += record;
    }
    return file;
}

const std::string kNameCaption = recordOf("Printer name (max of 15 characters)");
const std::string kCodeCaption =
    "Function name,..............decimal control codes.....................";
const std::string kAddNew = "Add new function and codes";
// Covers row 21 from column 25 to 69, which the line number, the erase question and the progress
// messages share.
const std::string kMessageLine(45, ' ');
constexpr ColorPair kBody{0, 7};

class CustomPrinterEditorTest : public ScreenTest {
  protected:
    // The hook outlasts the test body, while its lambda refers to variables of that test, so it
    // has to be removed before another test runs.
    void TearDown() override { setFaultHook({}); }

    void useFile(std::string_view bytes) { folder.writeFile("SUMCRFT1.PRC", bytes); }
    std::string file() const { return folder.readFile("SUMCRFT1.PRC"); }
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present.
    bool exists(std::string_view name) const {
        return std::filesystem::exists(
            std::filesystem::symlink_status(folder.path() / std::string(name)));
    }
    // Runs the editor to the end of the key script; it must wait for a key there.
    void runToScriptEnd() {
        runUntilScriptEnds([&] { editCustomPrinter(program); });
    }
    // Runs the editor, which must return (on Esc or an abandoned step) before the script ends.
    void runToReturn() {
        // Waiting for a key after the script has ended would throw. No exception and no keys left
        // together show that the editor returned on the last key.
        EXPECT_NO_THROW(editCustomPrinter(program));
        EXPECT_EQ(terminal.keysLeft(), 0u);
    }
    void clearAndType(std::string_view text) {
        press(keys::kCtrlBackspace);
        type(text);
    }
    void pressTimes(keys::Scan scan, int times) {
        for (int i = 0; i < times; ++i)
            press(scan);
    }
    // The number line of row 21 and the field of row 19 show this line.
    void expectShown(std::string_view number, std::string_view text) const {
        expectText(21, 35, number);
        // recordOf pads the text to the full 70 columns, so remains of a longer line shown earlier
        // fail the check as well.
        expectText(19, 6, recordOf(text));
    }

    TempFolder folder;
};

TEST_F(CustomPrinterEditorTest, EntryScreenWithAMissingFile) {
    // A colour set ahead of the run shows which cells the editor paints: columns 5 to 74 of rows 3
    // to 13 change, while columns 4 and 75 keep it.
    console.setColors(7, 4);
    console.clearScreen();
    runToScriptEnd();
    for (int row = 3; row <= 13; ++row) {
        EXPECT_EQ(colorsAt(row, 4), (ColorPair{7, 4})) << row;
        EXPECT_EQ(colorsAt(row, 75), (ColorPair{7, 4})) << row;
    }
    expectText(3, 5, std::string(70, ' '));
    EXPECT_EQ(colorsAt(3, 5), kBody);
    EXPECT_EQ(colorsAt(13, 74), kBody);
    expectText(13, 5, std::string(70, ' '));
    // The window: width 32 from column 24, frame rows 6 to 11, shadow one further.
    expectText(6, 24, "\xDA\xC4");
    expectText(6, 55, "\xBF");
    expectText(11, 24, "\xC0");
    expectText(11, 55, "\xD9");
    EXPECT_EQ(colorsAt(6, 24), (ColorPair{1, 3}));
    expectText(7, 56, "\xDB");
    expectText(12, 26, "\xDB");
    expectText(6, 26, " Edit/Create Custom Printer ");
    EXPECT_EQ(colorsAt(6, 26), (ColorPair{1, 3}));
    expectText(7, 27, "\x18\x19    - scroll thru codes");
    expectText(8, 27, "F1    - erase all codes");
    expectText(9, 27, "Enter - save changes");
    expectText(10, 27, "Esc   - exit");
    EXPECT_EQ(colorsAt(10, 27), (ColorPair{0, 3}));
    // The text before it takes columns 27 to 38, and these 16 blanks reach column 54, next to the
    // frame at 55.
    expectText(10, 39, std::string(16, ' '));

    expectText(17, 6, kNameCaption);
    expectText(18, 6, "...............");
    // Without a stored name there is a single line and no slot for a new function yet.
    expectShown(" 1  of  1 ", "Printer name");
    EXPECT_EQ(colorsAt(21, 35), kBody);
    const CursorState& cursor = console.screen().cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 19);
    EXPECT_EQ(cursor.col, 6 + 12);
    // The file is created empty when missing.
    EXPECT_TRUE(exists("SUMCRFT1.PRC"));
    EXPECT_EQ(file(), "");
}

TEST_F(CustomPrinterEditorTest, MissingFileF1DoesNothingAndEnterWritesNothing) {
    press(keys::Scan::F1);
    press(keys::kEnter);
    // Typing a character and taking it back leaves the text as it was, so the second Enter finds
    // no change to write either.
    type("x");  // would be ignored by the erase question
    press(keys::kBackspace);
    press(keys::kEnter);
    runToScriptEnd();
    expectShown(" 1  of  1 ", "Printer name");
    expectText(21, 25, std::string(10, ' '));
    EXPECT_EQ(file(), "");
    EXPECT_FALSE(exists("TEMP.PRC"));
}

TEST_F(CustomPrinterEditorTest, LinesShownAsTheKeysMove) {
    const struct {
        std::vector<Key> keys;
        std::string number;
        std::string text;
    } cases[] = {
        {{}, " 1  of  4 ", "Name"},
        {{keys::extended(keys::Scan::Down)}, " 2  of  4 ", "A,1"},
        {{keys::extended(keys::Scan::PgDn), keys::extended(keys::Scan::PgDn)}, " 3  of  4 ", "B,2"},
        {{keys::extended(keys::Scan::Up)}, " 4  of  4 ", kAddNew},
        {{keys::extended(keys::Scan::PgUp), keys::extended(keys::Scan::PgUp)}, " 3  of  4 ", "B,2"},
        {std::vector<Key>(4, keys::extended(keys::Scan::Down)), " 1  of  4 ", "Name"},
        // Moving away drops the edit of the line left, also of the add-new slot.
        {{keys::extended(keys::Scan::Down), keys::ordinary('X'), keys::ordinary('Y'),
          keys::extended(keys::Scan::Down), keys::extended(keys::Scan::Up)},
         " 2  of  4 ",
         "A,1"},
        {{keys::extended(keys::Scan::Up), keys::ordinary(keys::kCtrlBackspace), keys::ordinary('Z'),
          keys::extended(keys::Scan::Down), keys::extended(keys::Scan::Up)},
         " 4  of  4 ",
         kAddNew},
    };
    for (const auto& c : cases) {
        useFile(fileOf({"Name", "A,1", "B,2"}));
        for (const Key& key : c.keys)
            terminal.press(key);
        runToScriptEnd();
        expectShown(c.number, c.text);
        if (c.number.starts_with(" 1 ")) {
            expectText(17, 6, kNameCaption);
            expectText(18, 6, "...............");
        } else {
            expectText(17, 6, kCodeCaption);
            expectText(18, 6, std::string(15, ' '));
        }
        EXPECT_EQ(file(), fileOf({"Name", "A,1", "B,2"}));
    }
}

TEST_F(CustomPrinterEditorTest, FullFileHasNoAddNewSlot) {
    // Eleven records, and a longer file of which the editor uses the first eleven.
    for (const std::string& full : {functionsFile(11), functionsFile(13) + "tail"}) {
        useFile(full);
        for (int downs = 0; downs <= 11; ++downs) {
            pressTimes(keys::Scan::Down, downs);
            runToScriptEnd();
            const int line = downs % 11 + 1;
            expectText(21, 35, " " + std::to_string(line) + "  of  11 ");
            expectText(19, 6, full.substr(static_cast<std::size_t>(line - 1) * 70, 70));
            EXPECT_EQ(textAt(19, 6, 70).find(kAddNew), std::string::npos);
        }
        press(keys::Scan::Up);
        runToScriptEnd();
        // Record 11 starts at byte 10 * 70 = 700. In the longer file, Up must wrap to this record
        // and not to the thirteenth.
        expectShown(" 11  of  11 ", full.substr(700, 70));
        EXPECT_EQ(file(), full);
    }
}

TEST_F(CustomPrinterEditorTest, SavesWriteTheListAndShowLineOne) {
    const Key down = keys::extended(keys::Scan::Down);
    const Key up = keys::extended(keys::Scan::Up);
    const Key clear = keys::ordinary(keys::kCtrlBackspace);
    const auto typed = [](std::string_view text) {
        std::vector<Key> keys;
        for (char ch : text)
            keys.push_back(keys::ordinary(ch));
        return keys;
    };
    const auto join = [](std::vector<std::vector<Key>> parts) {
        std::vector<Key> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    std::string tenChanged = functionsFile(10);
    // Byte 140 is the start of record 3, the line that two Downs reach.
    tenChanged.replace(140, 70, recordOf("Changed,1"));
    // The count expected after a save is the number of records plus the add-new slot, up to
    // eleven. Ten records therefore give 11 with the slot, and eleven records give 11 without it.
    const struct {
        std::string before;
        std::vector<Key> keys;
        std::string after;
        std::string number;  // line 1 of the list read back
    } cases[] = {
        // A name typed longer than 15 characters is stored cut to 15.
        {"", join({{clear}, typed("Epson LQ-1050 wide carriage")}), fileOf({"Epson LQ-1050 w"}),
         " 1  of  2 "},
        {fileOf({"Old name", "Bold,27,69"}), join({{clear}, typed("New")}),
         fileOf({"New", "Bold,27,69"}), " 1  of  3 "},
        // Leading and trailing blanks of a function line are not stored.
        {fileOf({"P"}), join({{down, clear}, typed("   Bold,27,69  ")}),
         fileOf({"P", "Bold,27,69"}), " 1  of  3 "},
        // Ten records: a changed line 3 keeps ten, the 11th slot makes eleven.
        {functionsFile(10), join({{down, down, clear}, typed("Changed,1")}), tenChanged,
         " 1  of  11 "},
        {functionsFile(10), join({{up, clear}, typed("New,1,2")}),
         functionsFile(10) + recordOf("New,1,2"), " 1  of  11 "},
        // The name is cut to 15 whatever line is saved.
        {fileOf({"A name of twenty chars", "F,1"}), join({{down, clear}, typed("G,2")}),
         fileOf({"A name of twent", "G,2"}), " 1  of  3 "},
        // Overtyping the add-new text keeps the rest of it.
        {fileOf({"P"}), join({{down, keys::extended(keys::Scan::Home)}, typed("Bold,27")}),
         fileOf({"P", "Bold,27 function and codes"}), " 1  of  3 "},
    };
    for (const auto& c : cases) {
        useFile(c.before);
        for (const Key& key : c.keys)
            terminal.press(key);
        press(keys::kEnter);
        runToScriptEnd();
        EXPECT_EQ(file(), c.after) << c.before.substr(0, 20);
        EXPECT_FALSE(exists("TEMP.PRC"));
        expectShown(c.number, std::string_view(c.after).substr(0, 70));
        expectText(21, 25, std::string(10, ' '));
        // The number is 10 or 11 characters long, and the blanks behind it end at column 69 either
        // way: 10 characters from column 35 leave 25 blanks from column 45.
        expectText(21, 35 + static_cast<int>(c.number.size()),
                   std::string(35 - c.number.size(), ' '));
    }
}

TEST_F(CustomPrinterEditorTest, EnterWithoutAChangeKeepsTheLineAndWritesNothing) {
    const std::string before = fileOf({"P", "A,1", "B,2"});
    // Unlike a save, Enter without a change stays on the same line, so the expected number tells
    // the two apart. The last case removes a character and types it again: what counts is the
    // resulting text, not whether keys were pressed.
    const struct {
        std::vector<Key> keys;
        std::string number;
        std::string text;
    } cases[] = {
        {{keys::extended(keys::Scan::Down), keys::extended(keys::Scan::Down)}, " 3  of  4 ", "B,2"},
        // An emptied line comes back unchanged: a function cannot be deleted this way.
        {{keys::extended(keys::Scan::Down), keys::ordinary(keys::kCtrlBackspace)},
         " 2  of  4 ",
         "A,1"},
        {{keys::ordinary(keys::kCtrlBackspace), keys::ordinary(' ')}, " 1  of  4 ", "P"},
        {{keys::extended(keys::Scan::Up)}, " 4  of  4 ", kAddNew},
        {{keys::extended(keys::Scan::Down), keys::extended(keys::Scan::End),
          keys::ordinary(keys::kBackspace), keys::ordinary('1')},
         " 2  of  4 ",
         "A,1"},
    };
    for (const auto& c : cases) {
        useFile(before);
        for (const Key& key : c.keys)
            terminal.press(key);
        press(keys::kEnter);
        runToScriptEnd();
        expectShown(c.number, c.text);
        EXPECT_EQ(file(), before);
        EXPECT_FALSE(exists("TEMP.PRC"));
    }
}

TEST_F(CustomPrinterEditorTest, BytesPastTheWrittenRecordsStayAsTheyWere) {
    // Two whole records take 140 bytes; the 30 bytes after them are less than a record and do not
    // count as a line.
    const std::string twoAndTail = fileOf({"Name", "A,1"}) + std::string(30, 'x');
    const std::string thirteen = functionsFile(13) + "tail";
    std::string thirteenChanged = thirteen;
    thirteenChanged.replace(70, 70, recordOf("New,2"));
    const struct {
        std::string before;
        int downs;
        std::string after;
    } cases[] = {
        {twoAndTail, 1, fileOf({"Name", "New,2"}) + std::string(30, 'x')},
        // A new third record takes the place of the partial one.
        {twoAndTail, 2, fileOf({"Name", "A,1", "New,2"})},
        {thirteen, 1, thirteenChanged},
    };
    // Records are written over the front of the old contents. Replacing record 2 leaves the bytes
    // from 140 on alone, while a new record 3 covers bytes 140 to 209 and with them the whole tail
    // of 30.
    for (const auto& c : cases) {
        useFile(c.before);
        pressTimes(keys::Scan::Down, c.downs);
        clearAndType("New,2");
        press(keys::kEnter);
        press(keys::kEsc);
        runToReturn();
        EXPECT_EQ(file(), c.after);
    }
}

TEST_F(CustomPrinterEditorTest, MessagesReachTheTerminalWhileTheFileIsWrittenOrDeleted) {
    useFile(fileOf({"Name", "A,1"}));
    std::vector<std::string> shown;  // row 21 from column 25 as the terminal shows it
    // The hook runs in the middle of the disk work and reads the terminal, not the console's own
    // screen, so a message that was drawn but not yet sent out would fail the test.
    setFaultHook([&](std::string_view step) {
        if (step == fault_step::kScratchWritten || step == fault_step::kDeleting)
            shown.push_back(terminal.shown().text(21, 25, 30));
    });
    press(keys::Scan::Down);
    clearAndType("B,2");
    press(keys::kEnter);
    press(keys::Scan::F1);
    type("Y");
    runToScriptEnd();
    // The save is recorded first and the erase last; the entry between them is counted but not
    // compared.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "     saving printer codes     ");
    EXPECT_EQ(shown[2], "       deleting codes         ");
}

TEST_F(CustomPrinterEditorTest, EraseAsksAndNKeepsTheShownLine) {
    const std::string before = fileOf({"Name", "A,1"});
    useFile(before);
    press(keys::Scan::Down);
    press(keys::Scan::F1);
    // Neither x nor Enter answers the question, so it must still stand there, with the cursor
    // behind its 30 characters at column 55.
    type("x");
    press(keys::kEnter);
    runToScriptEnd();
    expectText(21, 25, "All codes will be deleted Y/N ");
    EXPECT_EQ(colorsAt(21, 25), kBody);
    const CursorState& cursor = console.screen().cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 21);
    EXPECT_EQ(cursor.col, 55);

    press(keys::Scan::Down);
    press(keys::Scan::F1);
    type("n");
    runToScriptEnd();
    expectShown(" 2  of  3 ", "A,1");
    expectText(21, 25, std::string(10, ' '));
    expectText(21, 45, std::string(25, ' '));
    EXPECT_EQ(file(), before);
}

TEST_F(CustomPrinterEditorTest, EraseIsIgnoredOnlyWhileLineOneAsksForAName) {
    useFile(fileOf({"Printer name", "A,1"}));
    press(keys::Scan::F1);
    runToScriptEnd();
    expectShown(" 1  of  3 ", "Printer name");
    expectText(21, 25, std::string(10, ' '));

    press(keys::Scan::Down);
    press(keys::Scan::F1);
    runToScriptEnd();
    expectText(21, 25, "All codes will be deleted Y/N ");
}

TEST_F(CustomPrinterEditorTest, EraseDeletesTheFileAndANewNameThenOffersAnAddNewSlot) {
    useFile(functionsFile(11));
    press(keys::Scan::F1);
    type("Y");
    runToScriptEnd();
    expectShown(" 1  of  1 ", "Printer name");
    expectText(21, 25, std::string(10, ' '));
    expectText(21, 45, std::string(25, ' '));
    EXPECT_TRUE(exists("SUMCRFT1.PRC"));  // read again, so created empty
    EXPECT_EQ(file(), "");

    useFile(functionsFile(11));
    press(keys::Scan::Up);
    press(keys::Scan::F1);
    type("y");
    clearAndType("New name");
    press(keys::kEnter);
    press(keys::Scan::Down);
    runToScriptEnd();
    expectShown(" 2  of  2 ", kAddNew);
    EXPECT_EQ(file(), fileOf({"New name"}));
}

TEST_F(CustomPrinterEditorTest, EscLeavesWithoutSavingAndBlanksTheMessageLine) {
    const std::string before = fileOf({"Name", "A,1"});
    useFile(before);
    press(keys::Scan::Down);
    clearAndType("Changed");
    press(keys::kEsc);
    runToReturn();
    EXPECT_EQ(file(), before);
    expectText(21, 25, kMessageLine);
    EXPECT_EQ(colorsAt(21, 35), kBody);
    // The field takes columns 6 to 75; the 72 blanks cover it and one more column on each side.
    expectText(19, 5, std::string(72, ' '));
}

TEST_F(CustomPrinterEditorTest, AbandonedLoadLeaves) {
    // A folder in place of the file makes reading fail on each try, so Enter brings the error back
    // and Esc has to end it.
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.PRC");
    press(keys::kEnter);  // retried: fails again
    press(keys::kEsc);
    runToReturn();
    expectText(25, 19, " BAD FILE NAME ");
    expectText(21, 25, kMessageLine);
    expectText(19, 5, std::string(72, ' '));
}

// The full disk is a limit on the size of files in a child process, which binds root as well.
TEST_F(CustomPrinterEditorTest, AbandonedSaveKeepsTheOldFile) {
    const std::string before = fileOf({"Name", "A,1"});
    useFile(before);
    // The limit would otherwise stay in force for the tests that follow, so the run takes place in
    // a child, whose exit status reports failed checks. The old file is written before that, while
    // writing still works.
    const ChildEnd end = runInChild([&] {
        limitFileSize(0);
        press(keys::Scan::Down);
        clearAndType("B,2");
        press(keys::kEnter);
        press(keys::kEsc);
        runToReturn();
        // The saving message is blanked before the editor returns, so it is read from the screen
        // as it stood when the last key, Esc, was taken.
        const Screen& seen = terminal.shownAtLastKey();
        EXPECT_EQ(seen.text(21, 30, 20), "saving printer codes");
        EXPECT_EQ(seen.text(25, 19, 14), " DISK IS FULL ");
        expectText(21, 25, kMessageLine);
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    // The new list must not touch the old records until it has been written in full, and giving up
    // must leave no scratch file behind.
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(exists("TEMP.PRC"));
}

TEST_F(CustomPrinterEditorTest, AbandonedEraseLeaves) {
    useFile(fileOf({"Name", "A,1"}));
    // The swap waits for the delete step because the list must first load from an ordinary file;
    // the other steps pass through unchanged.
    setFaultHook([&](std::string_view step) {
        if (step != fault_step::kDeleting)
            return;
        // The file turns into a folder, which cannot be deleted as a file.
        std::filesystem::remove(folder.path() / "SUMCRFT1.PRC");
        std::filesystem::create_directory(folder.path() / "SUMCRFT1.PRC");
    });
    press(keys::Scan::F1);
    type("Y");
    press(keys::kEsc);
    runToReturn();
    const Screen& seen = terminal.shownAtLastKey();
    EXPECT_EQ(seen.text(21, 25, 29), "       deleting codes        ");
    EXPECT_EQ(seen.text(25, 19, 15), " BAD FILE NAME ");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "SUMCRFT1.PRC"));
    expectText(21, 25, kMessageLine);
}

}  // namespace

}  // namespace sumcraft
