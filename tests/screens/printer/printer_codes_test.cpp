/*
 * Plays scripted keys to sendPrinterCodes and installPrinter and checks what they leave in the
 * printer, the print queues, the files and the screen cells. A test writes its input files into a
 * temporary folder, queues the keys, makes the call and then reads the results, so keys must be
 * queued before the call that is to use them. A call that returns is checked by its outcome and
 * the bytes printed. A call that would wait for a further key is run through runUntilScriptEnds,
 * which stops it there and leaves the screen as the user would see it at that moment.
 */
#include "screens/printer/printer_codes.h"

#include <filesystem>
#include <string>

#include "output/printer_choice.h"
#include "support/fake_print_service.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// The frame is compared as single code page 437 bytes: 0xDA is the top left corner, 0xC4 the
// horizontal line and 0xBF the top right corner.
const std::string kTopLeft = "\xDA", kHorizontal = "\xC4", kTopRight = "\xBF";
// 34 blanks, 11 letters and 35 blanks make 80 columns, so comparing this string checks the whole
// of row 25 and would show any other text on it.
const std::string kPleaseWait = std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' ');

class PrinterCodesTest : public ScreenTest {
  protected:
    // The first line of the text is the printer's name; the lines after it are a function's name
    // followed by its codes, separated by commas.
    void install(std::string_view text) { folder.writeFile("SUMCRFT1.PRN", text); }
    // Sends in the mode; the codes collected come back, how the send ended goes to `outcome`.
    std::string send(CodeSendMode mode) {
        // Starts out filled, so that a mode that does not empty the string is caught by the tests
        // that expect "".
        std::string codes = "left over";
        outcome = sendPrinterCodes(program, mode, codes);
        return codes;
    }

    // Is set only when the send returns. A run cut off by the end of the script leaves the earlier
    // value here, so those tests check the screen instead.
    CodeSendOutcome outcome = CodeSendOutcome::Done;

    // Tests reach the same files by bare names and through this object, which works only while the
    // folder is the current directory.
    TempFolder folder;
};

TEST_F(PrinterCodesTest, MissingFileIsCreatedAndOffersNoInstalledPrinter) {
    // Enter tries the single item, which must send nothing. Esc is queued after it because the
    // list of this mode comes back after a choice.
    press(keys::kEnter);
    press(keys::kEsc);
    send(CodeSendMode::SendFromMenu);
    EXPECT_TRUE(std::filesystem::exists("SUMCRFT1.PRN"));
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), "");
    // Empty title: the top frame row is the plain frame of a 20 + 4 wide window.
    expectText(
        5, 54, kTopLeft + [] {
            // A window 24 columns wide has 22 horizontals between its corners; with the left
            // corner on column 54 the right one stands on 77.
            std::string line;
            for (int i = 0; i < 22; ++i)
                line += kHorizontal;
            return line;
        }() + kTopRight);
    // This text has 20 characters, which gives the window its inner width; it starts two columns
    // right of the frame, after the border and a blank.
    expectText(6, 56, "No installed printer");
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(printer.jobsEnded, 0);
    EXPECT_EQ(outcome, CodeSendOutcome::Done);
}

TEST_F(PrinterCodesTest, NoneTitlesTheList) {
    install("None\r\n");
    runUntilScriptEnds([&] { send(CodeSendMode::SendFromMenu); });
    // The title is centred in the 24 columns of the frame: 54 + (24 - 4) / 2 = 64. A file that
    // names "None" counts as no printer, although it is not empty.
    expectText(5, 64, "None");
    expectText(6, 56, "No installed printer");
}

TEST_F(PrinterCodesTest, NameOnlyOffersNoPrinterCodesAndSetPageSendsNothing) {
    install("An exceedingly long name\r\n");
    runUntilScriptEnds([&] { send(CodeSendMode::SendFromMenu); });
    // The name has 24 characters and the item below it only 16, so just the first 15 are compared,
    // from the column where the items start too.
    expectText(5, 56, "An exceedingly ");
    expectText(6, 56, "No printer codes");
    EXPECT_EQ(send(CodeSendMode::SendSetPage), "");
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(outcome, CodeSendOutcome::Done);
}

