/*
 * Edits texts in the fields of several screens by queued keys and checks the result, the way the
 * edit ended and the screen. The queue must be filled before the editor is called, because the
 * editor returns only at an ending key. A test that wants the result finishes its keys with such a
 * key; one that wants to see the field in mid-edit lets the keys run out, which throws
 * ScriptEnded. The fields share the editing keys but differ in which keys end them, what happens
 * to blank text and what is cleared afterwards.
 */
#include "ui/line_editor.h"

#include <string>
#include <vector>

#include "model/header_record.h"
// The fields of the screens that use the line editor, each screen's own.
#include "screens/formats/format_edits.h"
#include "screens/formats/format_saving.h"
#include "screens/headers/header_editor.h"
#include "screens/print/page_composer.h"
#include "screens/printer/custom_printer_editor.h"
#include "screens/utilities/data_file_utilities.h"
#include "support/case_name.h"
#include "support/screen_test.h"

namespace sumcraft {

namespace {

constexpr std::string_view kPlaceholder = kDatePlaceholder;
const Key kEnter = keys::ordinary(keys::kEnter);
const Key kEsc = keys::ordinary(keys::kEsc);
const Key kBackspace = keys::ordinary(keys::kBackspace);
// Empties the whole field, which is how the tests below arrive at a blank text.
const Key kClear = keys::ordinary(keys::kCtrlBackspace);
const Key kLeft = keys::extended(keys::Scan::Left);
const Key kRight = keys::extended(keys::Scan::Right);
const Key kHome = keys::extended(keys::Scan::Home);
const Key kEnd = keys::extended(keys::Scan::End);
const Key kDel = keys::extended(keys::Scan::Del);
const Key kUp = keys::extended(keys::Scan::Up);
const Key kDown = keys::extended(keys::Scan::Down);
const Key kPgUp = keys::extended(keys::Scan::PgUp);
const Key kPgDn = keys::extended(keys::Scan::PgDn);
const Key kF1 = keys::extended(keys::Scan::F1);
const Key kF2 = keys::extended(keys::Scan::F2);
const Key kF3 = keys::extended(keys::Scan::F3);
const Key kF4 = keys::extended(keys::Scan::F4);
const Key kF5 = keys::extended(keys::Scan::F5);

class LineEditorTest : public ScreenTest {
  protected:
    // Queues the keys in order without running anything; the editor reads them later.
    void pressAll(const std::vector<Key>& keys) {
        for (const Key& key : keys)
            terminal.press(key);
    }
    // The header field's texts, as the header editor hands them in.
    static HeaderFieldTexts headerTexts(const SamplePrinter& printSample = {}) {
        return {kDatePlaceholder, kBlankHeader, printSample};
    }
    // Edits `text` in `field` with the keys; what the editor handed back.
    LineEdit edit(std::string_view text, const LineField& field, const std::vector<Key>& keys,
                  const SamplePrinter& printSample = {}) {
        pressAll(keys);
        const LineEdit edited = lineEditor(console, field, text, headerTexts(printSample));
        // A key left over would also be read by the next edit of the same test and spoil it.
        EXPECT_EQ(terminal.keysLeft(), 0u) << "the edit ended before its last key";
        return edited;
    }
    // Runs the editor until the keys run out, to look at the screen mid-edit.
    void editUntilKeysRunOut(std::string_view text, const LineField& field,
                             const std::vector<Key>& keys) {
        pressAll(keys);
        // The exception cuts the editor off before it can clear its field, so the screen stays as
        // the last key left it.
        EXPECT_THROW(lineEditor(console, field, text, headerTexts()), ScriptEnded);
    }
    // Compares the text of the whole stretch but the colours of its first cell only.
    void expectBlankBody(int row, int col, int length) {
        expectText(row, col, std::string(static_cast<std::size_t>(length), ' '));
        EXPECT_EQ(colorsAt(row, col), (ColorPair{0, 7})) << "row " << row << ", column " << col;
    }
};

// Position and width are those of the text cells; the markers stand one cell outside on either
// side. An empty caption turns the caption checks off.
struct FieldCase {
    std::string name;
    LineField field;
    int row, col, width;
    int captionRow, captionCol;
    std::string caption;
};

class LineEditorFieldTest : public LineEditorTest,
                            public ::testing::WithParamInterface<FieldCase> {};

TEST_P(LineEditorFieldTest, FieldMarkersCaptionAndBlockCursor) {
    const FieldCase& c = GetParam();
    editUntilKeysRunOut("ab", c.field, {});
    // For the Name case the text cells are columns 15 to 34, so the markers are at 14 and 35, and
    // 18 blanks follow the "ab".
    expectText(c.row, c.col - 1,
               "<ab" + std::string(static_cast<std::size_t>(c.width - 2), ' ') + ">");
    EXPECT_EQ(colorsAt(c.row, c.col - 1), (ColorPair{7, 1}));
    EXPECT_EQ(colorsAt(c.row, c.col + c.width - 1), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(c.row, c.col + c.width), (ColorPair{7, 1}));
    if (!c.caption.empty()) {
        expectText(c.captionRow, c.captionCol, c.caption);
        EXPECT_EQ(colorsAt(c.captionRow, c.captionCol), (ColorPair{0, 7}));
    }
    const CursorState& cursor = console.screen().cursor;
    EXPECT_EQ(cursor, (CursorState{c.row, c.col + 2, true, 0, 7}));
}

// The printer name has two caption rows, 17 and 18, and a case holds one, so the field is listed
// twice. Its first caption is padded to the 70 cells of the field.
INSTANTIATE_TEST_SUITE_P(
    Modes, LineEditorFieldTest,
    ::testing::Values(
        FieldCase{"Name", kFormatNameField, 20, 15, 20, 22, 14, "Use edit keys to modify"},
        FieldCase{"Header", kHeaderField, 18, 6, 70, 0, 0, ""},
        FieldCase{"CodeLine", kCodeLineField, 19, 6, 70, 17, 6,
                  "Function name,..............decimal control codes....................."},
        FieldCase{"PrinterName", kPrinterNameField, 19, 6, 70, 17, 6,
                  "Printer name (max of 15 characters)" + std::string(35, ' ')},
        FieldCase{"PrinterNameDots", kPrinterNameField, 19, 6, 70, 18, 6, "..............."},
        FieldCase{"Short", kRenameField, 20, 29, 20, 22, 28, "Use edit keys to modify"},
        FieldCase{"FileName", kFileNameField, 20, 33, 12, 22, 28, "Use edit keys to modify"},
        FieldCase{"OutputName", kOutputNameField, 14, 7, 24, 16, 7, "Use edit keys to modify"},
        FieldCase{"OutputNameRight", kOutputNameRightField, 19, 51, 24, 21, 51,
                  "Use edit keys to modify"},
        FieldCase{"Search", kSearchField, 20, 29, 20, 22, 29, "Input search string"}),
    CaseName());

TEST_F(LineEditorTest, HintBarNamesTheEditKeys) {
    editUntilKeysRunOut("", kFormatNameField, {});
    expectText(25, 1,
               " EDIT KEYS:  Lt-Rt Arrow | Del | BckSpace | Ctrl-BckSpace | Home | End | Enter  ");
    // The 12 cells of the title have their own colours; the key names start in column 13.
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(25, 12), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(25, 13), (ColorPair{7, 1}));
    EXPECT_EQ(colorsAt(25, 80), (ColorPair{7, 1}));
}

TEST_F(LineEditorTest, HeaderFieldWritesNoCaption) {
    // Colours the editor does not use reveal whether a cell was written. Rows 16 and 20 lie two
    // above and two below the field, where other fields have their captions.
    console.setColors(1, 2);
    console.clearScreen();
    editUntilKeysRunOut("", kHeaderField, {});
    EXPECT_EQ(colorsAt(16, 6), (ColorPair{1, 2}));
    EXPECT_EQ(colorsAt(20, 6), (ColorPair{1, 2}));
}

// One run of keys in the rename field, starting from the entry text with the cursor after its last
// character, trailing blanks included.
struct KeysCase {
    std::string name;
    std::string entry;
    std::vector<Key> keys;
    std::string result;
};

class LineEditorKeysTest : public LineEditorTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(LineEditorKeysTest, KeysEditInOverwriteStyle) {
    const LineEdit edited = edit(GetParam().entry, kRenameField, GetParam().keys);
    EXPECT_EQ(edited.text, GetParam().result);
    // Every list of keys finishes with Enter, so another ending would mean that an earlier key
    // closed the field.
    EXPECT_EQ(edited.ending, EditEnding::Enter);
}

// Backspace and Del blank a cell and close no gap. In "abc", Left then Backspace blanks the b and
// stands on it, so X gives "aXc". Home and Del blank the a and move to the b, so X gives " Xc",
// which Enter trims to "Xc". Two Backspaces leave "a" and two blanks, trimmed to "a". Blanks
// inside the text survive: a c typed after "ab" and two blanks gives "ab  c".
INSTANTIATE_TEST_SUITE_P(
    ShortField, LineEditorKeysTest,
    ::testing::Values(
        KeysCase{"TypingAtTheEndAppends", "abc", {keys::ordinary('d'), kEnter}, "abcd"},
        KeysCase{"TypingOverwrites", "abc", {kHome, kRight, keys::ordinary('Z'), kEnter}, "aZc"},
        KeysCase{"LeftStopsAtTheStart",
                 "abc",
                 {kLeft, kLeft, kLeft, kLeft, keys::ordinary('Q'), kEnter},
                 "Qbc"},
        KeysCase{"RightStopsAtTheEnd",
                 "abc",
                 {kHome, kRight, kRight, kRight, kRight, keys::ordinary('d'), kEnter},
                 "abcd"},
        KeysCase{"EndGoesAfterTheText", "abc", {kHome, kEnd, keys::ordinary('d'), kEnter}, "abcd"},
        KeysCase{"BackspaceBlanksTheCharacterBefore",
                 "abc",
                 {kLeft, kBackspace, keys::ordinary('X'), kEnter},
                 "aXc"},
        KeysCase{"BackspaceAtTheStartDoesNothing", "abc", {kHome, kBackspace, kEnter}, "abc"},
        KeysCase{"BackspaceKeepsTheLength", "abc", {kBackspace, kBackspace, kEnter}, "a"},
        KeysCase{"DelBlanksAndMovesRight", "abc", {kHome, kDel, keys::ordinary('X'), kEnter}, "Xc"},
        KeysCase{"DelAtTheEndDoesNothing", "abc", {kDel, keys::ordinary('d'), kEnter}, "abcd"},
        KeysCase{"CtrlBackspaceClears", "abc", {kClear, keys::ordinary('x'), kEnter}, "x"},
        KeysCase{"BlanksAroundAreTrimmed", "  ab  ", {kEnter}, "ab"},
        KeysCase{
            "TypingAfterTrailingBlanksAppends", "ab  ", {keys::ordinary('c'), kEnter}, "ab  c"},
        KeysCase{"OtherKeysDoNothing", "abc", {kUp, kPgDn, kF1, kF5, kEnter}, "abc"},
        KeysCase{"OnlyPrintableCharactersAreTyped",
                 "abc",
                 {keys::ordinary('\t'), keys::ordinary('\xC4'), kEnter},
                 "abc"},
        KeysCase{"LettersOfTheCodePageAreTyped",
                 "",
                 {keys::ordinary('\x82'), keys::ordinary('\x81'), keys::ordinary('\x80'), kEnter},
                 "\x82\x81\x80"}),
    CaseName());

TEST_F(LineEditorTest, FullNameFieldRefusesTypingAtTheEndAndOverwritesAfterLeft) {
    const std::string full = "ABCDEFGHIJKLMNOPQRST";
    editUntilKeysRunOut(full, kFormatNameField, {keys::ordinary('x')});
    expectText(20, 14, "<" + full + ">");
    // All 20 cells are taken and the cursor is past the last, so x has nowhere to go. Left moves
    // onto the T, which y then replaces.
    const LineEdit edited =
        edit(full, kFormatNameField, {keys::ordinary('x'), kLeft, keys::ordinary('y'), kEnter});
    EXPECT_EQ(edited.text, "ABCDEFGHIJKLMNOPQRSy");
    EXPECT_EQ(edited.ending, EditEnding::Enter);
}

TEST_F(LineEditorTest, ClearedNameComesBackOnEnter) {
    for (const LineField& field : {kFormatNameField, kRenameField}) {
        // The first Enter finds the field blank, puts the old name back and goes on editing; the
        // second accepts it.
        EXPECT_EQ(edit("Sums", field, {kClear, kEnter, kEnter}).text, "Sums");
    }
    editUntilKeysRunOut("Sums", kFormatNameField, {kClear});
    expectText(20, 15, std::string(20, ' '));
    editUntilKeysRunOut("Sums", kFormatNameField, {kClear, kEnter});
    expectText(20, 15, "Sums" + std::string(16, ' '));
    // The restored name has four characters, so the cursor stands at 15 + 4.
    EXPECT_EQ(console.screen().cursor.col, 19);
}

TEST_F(LineEditorTest, BlankSearchTextWaitsForMore) {
    // Unlike a name, a search text is not put back: Enter on a blank field has no effect and the
    // edit goes on.
    editUntilKeysRunOut("Sums", kSearchField, {kClear, kEnter});
    expectText(20, 29, std::string(20, ' '));
    EXPECT_EQ(edit("Sums", kSearchField, {kClear, kEnter, keys::ordinary('x'), kEnter}).text, "x");
}

TEST_F(LineEditorTest, EscCancelsANameAndHandsBackTheEntryText) {
    for (const LineField& field : {kFormatNameField, kRenameField, kSearchField}) {
        // The x is typed first so that there is a change for Esc to throw away.
        const LineEdit edited = edit("Sums", field, {keys::ordinary('x'), kEsc});
        EXPECT_EQ(edited.ending, EditEnding::Esc);
        EXPECT_EQ(edited.text, "Sums");
    }
}

TEST_F(LineEditorTest, TypedCancelTextCountsAsEsc) {
    std::vector<Key> keys{kClear};
    // Exactly 21 of these characters count as Esc. The field has 24 cells, so neither this text
    // nor the one with 22 is cut short.
    keys.insert(keys.end(), 21, keys::ordinary('2'));
    keys.push_back(kEnter);
    EXPECT_EQ(edit("FILENAME.EXT", kOutputNameField, keys).ending, EditEnding::Esc);
    // Inserted before the last element, so that Enter stays the final key.
    keys.insert(keys.end() - 1, keys::ordinary('2'));
    EXPECT_EQ(edit("FILENAME.EXT", kOutputNameField, keys).ending, EditEnding::Enter)
        << "22 of them are a name";
}

TEST_F(LineEditorTest, FileAndOutputNameFieldsBehaveAsShortField) {
    for (const LineField& field : {kFileNameField, kOutputNameField, kOutputNameRightField}) {
        EXPECT_EQ(edit("FILENAME.EXT", field, {kEnter}).ending, EditEnding::Enter);
        // Two Enters are needed here as well: one to bring the old name back, one to accept it.
        EXPECT_EQ(edit("FILENAME.EXT", field, {kClear, kEnter, kEnter}).text, "FILENAME.EXT");
        const LineEdit cancelled = edit("FILENAME.EXT", field, {kEsc});
        EXPECT_EQ(cancelled.ending, EditEnding::Esc);
    }
}

// A key that ends the field by itself, without Enter, and the ending it must report. PgUp counts
// as Up and PgDn as Down.
struct EndingCase {
    LineField field;
    Key key;
    EditEnding ending;
};

class LineEditorEndingTest : public LineEditorTest,
                             public ::testing::WithParamInterface<EndingCase> {};

TEST_P(LineEditorEndingTest, EndingKeyGivesItsResultAndLeavesTheTextAsItWas) {
    const EndingCase& c = GetParam();
    // The typed x would make the text "F1,27,64x"; getting the entry text back shows that these
    // endings drop the changes, also when they lead to another line.
    const LineEdit edited = edit("F1,27,64", c.field, {kEnd, keys::ordinary('x'), c.key});
    EXPECT_EQ(edited.ending, c.ending);
    EXPECT_EQ(edited.text, "F1,27,64");
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorEndingTest,
                         ::testing::Values(EndingCase{kHeaderField, kEsc, EditEnding::Esc},
                                           EndingCase{kHeaderField, kUp, EditEnding::Up},
                                           EndingCase{kHeaderField, kPgUp, EditEnding::Up},
                                           EndingCase{kHeaderField, kDown, EditEnding::Down},
                                           EndingCase{kHeaderField, kPgDn, EditEnding::Down},
                                           EndingCase{kHeaderField, kF4, EditEnding::F4},
                                           EndingCase{kHeaderField, kF5, EditEnding::F5},
                                           EndingCase{kCodeLineField, kEsc, EditEnding::Esc},
                                           EndingCase{kCodeLineField, kUp, EditEnding::Up},
                                           EndingCase{kCodeLineField, kPgUp, EditEnding::Up},
                                           EndingCase{kCodeLineField, kDown, EditEnding::Down},
                                           EndingCase{kCodeLineField, kPgDn, EditEnding::Down},
                                           EndingCase{kCodeLineField, kF1, EditEnding::F1},
                                           EndingCase{kPrinterNameField, kEsc, EditEnding::Esc},
                                           EndingCase{kPrinterNameField, kDown, EditEnding::Down}));

TEST_F(LineEditorTest, CodeLineAndPrinterNameEnterTrimTheText) {
    for (const LineField& field : {kCodeLineField, kPrinterNameField}) {
        // Home and Del pass over the first blank and the typed blank replaces the second, so the
        // leading blanks are still there when Enter trims them.
        const LineEdit edited =
            edit("  Bold,27,69", field, {kHome, kDel, keys::ordinary(' '), kEnter});
        EXPECT_EQ(edited.text, "Bold,27,69");
        EXPECT_EQ(edited.ending, EditEnding::Enter);
    }
}

TEST_F(LineEditorTest, BlankCodeLineFallsBackToTheEntryTextWithoutTrailingBlanks) {
    // One Enter is enough here, whereas a cleared format name needs two: the edit ends at once
    // with the entry text, its trailing blanks removed.
    const LineEdit edited = edit("Bold,27,69    ", kPrinterNameField, {kClear, kEnter});
    EXPECT_EQ(edited.text, "Bold,27,69");
    EXPECT_EQ(edited.ending, EditEnding::Enter);
    EXPECT_EQ(edit("Bold,27,69    ", kCodeLineField, {kEsc}).text, "Bold,27,69");
}

TEST_F(LineEditorTest, EntryWithTrailingBlanksStartsAfterTheBlanks) {
    editUntilKeysRunOut("Sums   ", kFormatNameField, {});
    // The three trailing blanks count as text: four letters and three blanks put the cursor seven
    // cells in.
    EXPECT_EQ(console.screen().cursor.col, 15 + 7);
}

TEST_F(LineEditorTest, CodeLineIgnoresTheOtherFunctionKeys) {
    // F1 is left out because it ends a code line.
    const LineEdit edited = edit("Bold,27", kCodeLineField, {kF2, kF3, kF4, kF5, kEnter});
    EXPECT_EQ(edited.text, "Bold,27");
    EXPECT_EQ(edited.ending, EditEnding::Enter);
}

TEST_F(LineEditorTest, CodeLineEntryStartsAfterItsTrimmedText) {
    editUntilKeysRunOut("Bold,27   ", kCodeLineField, {});
    // Seven again, but for another reason: "Bold,27" has seven characters and its trailing blanks
    // do not count in this field.
    EXPECT_EQ(console.screen().cursor.col, 6 + 7);
}

TEST_F(LineEditorTest, HeaderEnterKeepsEveryBlank) {
    const LineEdit edited =
        edit("  Class 4B  ", kHeaderField, {kHome, keys::ordinary('X'), kEnter});
    // The X replaces the first of two leading blanks, and nothing is trimmed, since blanks place
    // the text within a header. A header of blanks alone is accepted too.
    EXPECT_EQ(edited.text, "X Class 4B  ");
    EXPECT_EQ(edited.ending, EditEnding::Enter);
    EXPECT_EQ(edit("   ", kHeaderField, {kEnter}).text, "   ");
}

TEST_F(LineEditorTest, F1PutsThePlaceholderAlone) {
    // The old text is gone, not moved: the placeholder fills the first 10 of the 70 cells and 60
    // blanks follow, with the cursor right after it at 6 + 10.
    EXPECT_EQ(edit("Class 4B", kHeaderField, {kF1, kEnter}).text, kPlaceholder);
    editUntilKeysRunOut("Class 4B", kHeaderField, {kF1});
    expectText(18, 6, std::string(kPlaceholder) + std::string(60, ' '));
    EXPECT_EQ(console.screen().cursor.col, 16);
}

TEST_F(LineEditorTest, F2PutsThePlaceholderAtTheRightEnd) {
    // The 60 blanks and the 10 characters of the placeholder fill the field exactly, so it starts
    // in column 6 + 60 = 66.
    const std::string atRight = std::string(60, ' ') + std::string(kPlaceholder);
    EXPECT_EQ(edit("Class 4B", kHeaderField, {kF2, kEnter}).text, atRight);
    // F2 sends the cursor to the first cell, so typing replaces blanks on the left and leaves the
    // placeholder where it is.
    EXPECT_EQ(
        edit("Class 4B", kHeaderField, {kF2, keys::ordinary('C'), keys::ordinary('4'), kEnter})
            .text,
        "C4" + atRight.substr(2));
    editUntilKeysRunOut("", kHeaderField, {kF2});
    EXPECT_EQ(console.screen().cursor.col, 6);
    expectText(18, 66, kPlaceholder);
}

TEST_F(LineEditorTest, TypingInsideThePlaceholderReplacesOneCharacter) {
    // The cursor starts after the tenth character and three steps left bring it to the eighth. The
    // placeholder is plain text to the editor and can be damaged like any other.
    EXPECT_EQ(edit("", kHeaderField, {kF1, kLeft, kLeft, kLeft, keys::ordinary('X'), kEnter}).text,
              "@DATE--X-|");
}

TEST_F(LineEditorTest, FullHeaderStartsAfterTheLastCellAndRefusesTyping) {
    const std::string full(70, 'h');
    editUntilKeysRunOut(full, kHeaderField, {});
    // 6 + 70 is the column of the closing marker, one past the last cell, where there is no room
    // to type.
    EXPECT_EQ(console.screen().cursor.col, 76);
    EXPECT_EQ(edit(full, kHeaderField, {keys::ordinary('x'), kEnter}).text, full);
}

TEST_F(LineEditorTest, F3PrintsTheSampleAndDrawsTheEditorAgain) {
    std::vector<std::string> samples;
    const SamplePrinter printSample = [&](const std::string& text) {
        samples.push_back(text);
        // Spoils the hint bar as a stand-alone step would, so that finding the bar again proves
        // the editor redrew it.
        console.writeAt(25, 1, std::string(80, '#'), ColorPair{7, 4});
    };
    pressAll({kLeft, kF3});
    EXPECT_THROW(lineEditor(console, kHeaderField, "Class 4B", headerTexts(printSample)),
                 ScriptEnded);
    EXPECT_EQ(samples, (std::vector<std::string>{"Class 4B"}));
    expectText(25, 2, "EDIT KEYS: ");
    // Left had moved the cursor to column 13; after the redraw it is back behind the eight
    // characters.
    EXPECT_EQ(console.screen().cursor.col, 6 + 8);

    // The printer callback keeps adding to the same list, so the first sample must go before the
    // next check.
    samples.clear();
    EXPECT_EQ(edit(" Blank header     ", kHeaderField, {kF3, kEnter}, printSample).text,
              " Blank header     ");
    // This entry is printed as an empty line, while the edited text keeps its words and blanks.
    EXPECT_EQ(samples, (std::vector<std::string>{""}));
}

TEST_F(LineEditorTest, EndedEditClearsFieldCaptionAndCursorShape) {
    // An unusual background makes every cell the editor clears stand out from those it leaves
    // alone.
    console.setColors(7, 4);
    console.clearScreen();
    edit("Sums", kFormatNameField, {kEnter});
    // The 22 cells are the 20 of the text and the two markers.
    expectBlankBody(20, 14, 22);
    expectBlankBody(18, 14, 22);
    expectBlankBody(19, 15, 20);
    expectBlankBody(22, 10, 30);
    EXPECT_EQ(colorsAt(23, 36), (ColorPair{7, 4})) << "only an edit ended with 27 clears row 23";
    const CursorState& cursor = console.screen().cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.start, 6);
    EXPECT_EQ(cursor.stop, 7);
}

