/*
 * Cuts the printed lines into pages and draws each on a grid of fixed cells, scaled onto the sheet
 * by its frame. For each page a PageDrawer shows the glyphs line by line while it gathers the
 * rules, which are filled together once the last line is done. The pages go to whatever sink the
 * caller gives; renderPdf supplies a PdfStream and finishes it.
 */
#include "pdf_module/pdf_printout.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "output/sheet_frame.h"
#include "pdf_module/pdf_stream.h"

namespace sumcraft {

namespace {

constexpr std::uint8_t kSolidLine = 196;
constexpr std::uint8_t kOverline = 176;

using FontOptions = std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)>;

// These codes draw nothing but still take up their cell, since drawLine moves on a column for
// them.
bool isBlank(std::uint8_t code) {
    return code == ' ' || code == 0 || code == 255;
}

bool isRule(std::uint8_t code) {
    return code == kSolidLine || code == kOverline;
}

struct Rule {
    double left, top, width, height;
};

// Draws the lines of one page in page units (a cell is 7.2 by 12), reusing its buffers from line
// to line.
class PageDrawer {
  public:
    PageDrawer(cairo_t* cairo, const PageFont& font) : cairo_(cairo), font_(font) {
        const FontMetrics& metrics = font.metrics();
        // The size that makes one advance fill one cell: with the default metrics 7.2 / 0.6 = 12,
        // which puts the baseline at (12 - 12) / 2 + 9.6 = 9.6 below the cell's top.
        fontSize_ = kCellWidth / metrics.advance;
        // The font's ascent and descent are centred on the line, as a printer centres its
        // characters in the line pitch.
        baseline_ = (kLineHeight - (metrics.ascent + metrics.descent) * fontSize_) / 2 +
                    metrics.ascent * fontSize_;
        ruleTop_ = metrics.ruleTop * fontSize_;
        ruleHeight_ = metrics.ruleHeight * fontSize_;
    }

    // Call this before drawLine. Hinting is off so that glyph shapes and widths are not fitted to
    // a pixel grid and keep their proportions when the page is scaled.
    void setFont() {
        cairo_set_font_face(cairo_, font_.face());
        cairo_set_font_size(cairo_, fontSize_);
        FontOptions options(cairo_font_options_create(), &cairo_font_options_destroy);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(cairo_, options.get());
    }

    // Glyphs are shown at the end of each line, but rules pile up in rules_ until drawRules, so
    // only the glyph buffers are cleared here.
    void drawLine(std::string_view line, int row) {
        const double cellTop = row * kLineHeight;
        glyphs_.clear();
        text_.clear();
        clusters_.clear();
        for (std::size_t column = 0; column < line.size();) {
            const auto code = static_cast<std::uint8_t>(line[column]);
            if (isRule(code)) {
                // The run ends at the first different byte, so a solid line next to an overline
                // makes two rules. A run that reaches the line's end gives npos, which min cuts
                // back: four line codes from column 2 of a 6-byte line give 6 - 2 = 4.
                const std::size_t end = line.find_first_not_of(line[column], column);
                const std::size_t length = std::min(end, line.size()) - column;
                addRule(code, column, length, cellTop);
                column += length;
                continue;
            }
            if (!isBlank(code))
                addGlyph(code, column, cellTop + baseline_);
            ++column;
        }
        if (!glyphs_.empty())
            cairo_show_text_glyphs(cairo_, text_.data(), static_cast<int>(text_.size()),
                                   glyphs_.data(), static_cast<int>(glyphs_.size()),
                                   clusters_.data(), static_cast<int>(clusters_.size()),
                                   cairo_text_cluster_flags_t{});
    }

    // Fills the rules of the page's lines.
    void drawRules() {
        for (const Rule& rule : rules_)
            cairo_rectangle(cairo_, rule.left, rule.top, rule.width, rule.height);
        cairo_fill(cairo_);
        rules_.clear();
    }

  private:
    // Each glyph is placed from its column, so no rounding adds up along the line. Its cluster
    // ties it to its UTF-8 bytes: {2, 1} for a two-byte character.
    void addGlyph(std::uint8_t code, std::size_t column, double baseline) {
        const std::string utf8 = utf8Of(code);
        glyphs_.push_back(
            {font_.glyphOf(code), static_cast<double>(column) * kCellWidth, baseline});
        text_ += utf8;
        clusters_.push_back({static_cast<int>(utf8.size()), 1});
    }

    // A solid line stands where the font draws its glyph; an overline at the top of the cell.
    void addRule(std::uint8_t code, std::size_t column, std::size_t length, double cellTop) {
        // With the default metrics a solid line's top lies 9.6 - 4.2 = 5.4 below the cell's top.
        const double top = code == kSolidLine ? cellTop + baseline_ + ruleTop_ : cellTop;
        rules_.push_back({static_cast<double>(column) * kCellWidth, top,
                          static_cast<double>(length) * kCellWidth, ruleHeight_});
    }

    cairo_t* cairo_;
    const PageFont& font_;
    double fontSize_ = 12;
    double baseline_ = 9;
    double ruleTop_ = -4;
    double ruleHeight_ = 1;
    std::vector<cairo_glyph_t> glyphs_;
    std::string text_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::vector<Rule> rules_;
};

}  // namespace

int drawPrinterPages(std::span<const std::string> lines, const PaperSize& paper,
                     const PageFont& font, PageSink& sink) {
    const SheetFrame frame = sheetFrameFor(paper);
    int pages = 0;
    // The last page may be short: 67 lines make two pages, the second with one line.
    for (std::size_t first = 0; first < lines.size(); first += kPageLines) {
        cairo_t* cairo = sink.beginPage();
        // The drawer is made afresh for each page because a sink may hand out a new context every
        // time.
        PageDrawer drawer(cairo, font);
        drawer.setFont();
        // A sink may also return the same context for every page, so the shift and scale must be
        // undone or they would add up from page to page.
        cairo_save(cairo);
        cairo_translate(cairo, frame.left, frame.top);
        cairo_scale(cairo, frame.scale, frame.scale);
        const std::size_t end = std::min(lines.size(), first + kPageLines);
        for (std::size_t line = first; line < end; ++line)
            drawer.drawLine(lines[line], static_cast<int>(line - first));
        drawer.drawRules();
        cairo_restore(cairo);
        sink.endPage();
        ++pages;
    }
    return pages;
}

double printerNumeralSize(const PaperSize& paper, const PageFont& font) {
    return sheetFrameFor(paper).scale * kCellWidth / font.metrics().advance;
}

PdfRendering renderPdf(std::span<const std::string> lines, const PaperSize& paper,
                       const PageFont& font, std::string_view title) {
    PdfRendering rendering;
    // Tested before the empty case, so an unusable font is reported even when there is nothing to
    // print.
    if (!font.usable()) {
        rendering.failure = font.failure();
        return rendering;
    }
    if (lines.empty())
        return rendering;
    PdfStream pdf(paper, title);
    const int pages = drawPrinterPages(lines, paper, font, pdf);
    return pdf.finish(pages);
}

}  // namespace sumcraft
