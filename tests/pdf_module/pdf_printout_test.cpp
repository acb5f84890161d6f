#include "pdf_module/pdf_printout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "output/sheet_frame.h"
#include "support/poppler.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::uint8_t kSolidLine = 196;
constexpr std::uint8_t kOverline = 176;

// A paper and where a page must stand on it: the printable area is the sheet less 0.25 in, the
// 8 x 11 in page centred in it and scaled down to fit.
struct PaperCase {
    PaperSize paper;
    double pdfinfoWidth, pdfinfoHeight;  // as pdfinfo prints the size
    SheetFrame frame;
};

const PaperCase kPapers[] = {
    {a4Paper(), 595.276, 841.89, {0.9709645669, 18.0, 36.4429133858}},
    {letterPaper(), 612, 792, {0.9545454545, 31.0909090909, 18.0}},
};

std::vector<std::string> goldenLines(const std::string& name) {
    std::ifstream in(std::filesystem::path(SUMCRAFT_TEST_DATA_DIR) / "pages" / name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    const std::string all = text.str();
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find("\r\n", start);
        lines.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 2;
    }
    return lines;
}

std::string trimRight(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// What the text layer of a line must hold: rules are drawn, not written, and blanks are blank.
std::string textOf(const std::string& line) {
    std::string text = line;
    for (char& c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code == kSolidLine || code == kOverline || code == 0 || code == 255)
            c = ' ';
    }
    return trimRight(text);
}

// The code-page-437 codes of UTF-8 text, '?' for a glyph the code page lacks; line ends, form
// feeds and tabs stay as they are.
std::string codesOf(const std::string& utf8) {
    std::string codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const auto code = point < U' '
                              ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(point))
                              : cp437::fromUnicode(point);
        codes += code ? static_cast<char>(*code) : '?';
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

// The page's lines rebuilt from where poppler finds each word: every glyph must stand in its
// own cell of the frame for the words to land on the right line and column.
std::vector<std::string> linesFromWords(const std::vector<PdfWord>& words, const SheetFrame& frame,
                                        std::size_t lineCount) {
    std::vector<std::string> lines(lineCount);
    for (const PdfWord& word : words) {
        const double column = (word.xMin - frame.left) / (kCellWidth * frame.scale);
        const double row = (word.yMin - frame.top) / (kLineHeight * frame.scale);
        const long c = std::lround(column);
        const long r = std::lround(row);
        EXPECT_NEAR(column, static_cast<double>(c), 0.01) << word.text;
        if (r < 0 || r >= static_cast<long>(lineCount) || c < 0) {
            ADD_FAILURE() << "word outside the page: " << word.text;
            continue;
        }
        std::string& line = lines[static_cast<std::size_t>(r)];
        const std::string codes = codesOf(word.text);
        if (line.size() < static_cast<std::size_t>(c) + codes.size())
            line.resize(static_cast<std::size_t>(c) + codes.size(), ' ');
        line.replace(static_cast<std::size_t>(c), codes.size(), codes);
    }
    for (std::string& line : lines)
        line = trimRight(line);
    return lines;
}

class PdfPrintoutTest : public ::testing::Test {
  protected:
    std::filesystem::path render(const std::vector<std::string>& lines, const PaperSize& paper,
                                 const std::string& title = "SUM-CRAFT 1 Addition 437") {
        const PdfRendering rendering = renderPdf(lines, paper, font, title);
        EXPECT_TRUE(rendering.ok()) << rendering.failure;
        const auto path = folder.path() / "printout.pdf";
        std::ofstream(path, std::ios::binary) << rendering.bytes;
        return path;
    }

    // Every page read back by poppler holds exactly the printout's text, glyph by glyph in its
    // cell, and the text layer reads in the printout's order.
    void expectPagesHoldTheLines(const std::filesystem::path& pdf,
                                 const std::vector<std::string>& lines, const PaperCase& paper) {
        for (std::size_t first = 0, page = 1; first < lines.size(); first += kPageLines, ++page) {
            const std::size_t count = std::min<std::size_t>(kPageLines, lines.size() - first);
            std::vector<std::string> expected;
            std::string expectedText;
            for (std::size_t i = first; i < first + count; ++i) {
                expected.push_back(textOf(lines[i]));
                expectedText += expected.back() + "\n";
            }
            const int pageNumber = static_cast<int>(page);
            EXPECT_EQ(linesFromWords(pdfWords(pdf, pageNumber), paper.frame, count), expected)
                << "page " << page << " on " << paper.paper.name;
            EXPECT_EQ(wordsOf(codesOf(pdfLayoutText(pdf, pageNumber))), wordsOf(expectedText))
                << "page " << page << " on " << paper.paper.name;
        }
    }

