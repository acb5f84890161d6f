#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/print/page_composer.h"
#include "support/device_node.h"
#include "support/golden_pages.h"
#include "support/poppler.h"
#include "support/sample_grids.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::string_view kLaserPrinter = "HP ^LaserJet\r\nSet Page, 32,27,38,108,54,54,80,32\r\n";
constexpr std::string_view kSetPageBytes = " \x1b&l66P ";

class PageComposerPdfTest : public ScreenTest {
  protected:
    ComposeRequest request(const ProblemGrid& problems, Destination destination) {
        return ComposeRequest{{.problemType = ProblemType::Addition,
                               .grid = problems,
                               .pageCount = 2,
                               .destination = destination}};
    }
    // Types a name over the offered one and enters it.
    void enterName(std::string_view name) {
        press(keys::kCtrlBackspace);
        type(name);
        press(keys::kEnter);
    }

    TempFolder folder;
    const ProblemGrid grid = additionGrid(2);
};

// The same run on the printer and in a PDF: the PDF's sheets are the printer's stream cut every
// 66 lines, the codes left out; two answer pages of 7 lines share the third sheet.
TEST_F(PageComposerPdfTest, ANameEndingInPdfWritesThePrintersPagesAsAPdf) {
    folder.writeFile("SUMCRFT1.PRN", kLaserPrinter);
    press(keys::kEnter);
    ASSERT_EQ(composePages(program, request(grid, Destination::Printer)), ComposeEnding::Finished);
    std::vector<std::string> printed = splitLines(printer.printed);
    ASSERT_EQ(printed.size(), 2u * 66 + 2u * 7);
    ASSERT_EQ(printed[0], kSetPageBytes);
    printed[0].clear();

    folder.writeFile("Week1.Pdf", "an older worksheet");
    enterName("Week1.Pdf");
    type("y");  // overwrite, as for a text file
    press(keys::kEnter);
    ASSERT_EQ(composePages(program, request(grid, Destination::File)), ComposeEnding::Finished);

    const auto pdf = folder.path() / "Week1.Pdf";
    const PdfInfo info = pdfInfo(pdf);
    ASSERT_EQ(info.pages, 3);
    EXPECT_EQ(info.title, "SUM-CRAFT 1 Addition " + printed[3].substr(6, 3));
    for (int sheet = 1; sheet <= 3; ++sheet) {
        std::string expected;
        for (std::size_t line = (sheet - 1) * 66u; line < printed.size() && line < sheet * 66u;
             ++line)
            expected += printed[line] + "\n";
        EXPECT_EQ(wordsOf(pdfLayoutText(pdf, sheet)), wordsOf(expected)) << "sheet " << sheet;
    }
    EXPECT_EQ(pdfLayoutText(pdf, 1).find("66P"), std::string::npos) << "a code on the page";
}

// In the classroom design the file holds one classroom sheet per worksheet page, then one
// answer key per answer page, with the same marks as the printer's pages.
TEST_F(PageComposerPdfTest, TheClassroomDesignWritesAClassroomSheetPerPage) {
    settings.design = PageDesign::Classroom;
    enterName("WEEK1.PDF");
    press(keys::kEnter);
    ASSERT_EQ(composePages(program, request(grid, Destination::File)), ComposeEnding::Finished);
    const auto pdf = folder.path() / "WEEK1.PDF";
    ASSERT_EQ(pdfInfo(pdf).pages, 4);
    EXPECT_NE(pdfFonts(pdf).find("Andika"), std::string::npos) << pdfFonts(pdf);
    const std::vector<std::string> sheet = wordsOf(pdfLayoutText(pdf, 2));
    const std::vector<std::string> key = wordsOf(pdfLayoutText(pdf, 4));
    for (const std::string_view word : {"Addition", "Name", "Date", "Score", "2201", "page"})
        EXPECT_NE(std::find(sheet.begin(), sheet.end(), word), sheet.end()) << word;
    EXPECT_EQ(sheet.front(), "Addition");
    EXPECT_EQ(key.front(), "Answers");
    // The mark at the foot of the sheet is the key's.
    EXPECT_EQ(sheet.back(), key.back());
    EXPECT_TRUE(sheet.back().ends_with("-2")) << sheet.back();
}

// The "Downloading to" box and the answers window say "file"; a full disk is reported as for a
// text file.
TEST_F(PageComposerPdfTest, TheUserIsToldThePagesGoToAFileAndOfItsFaults) {
    enterName("WEEK1.PDF");
    runUntilScriptEnds([&] { composePages(program, request(grid, Destination::File)); });
    expectText(21, 12, "to file");

    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    std::filesystem::create_symlink("full", folder.path() / "FULL.PDF");
    enterName("FULL.PDF");
    press(keys::kEnter);  // the answers
    runUntilScriptEnds([&] { composePages(program, request(grid, Destination::File)); });
    expectText(25, 19, " DISK IS FULL ");
    expectText(19, 9, "Downloading to");
    expectText(20, 9, "     file    ");
    expectText(21, 9, "   Page  2 ");
}

}  // namespace

}  // namespace sumcraft
