/*
 * Drives the header editor with scripted keys and checks the screen, the bytes of SUMCRFT1.HDR and
 * the printed sample. The file is a run of 70-character records, the first being the active
 * header; the editor shows up to 20 of them, plus a blank slot for a new one while there is room.
 * Each call of editHeaders() starts at header 1, so a test that looks at the screen in mid-run
 * with runToScriptEnd() has to press its way to the slot again in the next run. Fault hooks let
 * some tests watch the single record writes.
 */
#include "screens/headers/header_editor.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fault_point.h"
#include "screens/print/page_title.h"
#include "storage/fault_steps.h"
#include "support/case_name.h"
#include "support/line_records.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::string_view kToday = "12-21-2026";  // the virtual terminal's date
// The ruler starts at screen column 6 like the field, so the mark for character n is at column n +
// 5 and the last one, for 70, at column 75. A two-digit number ends under its mark.
constexpr std::string_view kRulerMarks =
    "|   |    |    |    |    |    |    |    |    |    |    |    |    |    |";
constexpr std::string_view kRulerNumbers =
    "1   5   10   15   20   25   30   35   40   45   50   55   60   65   70";
constexpr ColorPair kBody{0, 7};

// Header n of the test files: "Header n", blanks, and a last character of its own.
std::string headerRecord(int n) {
    std::string record = recordOf("Header " + std::to_string(n));
    // Header 1 ends in B and header 20 in U. A nonblank last character makes the record fill its
    // field, and a record that was cut or shifted no longer compares equal.
    record.back() = static_cast<char>('A' + n);
    return record;
}

// The tail stands for bytes after the last whole record; the tests use it to see that a save
// carries them along.
std::string fileOf(const std::vector<std::string>& records, std::string_view tail = {}) {
    std::string file;
    for (const std::string& record : records)
        file += record;
    return file + std::string(tail);
}

std::vector<std::string> headers(int count) {
    std::vector<std::string> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(headerRecord(n));
    return records;
}

class HeaderEditorTest : public ScreenTest {
  protected:
    // The hook outlives a test, while the lambdas set below refer to that test's local variables.
    // Without this reset a later test would call into variables that are gone.
    void TearDown() override { setFaultHook({}); }

    void writeHeaders(const std::vector<std::string>& records, std::string_view tail = {}) {
        folder.writeFile("SUMCRFT1.HDR", fileOf(records, tail));
    }
    std::string headerFile() const { return folder.readFile("SUMCRFT1.HDR"); }
    // Runs the editor to its end; a script that runs out first fails the test.
    void runToEnd() {
        editHeaders(program);
        // Also fails when the editor returned early and left keys unread.
        EXPECT_EQ(terminal.keysLeft(), 0u);
    }
    // Runs the editor until its key script runs out, to look at the screen there.
    void runToScriptEnd() {
        runUntilScriptEnds([&] { editHeaders(program); });
    }
    void pressTimes(keys::Scan scan, int times) {
        for (int i = 0; i < times; ++i)
            press(scan);
    }
    // The number line, the label and the field of the shown header.
    void expectShown(int slot, int slots, std::string_view text) {
        expectText(22, 35, " " + std::to_string(slot) + "  of  " + std::to_string(slots) + " ");
        expectText(17, 34, slot == 1 ? "ACTIVE HEADER" : std::string(13, ' '));
        expectText(18, 6, recordOf(text));
        EXPECT_EQ(colorsAt(22, 35), kBody);
        EXPECT_EQ(colorsAt(17, 34), kBody);
    }
    void expectRuler() {
        expectText(19, 6, kRulerMarks);
        expectText(20, 6, kRulerNumbers);
        EXPECT_EQ(colorsAt(19, 6), (ColorPair{4, 7}));
        EXPECT_EQ(colorsAt(20, 75), (ColorPair{4, 7}));
    }

    TempFolder folder;
};