    TempFolder folder;
    PageFont font = PageFont::locate();
};

TEST_F(PdfPrintoutTest, TheFrameCentresTheScaledPageInThePrintableArea) {
    for (const PaperCase& paper : kPapers) {
        const SheetFrame frame = sheetFrameFor(paper.paper);
        EXPECT_NEAR(frame.scale, paper.frame.scale, 1e-9) << paper.paper.name;
        EXPECT_NEAR(frame.left, paper.frame.left, 1e-9) << paper.paper.name;
        EXPECT_NEAR(frame.top, paper.frame.top, 1e-9) << paper.paper.name;
    }
    // A sheet with room to spare takes the page at its own size, centred.
    const SheetFrame roomy = sheetFrameFor({"tabloid", 792, 1224});
    EXPECT_EQ(roomy.scale, 1.0);
    EXPECT_NEAR(roomy.left, (792 - 576) / 2.0, 1e-9);
    EXPECT_NEAR(roomy.top, (1224 - 792) / 2.0, 1e-9);
}

TEST_F(PdfPrintoutTest, GoldenPagesOfBothLayoutsReadBackOnA4AndLetter) {
    ASSERT_TRUE(font.usable()) << font.failure();
    for (const std::string golden : {"column_layout.txt", "division_layout.txt"}) {
        const std::vector<std::string> lines = goldenLines(golden);
        ASSERT_GT(lines.size(), 200u) << golden;
        for (const PaperCase& paper : kPapers) {
            SCOPED_TRACE(golden + " on " + paper.paper.name);
            const auto pdf = render(lines, paper.paper);
            const PdfInfo info = pdfInfo(pdf);
            EXPECT_EQ(info.pages, static_cast<int>((lines.size() + kPageLines - 1) / kPageLines));
            EXPECT_EQ(info.width, paper.pdfinfoWidth);
            EXPECT_EQ(info.height, paper.pdfinfoHeight);
            EXPECT_EQ(info.title, "SUM-CRAFT 1 Addition 437");
            expectPagesHoldTheLines(pdf, lines, paper);
        }
    }
}

TEST_F(PdfPrintoutTest, TheFontIsDejaVuSansMonoEmbedded) {
    const auto pdf = render(goldenLines("division_layout.txt"), a4Paper());
    const std::string fonts = pdfFonts(pdf);
    const std::size_t row = fonts.find("DejaVuSansMono");
    ASSERT_NE(row, std::string::npos) << fonts;
    const std::string line = fonts.substr(row, fonts.find('\n', row) - row);
    // The columns after the type and encoding: embedded, subset, ToUnicode.
    EXPECT_NE(line.find(" yes yes yes "), std::string::npos) << line;
    EXPECT_EQ(fonts.find('\n', row + line.size() + 1), std::string::npos) << "one font only";
}

TEST_F(PdfPrintoutTest, EveryCodeShowsAsItsGlyph) {
    std::vector<std::string> lines;
    std::string line;
    for (int code = 1; code < 256; ++code) {
        if (code == ' ' || code == 255 || code == kSolidLine || code == kOverline)
            continue;
        line += static_cast<char>(code);
        if (line.size() == 80) {
            lines.push_back(line);
            line.clear();
        }
    }
    lines.push_back(line);
    const auto pdf = render(lines, letterPaper());
    EXPECT_EQ(linesFromWords(pdfWords(pdf, 1), kPapers[1].frame, lines.size()), lines);
}

// The pages are cut every 66 lines, as fan-fold paper is; a printout that fills its last page
// exactly has no blank page after it, and an empty one makes no PDF at all.
TEST_F(PdfPrintoutTest, PagesAreCutEvery66Lines) {
    struct Case {
        std::size_t lines;
        int pages;
    };
    for (const Case c : {Case{1, 1}, Case{66, 1}, Case{67, 2}, Case{330 + 5 * 22, 7}}) {
        std::vector<std::string> lines(c.lines);
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i] = "      line " + std::to_string(i + 1);
        const auto pdf = render(lines, a4Paper());
        EXPECT_EQ(pdfInfo(pdf).pages, c.pages) << c.lines;
        const auto lastPage = wordsOf(pdfLayoutText(pdf, c.pages));
        EXPECT_EQ(lastPage.back(), std::to_string(c.lines));
    }
    const PdfRendering empty = renderPdf({}, a4Paper(), font, "nothing");
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.bytes, "");
    EXPECT_EQ(empty.pages, 0);
}