struct SetPageCase {
    // Both members are std::string, since the expected bytes may contain a zero.
    std::string file;
    std::string bytes;
};

// The first file shows that the last Set Page line wins and that an empty field counts as 0:
// 27,,67 gives 1B 00 43. Its length 3 is passed because a plain literal would end at the zero. In
// the second file a blank before the comma, capitals and a plural each keep the name from
// matching. The last two have no codes to give.
const SetPageCase kSetPageCases[] = {
    {"P\r\nSet Page,1,2\r\nBold,9\r\nSet Page,27,,67\r\n", std::string("\x1B\0C", 3)},
    {"P\r\nSet Page ,1\r\nSET PAGE,2\r\nSet Pages,3\r\n", ""},
    {"", ""},
    {"P\r\nSet Page\r\n", ""},
};

class SetPageModesTest : public PrinterCodesTest,
                         public ::testing::WithParamInterface<SetPageCase> {};

TEST_P(SetPageModesTest, SendAndCollectTheLastSetPage) {
    install(GetParam().file);
    // Collecting hands the bytes back and leaves the printer alone; sending prints them and hands
    // back an empty string. Collecting goes first, so that the printer can still be seen empty
    // after it.
    EXPECT_EQ(send(CodeSendMode::CollectSetPage), GetParam().bytes);
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(send(CodeSendMode::SendSetPage), "");
    EXPECT_EQ(printer.printed, GetParam().bytes);
    EXPECT_EQ(printer.jobsEnded, 0);  // the page composer's job goes on
    EXPECT_EQ(outcome, CodeSendOutcome::Done);
    expectText(25, 1, kPleaseWait);
}

INSTANTIATE_TEST_SUITE_P(Files, SetPageModesTest, ::testing::ValuesIn(kSetPageCases));

TEST_F(PrinterCodesTest, UnreadableFileIsSilentInTheScreenlessModes) {
    // A folder under the file's name makes the read fail for a privileged user too, whom file
    // permissions would not stop.
    std::filesystem::create_directory("SUMCRFT1.PRN");
    // No key is queued yet, so a mode that stopped for one would end the script and fail the test.
    EXPECT_EQ(send(CodeSendMode::CollectSetPage), "");
    EXPECT_EQ(outcome, CodeSendOutcome::ReadFailed);
    send(CodeSendMode::SendSetPage);
    EXPECT_EQ(outcome, CodeSendOutcome::ReadFailed);
    expectText(25, 1, kPleaseWait);  // no message, no key asked for
    press(keys::kEsc);
    send(CodeSendMode::SendPickRight);
    EXPECT_EQ(outcome, CodeSendOutcome::ReadFailed);
    expectText(25, 19, " BAD FILE NAME ");  // the printing trap reported it
}

TEST_F(PrinterCodesTest, TwentyLinesOfferTwelveFunctions) {
    std::string file = "Printer\r\n";
    // With the name line this makes 20 lines. The first 12 functions fill rows 6 to 17 and the
    // frame closes on row 18; all 19 would push it down to row 25.
    for (int i = 1; i <= 19; ++i)
        file += "Function number " + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    install(file);
    runUntilScriptEnds([&] { send(CodeSendMode::SendFromMenu); });
    expectText(6, 56, "Function number");
    expectText(17, 56, "Function number");
    expectText(18, 54, "\xC0");  // the frame closes below item 12
}