TEST_F(HeaderEditorTest, MissingFileShowsTheFrameTheRulerAndBlankHeaderOneOfOne) {
    // Fills the area with marks first: the cells the editor clears then show as blanks, and column
    // 76 must keep its mark, as the frame ends at 75.
    for (int row = 3; row <= 24; ++row)
        console.writeAt(row, 1, std::string(80, '#'), ColorPair{7, 0});
    runToScriptEnd();
    for (int row : {3, 13})
        expectText(row, 4, std::string(18, ' '));
    EXPECT_EQ(colorsAt(3, 75), kBody);
    expectText(3, 76, "#");
    EXPECT_EQ(console.screen().at(4, 22).ch, 218);
    EXPECT_EQ(colorsAt(4, 22), (ColorPair{1, 3}));
    expectText(4, 30, " Edit/Create Header ");
    EXPECT_EQ(colorsAt(4, 30), (ColorPair{1, 3}));
    const std::vector<std::string_view> lines = {
        "\x18\x19    - scroll thru headers",
        "F1    - put date at left end",
        "F2    - put date at right end",
        "F3    - print displayed header",
        "F4    - erase all headers",
        "F5    - make header active",
        "Enter - save changes",
        "Esc   - exit ",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The eight menu lines take rows 5 to 12, between the blank rows 3 and 13 checked above.
        const int row = 5 + static_cast<int>(i);
        expectText(row, 25, lines[i]);
        EXPECT_EQ(colorsAt(row, 25), (ColorPair{0, 3})) << "row " << row;
    }
    expectRuler();
    expectShown(1, 1, " Blank header");
    // The editor creates the missing file, but with no record in it: the blank header on the
    // screen is not stored until it is saved.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    EXPECT_EQ(headerFile(), "");
}

TEST_F(HeaderEditorTest, MissingFileEraseAsksNothingAndUnchangedEnterWritesNothing) {
    press(keys::Scan::F4);
    runToScriptEnd();
    expectText(22, 25, std::string(10, ' '));
    expectRuler();
    expectShown(1, 1, " Blank header");

    // This run starts over with the file now there but empty. Enter goes back to header 1 without
    // a write, so Esc is still needed to leave.
    press(keys::Scan::F4);
    press(keys::kEnter);
    press(keys::kEsc);
    runToEnd();
    EXPECT_EQ(headerFile(), "");
}

TEST_F(HeaderEditorTest, BlankHeaderIsEditedAsTheWholeSeventyCharacterText) {
    const struct {
        std::vector<std::string> records;
        int ups;  // to the slot shown
        int slot;
    } cases[] = {{{}, 0, 1}, {headers(2), 1, 3}};
    // With no records the blank slot is number 1 and is shown at once; with two it is number 3,
    // which one Up reaches by wrapping back from header 1.
    for (const auto& c : cases) {
        writeHeaders(c.records);
        pressTimes(keys::Scan::Up, c.ups);
        runToScriptEnd();
        expectShown(c.slot, c.slot, " Blank header");
        EXPECT_TRUE(console.screen().cursor.visible);
        EXPECT_EQ(console.screen().cursor.row, 18);
        // The field covers columns 6 to 75, so 76 is the place just after its last character: the
        // trailing blanks count as text.
        EXPECT_EQ(console.screen().cursor.col, 76);

        // The field is full: a typed character is refused and Enter has nothing to save.
        pressTimes(keys::Scan::Up, c.ups);
        type("X");
        press(keys::kEnter);
        press(keys::kEsc);
        runToEnd();
        EXPECT_EQ(headerFile(), fileOf(c.records));
    }
}

TEST_F(HeaderEditorTest, NineteenHeadersHaveAnAddNewSlotTwenty) {
    writeHeaders(headers(19));
    // Up from header 1 wraps to the last slot, here the blank one that follows the 19 records.
    press(keys::Scan::Up);
    runToScriptEnd();
    expectShown(20, 20, " Blank header");

    // Saving header 3 rewrites the 19 records with only header 3 changed.
    pressTimes(keys::Scan::Down, 2);
    press(keys::Scan::Home);
    type("X");
    press(keys::kEnter);
    press(keys::kEsc);
    runToEnd();
    std::vector<std::string> expected = headers(19);
    // Home puts the cursor on the first character and X replaces it instead of pushing the rest
    // along, so "Header 3" becomes "Xeader 3" and the record keeps its length.
    expected[2][0] = 'X';
    EXPECT_EQ(headerFile(), fileOf(expected));

    // Saving the 20th slot adds a 20th record.
    press(keys::Scan::PgUp);
    // The blank header's text fills the field, so it has to be cleared before anything can be
    // typed.
    press(keys::kCtrlBackspace);
    type("New");
    press(keys::kEnter);
    press(keys::kEsc);
    runToEnd();
    expected.push_back(recordOf("New"));
    EXPECT_EQ(headerFile(), fileOf(expected));
}

TEST_F(HeaderEditorTest, TwentyHeadersWrapWithoutAnAddNewSlot) {
    writeHeaders(headers(20));
    press(keys::Scan::Up);
    runToScriptEnd();
    // The twentieth slot is a stored header here, not a blank one: a full list offers no slot for
    // a new header, and both ends wrap straight onto each other.
    expectShown(20, 20, headerRecord(20));

    press(keys::Scan::Up);
    press(keys::Scan::PgDn);
    runToScriptEnd();
    expectShown(1, 20, headerRecord(1));

    pressTimes(keys::Scan::Down, 19);
    runToScriptEnd();
    expectShown(20, 20, headerRecord(20));
}