// The dark span of pixel row y between x0 and x1: its first and last dark pixel, -1 when none.
std::pair<int, int> darkSpan(const GrayImage& image, int y, int x0, int x1) {
    int first = -1, last = -1;
    for (int x = x0; x <= x1; ++x) {
        if (image.at(x, y) < 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// Answer lines of the solid style are one continuous rule across the line's cells, where the
// font draws its solid-line glyph; overlines one continuous rule at the top of the cells. Both
// are drawn, so the text layer has none of them.
TEST_F(PdfPrintoutTest, SolidLinesAndOverlinesAreContinuousRules) {
    const std::vector<std::string> lines = goldenLines("column_layout.txt");
    const PaperCase& paper = kPapers[0];
    const auto pdf = render(lines, paper.paper);
    constexpr int kDpi = 288;
    const double pixels = kDpi / 72.0 * paper.frame.scale;  // pixels per page point
    int rulesChecked = 0;
    for (std::size_t first = 0, page = 1; first < lines.size(); first += kPageLines, ++page) {
        const GrayImage image = pdfPageImage(pdf, static_cast<int>(page), kDpi);
        ASSERT_GT(image.width, 0);
        const std::size_t end = std::min(lines.size(), first + kPageLines);
        for (std::size_t i = first; i < end; ++i) {
            const std::string& line = lines[i];
            for (std::size_t c = line.find_first_of("\xC4\xB0"); c != std::string::npos;
                 c = line.find_first_of("\xC4\xB0", c)) {
                const auto code = static_cast<std::uint8_t>(line[c]);
                const std::size_t runEnd =
                    std::min(line.find_first_not_of(line[c], c), line.size());
                const double x0 = paper.frame.left * kDpi / 72.0 + c * kCellWidth * pixels;
                const double x1 = paper.frame.left * kDpi / 72.0 + runEnd * kCellWidth * pixels;
                const double cellTop =
                    paper.frame.top * kDpi / 72.0 + (i - first) * kLineHeight * pixels;
                // The dark rows at the middle of the run.
                const int middle = static_cast<int>((x0 + x1) / 2);
                int top = -1, bottom = -1;
                for (int y = static_cast<int>(cellTop); y < cellTop + kLineHeight * pixels; ++y) {
                    if (image.at(middle, y) < 128) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
                }
                ASSERT_GE(top, 0) << "no rule on line " << i << " column " << c;
                const double topInCell = (top - cellTop) / pixels;
                const double bottomInCell = (bottom + 1 - cellTop) / pixels;
                if (code == kOverline) {
                    EXPECT_LT(topInCell, 0.2) << "line " << i;
                    EXPECT_LT(bottomInCell, 1.5) << "line " << i;
                } else {
                    EXPECT_GT(topInCell, 4.0) << "line " << i;
                    EXPECT_LT(bottomInCell, 8.0) << "line " << i;
                }
                const auto [firstDark, lastDark] = darkSpan(
                    image, (top + bottom) / 2, static_cast<int>(x0) - 3, static_cast<int>(x1) + 3);
                EXPECT_NEAR(firstDark, x0, 1.5) << "line " << i;
                EXPECT_NEAR(lastDark + 1, x1, 1.5) << "line " << i;
                for (int x = firstDark; x <= lastDark; ++x)
                    ASSERT_LT(image.at(x, (top + bottom) / 2), 128)
                        << "gap in the rule of line " << i << " at pixel " << x;
                ++rulesChecked;
                c = runEnd;
            }
        }
    }
    EXPECT_GT(rulesChecked, 100);
    const std::string text = pdfLayoutText(pdf, 3) + pdfLayoutText(pdf, 4);
    EXPECT_EQ(text.find("\u2500"), std::string::npos);
    EXPECT_EQ(text.find("\u2591"), std::string::npos);
}

}  // namespace

}  // namespace sumcraft
