#include "pdf_module/classroom_pdf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "output/classroom_layout.h"
#include "pdf_module/pdf_stream.h"

namespace sumcraft {

namespace {

struct Shade {
    double red, green, blue;
};

// Ink, Answer, Quiet: black problems, the answers of a key in a dark grey that stays dark on a
// black-and-white printer (and bold), the problems' numbers and the foot in a lighter grey.
constexpr std::array<Shade, 3> kShades = {{{0, 0, 0}, {0.3, 0.3, 0.3}, {0.45, 0.45, 0.45}}};

using FontOptions = std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)>;

void setShade(cairo_t* cairo, Tone tone) {
    const Shade& shade = kShades[static_cast<std::size_t>(tone)];
    cairo_set_source_rgb(cairo, shade.red, shade.green, shade.blue);
}

// Glyphs stand at their unhinted advances, as the layout measured them.
void setUnhinted(cairo_t* cairo) {
    FontOptions options(cairo_font_options_create(), &cairo_font_options_destroy);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cairo, options.get());
}

// The texts of one weight, size and tone, drawn in one go: a page holds hundreds of numbers,
// and one run of glyphs per style keeps the PDF small and quick to make.
struct TextRun {
    TypeWeight weight;
    double size;
    Tone tone;
    std::vector<cairo_glyph_t> glyphs;
    std::string utf8;
    std::vector<cairo_text_cluster_t> clusters;
};

void addToRun(TextRun& run, const SheetText& text, const ClassroomFont& font) {
    double x = text.x;
    for (const char32_t point : codePointsOf(text.text)) {
        const std::size_t before = run.utf8.size();
        cp437::appendUtf8(run.utf8, point);
        run.glyphs.push_back({font.glyphOf(point, text.weight), x, text.baseline});
        run.clusters.push_back({static_cast<int>(run.utf8.size() - before), 1});
        x += font.extentOf(point, text.weight).advance * text.size;
    }
}

void drawTexts(cairo_t* cairo, const ClassroomSheet& sheet, const ClassroomFont& font) {
    std::vector<TextRun> runs;
    for (const SheetText& text : sheet.texts) {
        auto run = std::find_if(runs.begin(), runs.end(), [&](const TextRun& known) {
            return known.weight == text.weight && known.size == text.size &&
                   known.tone == text.tone;
        });
        if (run == runs.end())
            run = runs.insert(runs.end(), TextRun{text.weight, text.size, text.tone, {}, {}, {}});
        addToRun(*run, text, font);
    }
    for (const TextRun& run : runs) {
        cairo_set_font_face(cairo, font.face(run.weight));
        cairo_set_font_size(cairo, run.size);
        setShade(cairo, run.tone);
        cairo_show_text_glyphs(cairo, run.utf8.data(), static_cast<int>(run.utf8.size()),
                               run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                               run.clusters.data(), static_cast<int>(run.clusters.size()),
                               cairo_text_cluster_flags_t{});
    }
}

// The rules of each tone filled as one path.
void drawRules(cairo_t* cairo, const ClassroomSheet& sheet) {
    for (const Tone tone : {Tone::Ink, Tone::Answer, Tone::Quiet}) {
        bool any = false;
        for (const SheetRule& rule : sheet.rules) {
            if (rule.tone != tone)
                continue;
            cairo_rectangle(cairo, rule.left, rule.y - rule.thickness / 2, rule.right - rule.left,
                            rule.thickness);
            any = true;
        }
        if (any) {
            setShade(cairo, tone);
            cairo_fill(cairo);
        }
    }
}

// A point's place to a tenth of a point, a twentieth at most from where the layout put it: the
// PDF writes shorter numbers, and a page of brackets is nearly half its content.
double snapped(double points) {
    return std::round(points * 10) / 10;
}

// Each bracket's bar from its right end to the curve's top, then the curve down, bulging right
// like a closing parenthesis, so that the two meet without a seam; the page's brackets (all of
// one thickness) as one stroke.
void drawBrackets(cairo_t* cairo, const ClassroomSheet& sheet) {
    if (sheet.brackets.empty())
        return;
    setShade(cairo, Tone::Ink);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cairo, sheet.brackets.front().thickness);
    for (const SheetBracket& bracket : sheet.brackets) {
        const double x = snapped(bracket.curveX);
        const double y = snapped(bracket.barY);
        const double bottom = snapped(bracket.bottom);
        const double bulge = snapped(x + bracket.bulge);
        cairo_move_to(cairo, snapped(bracket.barRight), y);
        cairo_line_to(cairo, x, y);
        cairo_curve_to(cairo, bulge, snapped(y + 0.3 * (bottom - y)), bulge,
                       snapped(y + 0.75 * (bottom - y)), x, bottom);
    }
    cairo_stroke(cairo);
}

}  // namespace

void drawClassroomPages(std::span<const WorksheetPage> pages, const PaperSize& paper,
                        const ClassroomFont& font, double smallestNumeral, PageSink& sink) {
    for (const WorksheetPage& page : pages) {
        const ClassroomSheet sheet = layoutClassroomPage(page, paper, font, smallestNumeral);
        cairo_t* cairo = sink.beginPage();
        setUnhinted(cairo);
        drawRules(cairo, sheet);
        drawBrackets(cairo, sheet);
        drawTexts(cairo, sheet, font);
        sink.endPage();
    }
}

PdfRendering renderClassroomPdf(std::span<const WorksheetPage> pages, const PaperSize& paper,
                                const ClassroomFont& font, double smallestNumeral,
                                std::string_view title) {
    PdfRendering rendering;
    if (!font.usable()) {
        rendering.failure = font.failure();
        return rendering;
    }
    if (pages.empty())
        return rendering;
    PdfStream pdf(paper, title);
    drawClassroomPages(pages, paper, font, smallestNumeral, pdf);
    return pdf.finish(static_cast<int>(pages.size()));
}

}  // namespace sumcraft
