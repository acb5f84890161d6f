/*
 * Prints a small run into a KeptPrintout, draws the same content once as a PDF and once as SVG
 * previews, and compares the two sheet by sheet. The PDF side is counted from the text poppler
 * reads back, the SVG side from the glyph references in the markup, so both must come to the same
 * number of visible characters. The test runs once for each of two page designs, and an empty
 * printout is tried apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "model/page_marks.h"
#include "output/kept_printout.h"
#include "output/printout_pdf.h"
#include "output/worksheet_printout.h"
#include "support/poppler.h"
#include "support/sample_formats.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

// The browser's preview: the sheets of a printout as SVG images drawn by the PDF's own drawing,
// so that what is previewed is what a PDF or a print queue gets.

namespace {

// Pages 1 and 2 of run 437 with their answer pages.
KeptPrintout twoPagesWithAnswers(const WorksheetFormat& settings) {
    UniformRandom random;
    const ProblemGrid grid = generateRunProblems(settings, 437, 2, kEachPageDifferent, random);
    const PrintoutRequest request{.problemType = settings.problemType,
                                  .grid = grid,
                                  .acrossCount = settings.acrossCount,
                                  .downCount = settings.downCount,
                                  .typeOption = settings.typeOption,
                                  .pageCount = 2,
                                  .destination = Destination::Printer,
                                  .runCode = 437};
    KeptPrintout kept;
    RecordingProgress progress;
    WorksheetPrintout printout(request, kept, progress, {});
    // ASSERT_ macros can only be used in a function that returns nothing, so this helper uses
    // EXPECT_: a failed step is recorded and the test goes on with what was kept.
    EXPECT_EQ(printout.writeWorksheetPages(), StepOutcome::Done);
    EXPECT_EQ(printout.writeAnswerPages(), StepOutcome::Done);
    EXPECT_EQ(printout.close(), StepOutcome::Done);
    return kept;
}

// The glyphs an SVG page draws with ink: cairo puts each one in as a use of its outline, a blank
// as an outline of no path.
std::size_t glyphsOf(const std::string& svg) {
    static const std::regex blank(
        R"re(<symbol overflow="visible" id="(glyph[0-9-]+)">\s*<path style="stroke:none;" d=""/>)re");
    // The ids of the blank outlines are gathered first, because a use names only an id and does
    // not tell whether its outline is empty.
    std::vector<std::string> blanks;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), blank);
         it != std::sregex_iterator(); ++it)
        blanks.push_back((*it)[1]);
    static const std::regex use(R"re(<use xlink:href="#(glyph[0-9-]+)")re");
    std::size_t count = 0;
    // Uses are counted, not outlines: a digit drawn five times has one outline but counts five
    // times.
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), use); it != std::sregex_iterator();
         ++it)
        count += std::find(blanks.begin(), blanks.end(), (*it)[1]) == blanks.end() ? 1 : 0;
    return count;
}

// The characters of a PDF page's text layer, blanks aside.
std::size_t charactersOf(const std::vector<PdfWord>& words) {
    // A UTF-8 character is counted by its first byte. Continuation bytes have the top bits 10 and
    // are passed over: the two bytes C3 97 count once, for C3.
    std::size_t count = 0;
    for (const PdfWord& word : words)
        for (const char byte : word.text)
            count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

class PrintoutPreviewTest : public ::testing::TestWithParam<PageDesign> {};

TEST_P(PrintoutPreviewTest, EverySheetOfThePdfIsAnImageOfTheSameGlyphs) {
    TempFolder folder;
    const KeptPrintout kept =
        twoPagesWithAnswers(editedSettings(ProblemType::Subtraction, 0, {10, 99}, {0, 50}, 5, 6));
    const std::vector<std::string> lines = kept.lines();
    const PrintoutContent content{lines, kept.pages()};
    const PdfRendering pdf = renderPrintoutPdf(content, a4Paper(), GetParam(), "sheets");
    ASSERT_TRUE(pdf.ok()) << pdf.failure;
    const auto path = folder.path() / "sheets.pdf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before poppler opens it.
    std::ofstream(path, std::ios::binary) << pdf.bytes;

    const PrintoutPreview preview = printoutPreviewOf(content, a4Paper(), GetParam());
    ASSERT_EQ(preview.failure, errors::kNone) << preview.reason;
    // Both sides need the same number of sheets, since the loop asks the PDF for page sheet + 1 of
    // every preview.
    ASSERT_EQ(static_cast<int>(preview.pages.size()), pdfInfo(path).pages);
    for (std::size_t sheet = 0; sheet < preview.pages.size(); ++sheet) {
        const std::string& svg = preview.pages[sheet];
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        // A4 in points: 210 mm / 25.4 * 72 = 595.275591 and 297 mm / 25.4 * 72 = 841.889764.
        EXPECT_NE(svg.find(R"(width="595.275591pt" height="841.889764pt")"), std::string::npos);
        const std::size_t drawn = charactersOf(pdfWords(path, static_cast<int>(sheet) + 1));
        // Without this floor two sheets that both came out empty would agree at 0 glyphs.
        EXPECT_GT(drawn, 20u);
        EXPECT_EQ(glyphsOf(svg), drawn) << "sheet " << sheet + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, PrintoutPreviewTest,
                         ::testing::Values(PageDesign::Classroom, PageDesign::Printer),
                         [](const ::testing::TestParamInfo<PageDesign>& design) {
                             return design.param == PageDesign::Classroom ? "Classroom" : "Printer";
                         });

TEST(PrintoutPreview, AnEmptyPrintoutHasNoSheets) {
    const PrintoutPreview preview = printoutPreviewOf({}, letterPaper(), PageDesign::Classroom);
    EXPECT_EQ(preview.failure, errors::kNone);
    EXPECT_TRUE(preview.pages.empty());
}

}  // namespace

}  // namespace sumcraft