TEST_F(HeaderEditorTest, AfterErasingAFullListTheAddNewSlotIsBlank) {
    writeHeaders(headers(20));
    // Stands on header 6 when the list is erased, so the editor must also come back to slot 1 by
    // itself for the next save.
    pressTimes(keys::Scan::Down, 5);
    press(keys::Scan::F4);
    type("y");
    press(keys::kCtrlBackspace);
    type("Fresh");
    press(keys::kEnter);
    press(keys::Scan::Down);
    runToScriptEnd();
    // Slot 2 held a header before the erase. It must be blank now and not show what was left of
    // the old list.
    expectShown(2, 2, " Blank header");
    EXPECT_EQ(headerFile(), recordOf("Fresh"));
}

TEST_F(HeaderEditorTest, EraseAsksWithTheCursorShownAndTakesOnlyYOrN) {
    writeHeaders(headers(2));
    press(keys::Scan::Down);
    press(keys::Scan::F4);
    // Neither Y nor N, so the question stays and the checks below find it still on the screen.
    type("x");
    runToScriptEnd();
    for (int row = 17; row <= 21; ++row)
        expectText(row, 4, std::string(72, ' '));
    expectText(22, 4, std::string(21, ' '));
    expectText(22, 25, "All headers will be deleted Y/N ");
    EXPECT_EQ(colorsAt(22, 25), kBody);
    EXPECT_TRUE(console.screen().cursor.visible);
    EXPECT_EQ(console.screen().cursor.row, 22);
    // The question has 32 characters with its closing blank: 25 + 32 = 57.
    EXPECT_EQ(console.screen().cursor.col, 57);

    // N leaves the file and shows header 1 again under a new ruler.
    press(keys::Scan::F4);
    // F1 would put the date into the field, but at the question it is ignored like any other key
    // that is not an answer.
    press(keys::Scan::F1);
    type("n");
    runToScriptEnd();
    expectText(22, 25, std::string(10, ' '));
    expectRuler();
    expectShown(1, 3, headerRecord(1));
    EXPECT_EQ(headerFile(), fileOf(headers(2)));

    // Y deletes the file; the empty list is read again.
    press(keys::Scan::F4);
    type("Y");
    runToScriptEnd();
    expectText(22, 25, std::string(10, ' '));
    // One slot in place of three: the two headers are gone and just the blank slot is left.
    expectShown(1, 1, " Blank header");
    EXPECT_EQ(headerFile(), "");
}

TEST_F(HeaderEditorTest, MakingHeaderFourActiveExchangesItWithHeaderOne) {
    writeHeaders(headers(5));
    pressTimes(keys::Scan::Down, 3);
    // This text must not reach the file. F5 moves header 4 as it is stored, which the comparison
    // with headerRecord(4) shows.
    type("unsaved");
    press(keys::Scan::F5);
    runToScriptEnd();
    expectShown(1, 6, headerRecord(4));
    // Headers 4 and 1 change places and the others stay where they are; header 4 is not inserted
    // ahead of the rest.
    EXPECT_EQ(headerFile(), fileOf({headerRecord(4), headerRecord(2), headerRecord(3),
                                    headerRecord(1), headerRecord(5)}));
    EXPECT_EQ(readActiveHeader(program), headerRecord(4));
}

TEST_F(HeaderEditorTest, MakingTheAddNewSlotActiveMovesTheActiveHeaderLast) {
    writeHeaders(headers(2));
    press(keys::Scan::Up);
    press(keys::Scan::F5);
    press(keys::kEsc);
    runToEnd();
    // The blank slot is number 3 behind two headers. Exchanging it with header 1 puts its text
    // first and the old active header third, so the file grows by one record.
    EXPECT_EQ(headerFile(), fileOf({recordOf(" Blank header"), headerRecord(2), headerRecord(1)}));
}

TEST_F(HeaderEditorTest, MakeActiveIsIgnoredOnHeaderOne) {
    writeHeaders(headers(2));
    int writes = 0;
    // Counts the record writes, because comparing the files alone would not notice a rewrite with
    // the same bytes.
    setFaultHook([&](std::string_view step) { writes += step == fault_step::kScratchWritten; });
    press(keys::Scan::F5);
    runToScriptEnd();
    expectShown(1, 3, headerRecord(1));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(headerFile(), fileOf(headers(2)));
}