TEST_F(PrinterCodesTest, MenuListComesBackOnItemOneAfterEachSend) {
    install("P\r\nA,65\r\nB,66\r\nC,67\r\n");
    // Down and Enter send B, and the list returns to item 1. The next Enter sends A, the letter c
    // sends C, and the last Enter sends A again: BACA, in four jobs.
    press(keys::Scan::Down);
    press(keys::kEnter);
    press(keys::kEnter);
    press('c');
    press(keys::kEnter);
    runUntilScriptEnds([&] { send(CodeSendMode::SendFromMenu); });
    EXPECT_EQ(printer.printed, "BACA");  // the hot letter too leaves item 1 for the next Enter
    EXPECT_EQ(printer.jobsEnded, 4);
    EXPECT_EQ(colorsAt(6, 56), (ColorPair{0, 4}));  // highlight back on item 1
    // Item 3 shows its hot letter in the ordinary pair, so the highlight did not stay on the
    // function that the letter c sent.
    EXPECT_EQ(colorsAt(8, 56), (ColorPair{4, 3}));
}

TEST_F(PrinterCodesTest, SendingLineStaysAfterAFunctionWithoutCodes) {
    install("P\r\nBare name\r\n");
    press(keys::kEnter);
    send(CodeSendMode::SendPickRight);
    // 28 blanks, 24 letters and 28 blanks fill the row. The line is still there on return, though
    // no byte was sent and no job ended.
    expectText(25, 1, std::string(28, ' ') + "sending codes to printer" + std::string(28, ' '));
    EXPECT_EQ(colorsAt(25, 40), (ColorPair{0, 3}));
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(printer.jobsEnded, 0);
}

// Where a mode draws its list, and which rectangle it blanks once a function was sent. The menu
// mode has zero rows to blank, which makes the loop over them empty.
struct PlaceCase {
    CodeSendMode mode;
    int top, left;
    int clearTop, clearLeft, clearRows, clearWidth;
};

// The right-hand list is blanked from column 51, one column left of its frame, to column 77; the
// left-hand one from its own corner on column 8 to column 32.
const PlaceCase kPlaces[] = {
    {CodeSendMode::SendFromMenu, 5, 54, 0, 0, 0, 0},
    {CodeSendMode::SendPickRight, 5, 52, 5, 51, 14, 27},
    {CodeSendMode::SendPickLeft, 9, 8, 9, 8, 14, 25},
};

class ListPlaceTest : public PrinterCodesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ListPlaceTest, ListStandsAtTheModesPlaceAndOneSendEndsIt) {
    const PlaceCase& c = GetParam();
    install("Epson\r\nA,65\r\nB,66\r\n");
    press(keys::kEnter);
    // Only the menu's list comes back after a send and needs Esc to end. The two pick modes return
    // after the first function.
    if (c.mode == CodeSendMode::SendFromMenu)
        press(keys::kEsc);
    send(c.mode);
    EXPECT_EQ(printer.printed, "A");
    for (int row = c.clearTop; row < c.clearTop + c.clearRows; ++row) {
        expectText(row, c.clearLeft, std::string(static_cast<std::size_t>(c.clearWidth), ' '));
        EXPECT_EQ(colorsAt(row, c.clearLeft), (ColorPair{0, 7}));
    }
    if (c.mode == CodeSendMode::SendFromMenu)
        expectText(c.top, c.left, kTopLeft);
    EXPECT_EQ(console.colors(), (ColorPair{7, 1}));
}

TEST_P(ListPlaceTest, ListIsDrawnAtTheModesPlace) {
    const PlaceCase& c = GetParam();
    install("Epson\r\nA,65\r\n");
    // Without a key the script ends while the list is up. That is the moment to check the frame of
    // the pick modes, which blank its place after a send.
    runUntilScriptEnds([&] { send(c.mode); });
    expectText(c.top, c.left, kTopLeft);
    expectText(c.top + 1, c.left + 2, "A");
}

INSTANTIATE_TEST_SUITE_P(Modes, ListPlaceTest, ::testing::ValuesIn(kPlaces));

