#include "output/classroom_pdf.h"

#include <array>
#include <memory>

#include "output/classroom_layout.h"
#include "output/pdf_stream.h"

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

void drawTexts(cairo_t* cairo, const ClassroomSheet& sheet, const ClassroomFont& font) {
    for (const SheetText& text : sheet.texts) {
        cairo_set_font_face(cairo, font.face(text.weight));
        cairo_set_font_size(cairo, text.size);
        setShade(cairo, text.tone);
        cairo_move_to(cairo, text.x, text.baseline);
        cairo_show_text(cairo, text.text.c_str());
    }
}

void drawRules(cairo_t* cairo, const ClassroomSheet& sheet) {
    for (const SheetRule& rule : sheet.rules) {
        setShade(cairo, rule.tone);
        cairo_rectangle(cairo, rule.left, rule.y - rule.thickness / 2, rule.right - rule.left,
                        rule.thickness);
        cairo_fill(cairo);
    }
}

// The bar from its right end to the curve's top, then the curve down, bulging right like a
// closing parenthesis: one stroke, so the two meet without a seam.
void drawBrackets(cairo_t* cairo, const ClassroomSheet& sheet) {
    setShade(cairo, Tone::Ink);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (const SheetBracket& bracket : sheet.brackets) {
        const double drop = bracket.bottom - bracket.barY;
        cairo_set_line_width(cairo, bracket.thickness);
        cairo_move_to(cairo, bracket.barRight, bracket.barY);
        cairo_line_to(cairo, bracket.curveX, bracket.barY);
        cairo_curve_to(cairo, bracket.curveX + bracket.bulge, bracket.barY + 0.3 * drop,
                       bracket.curveX + bracket.bulge, bracket.barY + 0.75 * drop, bracket.curveX,
                       bracket.bottom);
        cairo_stroke(cairo);
    }
}

}  // namespace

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
    cairo_t* cairo = pdf.context();
    setUnhinted(cairo);
    for (const WorksheetPage& page : pages) {
        const ClassroomSheet sheet = layoutClassroomPage(page, paper, font, smallestNumeral);
        drawRules(cairo, sheet);
        drawBrackets(cairo, sheet);
        drawTexts(cairo, sheet, font);
        cairo_show_page(cairo);
    }
    return pdf.finish(static_cast<int>(pages.size()));
}