TEST_F(HeaderEditorTest, EnterOnAnUnchangedHeaderWritesNothingAndShowsHeaderOne) {
    writeHeaders(headers(3), "tail");
    int writes = 0;
    setFaultHook([&](std::string_view step) { writes += step == fault_step::kScratchWritten; });
    press(keys::Scan::Down);
    press(keys::kEnter);
    runToScriptEnd();
    // Enter was pressed on header 2, yet header 1 is shown: Enter goes back to the start of the
    // list even when there is nothing to save.
    expectShown(1, 4, headerRecord(1));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(headerFile(), fileOf(headers(3), "tail"));
}

TEST_F(HeaderEditorTest, SavingShowsItsMessageOnTheTerminalWhileTheRecordsAreWritten) {
    writeHeaders(headers(2));
    std::vector<std::string> shown;  // rows 17 to 22 as the terminal shows them at each write
    setFaultHook([&](std::string_view step) {
        if (step == fault_step::kScratchWritten)
            shown.push_back(terminal.shown().rows(17, 22));
    });
    press(keys::Scan::Home);
    type("X");
    press(keys::kEnter);
    press(keys::kEsc);
    runToEnd();
    // Two headers give two writes. The first picture is enough for the checks below, as the
    // message has to be up before the first record.
    ASSERT_EQ(shown.size(), 2u);
    // Rows of 80 cells joined by line ends: the header, its number and the ruler are gone.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(shown[0].substr(row * 81 + 3, 72), std::string(72, ' ')) << "row " << 17 + row;
    // Row 22 is the sixth row of the picture, hence 5 * 81. The message is centred: 29 + 14 + 29 =
    // 72.
    EXPECT_EQ(shown[0].substr(5 * 81 + 3, 72),
              std::string(29, ' ') + "saving headers" + std::string(29, ' '));
}

TEST_F(HeaderEditorTest, MovingAwayDropsUnsavedEdits) {
    writeHeaders(headers(2));
    press(keys::Scan::Home);
    type("ZZ");
    press(keys::Scan::Down);
    // Coming back shows header 1 as it is stored; the editor keeps no copy of a text that was left
    // without Enter.
    press(keys::Scan::Up);
    runToScriptEnd();
    expectShown(1, 3, headerRecord(1));
    press(keys::kEsc);
    runToEnd();
    EXPECT_EQ(headerFile(), fileOf(headers(2)));
}

// What the saved record becomes for the keys typed into header 1 of a one-header file.
struct SavedCase {
    // Names the case in the test's name and, through PrintTo(), in failure messages.
    std::string_view name;
    std::vector<Key> keys;
    std::string record;
    std::string printed;  // the active header on a worksheet page
};

// GoogleTest finds this overload because it stands in the namespace of SavedCase, and then prints
// the name where it would otherwise dump the bytes of the struct.
void PrintTo(const SavedCase& saved, std::ostream* out) {
    *out << saved.name;
}

class HeaderSavedTest : public HeaderEditorTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(HeaderSavedTest, SavedRecordAndThePrintedHeader) {
    writeHeaders(headers(1));
    // The keys are ready-made Key values, ordinary and extended ones mixed, so they go straight to
    // the terminal and not through press() or type().
    for (const Key& key : GetParam().keys)
        terminal.press(key);
    press(keys::kEnter);
    press(keys::kEsc);
    runToEnd();
    EXPECT_EQ(headerFile(), GetParam().record);
    EXPECT_EQ(readActiveHeader(program), GetParam().printed);
}

// Has to stand above kSaved, whose first case uses it.
const Key kClear = keys::ordinary(keys::kCtrlBackspace);

// A header of blanks is saved as " Blank header". The date keys replace the old text with a
// 10-character mark, which is stored as it is and becomes the 10-character date when read for a
// page. Text right after a mark at the left end is set off by one blank on the page, so
// "@DATE----|4B" gives "12-21-2026 4B". At the right end 2 + 58 + 10 = 70, and text typed after F2
// goes to the start of the field.
const SavedCase kSaved[] = {
    {"AllBlanks",
     {kClear, keys::ordinary(' '), keys::ordinary(' ')},
     recordOf(" Blank header"),
     recordOf(" Blank header")},
    {"DateAtTheLeft",
     {keys::extended(keys::Scan::F1)},
     recordOf("@DATE----|"),
     std::string(kToday) + std::string(60, ' ')},
    {"DateThenText",
     {keys::extended(keys::Scan::F1), keys::ordinary('4'), keys::ordinary('B')},
     recordOf("@DATE----|4B"),
     recordOf(std::string(kToday) + " 4B")},
    {"DateAtTheRight",
     {keys::extended(keys::Scan::F2), keys::ordinary('4'), keys::ordinary('B')},
     "4B" + std::string(58, ' ') + "@DATE----|",
     "4B" + std::string(58, ' ') + std::string(kToday)},
};