TEST_F(PrinterCodesTest, PrinterFailureIsRetriedWithTheSameByte) {
    install("P\r\nF,1,2,3\r\n");
    // Two failures take two retries: the blank answers the first and F10 the second, then the
    // write succeeds. Esc leaves the list that comes back. A retry that skipped or doubled the
    // byte would show in the printed string.
    printer.failNextWrites(2, errors::kPrinterFault);
    press(keys::kEnter);
    press(' ');
    press(keys::Scan::F10);
    press(keys::kEsc);
    send(CodeSendMode::SendFromMenu);
    EXPECT_EQ(printer.printed, "\x01\x02\x03");
    EXPECT_EQ(outcome, CodeSendOutcome::Done);
}

TEST_F(PrinterCodesTest, AbandonedPrinterWriteEndsTheSend) {
    install("P\r\nF,1,2,3\r\n");
    // Only one write is set to fail, so a mistaken retry would succeed and leave bytes in the
    // printer.
    printer.failNextWrites(1, errors::kPrinterFault);
    press(keys::kEnter);
    press(keys::kEsc);  // abandons; the menu list must not come back for another key
    send(CodeSendMode::SendFromMenu);
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(outcome, CodeSendOutcome::SendAbandoned);
    expectText(25, 19, " PRINTER NOT READY ");

    install("P\r\nSet Page,1,2,3\r\n");
    // The blank retries into the second failure, and Esc gives up there. The printer still holds
    // nothing from either send.
    printer.failNextWrites(2, errors::kOutOfPaper);
    press(' ');
    press(keys::kEsc);
    send(CodeSendMode::SendSetPage);
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(outcome, CodeSendOutcome::SendAbandoned);
}

TEST_F(PrinterCodesTest, CodeOutsideByteRangeStopsPrintingButNotCollecting) {
    // 300 does not fit into a byte. Collecting drops it and goes on to the 2 once Esc is pressed;
    // printing has already sent the 1 and stops before the 2.
    install("P\r\nSet Page,1,300,2\r\n");
    press('x');  // ignored: only Esc acknowledges an unanticipated error
    press(keys::kEsc);
    EXPECT_EQ(send(CodeSendMode::CollectSetPage), "\x01\x02");
    EXPECT_EQ(outcome, CodeSendOutcome::Done);
    EXPECT_EQ(terminal.keysLeft(), 0u);

    press(keys::kEsc);
    send(CodeSendMode::SendSetPage);
    EXPECT_EQ(printer.printed, "\x01");
    EXPECT_EQ(outcome, CodeSendOutcome::SendAbandoned);
    expectText(25, 22, " AN UNANTICIPATED ERROR HAS OCCURRED  # 5 ");
}

// --- installing ---

const std::string kDatabase =
    "* Epson ^ESC/P\r\nSet Page,27,67,66\r\nBold,27,69\r\n\r\nAfter the gap,1\r\n"
    "* ^Plain\r\n* ^Custom\r\nNot used,1\r\n";

// Codes sent where the printer is a print-service queue.
class PrinterCodesToQueueTest : public PrinterCodesTest {
  protected:
    // The raw queue takes printer codes as they are; the PDF queue cannot. A setting such as
    // "queue:office" picks one of them by name.
    PrinterCodesToQueueTest() {
        service.addQueue("office", QueueFormat::RawBytes);
        service.addQueue("lab", QueueFormat::Pdf);
    }
    // Builds a printer and a program for this call only, on the console, settings and formats of
    // the fixture, so queued keys and screen checks work as usual. The result is returned and
    // `outcome` stays untouched; the collected codes are dropped.
    CodeSendOutcome sendTo(std::string_view setting, CodeSendMode mode) {
        PrinterChoice queue(setting, printer, service, PaperSetting::A4);
        Program queued{console, queue, settings, formats};
        std::string codes;
        return sendPrinterCodes(queued, mode, codes);
    }

    // Outlives the printer built in sendTo, so its jobs can be read after the call.
    FakePrintService service;
};