TEST_F(LineEditorTest, SearchFieldClearsItsCaptionAlsoOnEsc) {
    console.setColors(7, 4);
    console.clearScreen();
    edit("Sums", kSearchField, {kEsc});
    expectBlankBody(20, 28, 22);
    expectBlankBody(22, 24, 30);
    // The cleared stretch is columns 24 to 53, so 54 must keep the background.
    EXPECT_EQ(colorsAt(22, 54), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(23, 36), (ColorPair{7, 4})) << "Esc in a name field does not end with 27";
}

TEST_F(LineEditorTest, ShortFieldCaptionStays) {
    edit("Sums", kRenameField, {kEnter});
    expectBlankBody(20, 28, 22);
    // In contrast to the format name and search fields, the rename field leaves its caption for
    // its screen to deal with.
    expectText(22, 28, "Use edit keys to modify");
}

TEST_F(LineEditorTest, EscResultAlsoClearsRowTwentyThree) {
    console.setColors(7, 4);
    console.clearScreen();
    edit("Bold,27", kCodeLineField, {kEsc});
    // The 70 text cells and both markers make 72, starting one column before the text.
    expectBlankBody(19, 5, 72);
    expectBlankBody(17, 5, 72);
    expectBlankBody(18, 6, 20);
    expectBlankBody(23, 36, 12);
    // On row 23 columns 36 to 47 are cleared; 48 is the first cell beyond them.
    EXPECT_EQ(colorsAt(23, 48), (ColorPair{7, 4}));
}

TEST_F(LineEditorTest, UpAndDownLeaveTheFieldOnScreen) {
    for (const Key& key : {kUp, kDown}) {
        edit("Bold,27", kCodeLineField, {key});
        // The line must stay readable while the user moves to a neighbouring one, so text, markers
        // and field colours remain. The seven characters and 63 blanks fill the 70 cells. Row 18
        // is cleared all the same.
        expectText(19, 5, "<Bold,27" + std::string(63, ' ') + ">");
        EXPECT_EQ(colorsAt(19, 6), (ColorPair{0, 3}));
        expectBlankBody(18, 6, 20);
    }
}

}  // namespace

}  // namespace sumcraft