INSTANTIATE_TEST_SUITE_P(HeaderKeys, HeaderSavedTest, ::testing::ValuesIn(kSaved), CaseName());

TEST_F(HeaderEditorTest, SamplePrintsTheEditedTextWithTheDateDirectlyBeforeIt) {
    press(keys::Scan::F1);
    type("Class 4B");
    press(keys::Scan::F3);
    type("!");
    runToScriptEnd();
    // Unlike the header on a worksheet page, the sample puts no blank between the date and the
    // text. The blanks that fill up the field are left off at the end of the line.
    EXPECT_EQ(printer.printed,
              "\r\n\r\n      " + std::string(kToday) + "Class 4B\r\n      ###-1\r\n\r\n");
    // Editing goes on after the sample; nothing was saved.
    expectText(18, 6, recordOf("@DATE----|Class 4B!"));
    EXPECT_EQ(headerFile(), "");
}

TEST_F(HeaderEditorTest, AbandonedSampleStopsAtTheFirstLineAndEditingGoesOn) {
    writeHeaders(headers(1));
    // The first line of the sample fails once. Esc there gives up the rest of the sample, so
    // nothing at all is on paper, but the editor stays open.
    printer.failNextWrites(1, errors::kPrinterFault);
    press(keys::Scan::F3);
    press(keys::kEsc);  // at " PRINTER NOT READY "
    press(keys::Scan::Home);
    type("!");
    runToScriptEnd();
    EXPECT_EQ(printer.printed, "");
    std::string edited = headerRecord(1);
    // The typed character shows that the editor still takes keys after the failed sample, and that
    // the header text was kept.
    edited[0] = '!';
    expectText(18, 6, edited);
    EXPECT_EQ(headerFile(), fileOf(headers(1)));
}

TEST_F(HeaderEditorTest, AbandonedReadLeavesTheEditorAtOnce) {
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.HDR");
    press(keys::kEsc);  // at the error line
    runToEnd();
    // The error text is still on row 25 after Esc, while the editor's own message area, columns 25
    // to 69 of row 22, is blanked on the way out.
    expectText(25, 19, " BAD FILE NAME ");
    expectText(22, 25, std::string(45, ' '));
}

TEST_F(HeaderEditorTest, AbandonedSaveLeavesTheFileAndTheEditor) {
    writeHeaders(headers(2));
    // A directory named TEMP.HDR keeps the scratch file from being created, so the save fails
    // before the header file is replaced.
    std::filesystem::create_directory(folder.path() / "TEMP.HDR");
    press(keys::Scan::Home);
    type("X");
    press(keys::kEnter);
    // The one Esc answers the error and ends the editor as well; a second one would be left over
    // and fail the check in runToEnd().
    press(keys::kEsc);  // at the error line
    runToEnd();
    expectText(22, 25, std::string(45, ' '));
    EXPECT_EQ(headerFile(), fileOf(headers(2)));
}

TEST_F(HeaderEditorTest, RecordsPastTheTwentiethStayWhenHeaderTwentyIsSaved) {
    writeHeaders(headers(22), "tail");
    press(keys::Scan::Up);
    runToScriptEnd();
    // The count stops at 20 although the file holds 22 records, and as the list is full there is
    // no blank slot.
    expectShown(20, 20, headerRecord(20));

    press(keys::Scan::Up);
    press(keys::Scan::Home);
    type("Q");
    press(keys::kEnter);
    press(keys::kEsc);
    runToEnd();
    std::vector<std::string> expected = headers(22);
    // Index 19 is header 20. Headers 21 and 22 and the four bytes behind them must be copied
    // across, although the editor never shows them.
    expected[19][0] = 'Q';
    EXPECT_EQ(headerFile(), fileOf(expected, "tail"));
}

TEST_F(HeaderEditorTest, EscLeavesTheMessageLineBlank) {
    writeHeaders(headers(1));
    // Marks the 45 cells first, so blanks after Esc show that the editor cleared them; column 69
    // is the last of them.
    console.writeAt(22, 25, std::string(45, '#'), ColorPair{7, 0});
    press(keys::kEsc);
    runToEnd();
    expectText(22, 25, std::string(45, ' '));
    EXPECT_EQ(colorsAt(22, 69), kBody);
}

}  // namespace

}  // namespace sumcraft