TEST_F(PrinterCodesToQueueTest, ARawQueueGetsTheChosenFunctionAsOneJob) {
    install("P\r\nA,65\r\nBC,66,67\r\n");
    press(keys::Scan::Down);
    press(keys::kEnter);
    EXPECT_EQ(sendTo("queue:office", CodeSendMode::SendPickRight), CodeSendOutcome::Done);
    ASSERT_EQ(service.jobs.size(), 1u);
    // Both bytes of the second function, 66 and 67, arrive in a single document.
    EXPECT_EQ(service.jobs[0].document, "BC");
    EXPECT_EQ(service.jobs[0].format, QueueFormat::RawBytes);
    EXPECT_EQ(service.jobs[0].title, "SUM-CRAFT 1 printer codes");
}

TEST_F(PrinterCodesToQueueTest, AQueueThatTakesPdfIsToldInOneLineAndGetsNoCodes) {
    install("P\r\nA,65\r\n");
    for (const CodeSendMode mode : {CodeSendMode::SendFromMenu, CodeSendMode::SendPickLeft}) {
        // The marks lie where the left-hand list would stand, so that blanking can be seen. The
        // pick mode must run last: each round writes the marks anew, and the check after the loop
        // needs its blanking.
        console.writeAt(9, 8, std::string(30, 'X'), colors::kBody);
        press(keys::Scan::F10);  // any key ends the message
        EXPECT_EQ(sendTo("queue:lab", mode), CodeSendOutcome::Done);
        EXPECT_EQ(terminal.keysLeft(), 0u);
        expectText(
            25, 1,
            "    NO PRINTER CODES FOR A PDF QUEUE    any key to continue" + std::string(21, ' '));
        // Column 4 is the blank before the message, already in the alert's colours; column 40 is
        // the blank before "any key", back in the colours of the row.
        EXPECT_EQ(colorsAt(25, 4), (ColorPair{7, 4}));
        EXPECT_EQ(colorsAt(25, 40), (ColorPair{7, 1}));
        EXPECT_TRUE(service.jobs.empty());
        EXPECT_EQ(printer.printed, "");
    }
    expectText(9, 8, std::string(25, ' '));  // the list's place is blanked as after a send
}

class InstallPrinterTest : public PrinterCodesTest {};

TEST_F(InstallPrinterTest, WritesTheNameAsReadAndTheLinesBeforeTheGap) {
    folder.writeFile("SUMCRFT1.PDB", kDatabase);
    // The hot letter is the one after "^", here the E of ESC/P. Copying stops at the empty line,
    // so "After the gap" is left out.
    press('e');
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"),
              "Epson ^ESC/P\r\nSet Page,27,67,66\r\nBold,27,69\r\n");
    expectText(5, 56, "Select Printer");
    expectText(6, 56, "Epson ESC/P");
    // "Epson " takes columns 56 to 61 once the "^" is left out of the display, which puts the E on
    // 62.
    EXPECT_EQ(colorsAt(6, 62), (ColorPair{0, 4}));  // the hot letter E after the "^"
    EXPECT_EQ(console.colors(), (ColorPair{7, 1}));
    EXPECT_FALSE(std::filesystem::exists("TEMP.PRN"));

    // The next send shows the name as stored, "^" included.
    runUntilScriptEnds([&] { send(CodeSendMode::SendFromMenu); });
    expectText(5, 56, "Epson ^ESC/P");
}

TEST_F(InstallPrinterTest, PlainEntryInstallsTheNameAlone) {
    folder.writeFile("SUMCRFT1.PDB", kDatabase);
    // The next entry follows directly, so this one has a name and no code lines.
    press('p');
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), "^Plain\r\n");
}

TEST_F(InstallPrinterTest, CustomEntryCopiesTheRecordsTrimmed) {
    folder.writeFile("SUMCRFT1.PDB", kDatabase);
    // Records are 70 characters long: 4 + 66 and 10 + 60. The four letters at the end are no whole
    // record and are left out, as is the "Not used" line of the database.
    folder.writeFile("SUMCRFT1.PRC",
                     "Mine" + std::string(66, ' ') + "Bold,27,69" + std::string(60, ' ') + "tail");
    press('c');
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), "Mine\r\nBold,27,69\r\n");
}

TEST_F(InstallPrinterTest, CustomEntryWithoutRecordsIsNamedCustom) {
    folder.writeFile("SUMCRFT1.PDB", kDatabase);
    press('c');
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), "Custom\r\n");
    // Asking for the custom records creates their file when it is missing.
    EXPECT_TRUE(std::filesystem::exists("SUMCRFT1.PRC"));
}

TEST_F(InstallPrinterTest, EscWritesNothing) {
    folder.writeFile("SUMCRFT1.PDB", kDatabase);
    install("Old\r\nA,1\r\n");
    press(keys::kEsc);
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), "Old\r\nA,1\r\n");
}

TEST_F(InstallPrinterTest, MissingDatabaseIsRetriedThenAbandoned) {
    // The blank tries again, the file is still missing, and Esc gives up. No key is left over and
    // no printer file is made.
    press(' ');
    press(keys::kEsc);
    installPrinter(program);
    expectText(25, 19, " FILE NOT FOUND ");
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_FALSE(std::filesystem::exists("SUMCRFT1.PRN"));
}

TEST_F(InstallPrinterTest, MissingDatabaseIsNamedWithTheFoldersItWasSoughtIn) {
    // Gives the search a second folder after the current one. The sentence naming both stands on
    // row 24, above the trap's own line on row 25.
    settings.installedDataDir = "/opt/sc";
    runUntilScriptEnds([&] { installPrinter(program); });
    // As the user saw it while the trap waited for a key.
    EXPECT_EQ(terminal.shown().text(24, 19, 45), " SUMCRFT1.PDB is neither here nor in /opt/sc ");
}

TEST_F(InstallPrinterTest, AbandonedWriteKeepsThePreviousPrinter) {
    folder.writeFile("SUMCRFT1.PDB", kDatabase);
    install("Old\r\nA,1\r\n");
    std::filesystem::create_directory("TEMP.PRN");  // the scratch file cannot be made
    // The new text goes to the scratch file before the printer file is replaced, so giving up here
    // leaves the old printer installed.
    press('e');
    press(keys::kEsc);
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), "Old\r\nA,1\r\n");
}

TEST_F(InstallPrinterTest, TenthEntryInstallsWithoutCodeLines) {
    std::string database;
    // Makes the entries A to K, each with a code line. Ten are offered, so k does nothing and j
    // picks the tenth, which is installed by name only.
    for (int i = 0; i < 11; ++i)
        database += std::string("* ") + static_cast<char>('A' + i) + "\r\nCode,1\r\n";
    folder.writeFile("SUMCRFT1.PDB", database);
    press('k');  // the eleventh entry is not offered
    press('j');
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), "J\r\n");
    expectText(16, 54, "\xC0");  // ten items: the frame closes on row 16
}

TEST_F(InstallPrinterTest, LongNamesAreCutToFitTheListButInstalledWhole) {
    // The list shows 22 characters, "Epson LQ-2550 with the", and the "^" does not count among
    // them. The file gets the name in full, mark included.
    const std::string longName = "Epson ^LQ-2550 with the wide tractor feed";
    folder.writeFile("SUMCRFT1.PDB", "* " + longName + "\r\n* ^Plain\r\n");
    press('l');
    installPrinter(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.PRN"), longName + "\r\n");
    // 22 characters between the frame's blanks: the window ends on column 79, its shadow on 80.
    expectText(6, 54, "\xB3 Epson LQ-2550 with the \xB3");
    EXPECT_EQ(colorsAt(6, 62), (ColorPair{0, 4}));  // the hot letter L after the "^"
    expectText(7, 54, "\xB3 Plain" + std::string(18, ' ') + "\xB3");
    expectText(8, 54, "\xC0");
}

}  // namespace

}  // namespace sumcraft
