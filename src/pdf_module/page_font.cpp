/*
 * Finds the monospaced font and takes from it, once, what drawing needs: the glyph index of each
 * of the 256 codes and the metrics. locate() returns either a font that holds a cairo face, or one
 * with a null face and the reason in failure_, so a caller tests usable() first. Moving hands over
 * the one face reference.
 */
#include "pdf_module/page_font.h"

#include <string_view>
#include <utility>

#include "base/cp437.h"
#include "pdf_module/font_file.h"

namespace sumcraft {

namespace {

constexpr std::string_view kFamily = "DejaVu Sans Mono";
constexpr std::uint8_t kSolidLine = 196;

// Lets cairo map the code's UTF-8 text to glyphs and takes the index only when exactly one comes
// back; a failed call or another count gives 0.
unsigned long glyphIndex(cairo_scaled_font_t* font, std::uint8_t code) {
    const std::string text = utf8Of(code);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
        index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    return index;
}

// An advance or line height that is not positive leaves the default standing; the advance must
// stay above zero because the font size is found by dividing by it.
FontMetrics measure(cairo_scaled_font_t* font, unsigned long solidLineGlyph) {
    FontMetrics metrics;
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);
    metrics.ascent = extents.ascent;
    metrics.descent = extents.descent;
    cairo_glyph_t zero{0, 0, 0};
    zero.index = glyphIndex(font, '0');
    cairo_text_extents_t glyph;
    cairo_scaled_font_glyph_extents(font, &zero, 1, &glyph);
    if (glyph.x_advance > 0)
        metrics.advance = glyph.x_advance;
    if (solidLineGlyph != 0) {
        cairo_glyph_t line{solidLineGlyph, 0, 0};
        cairo_scaled_font_glyph_extents(font, &line, 1, &glyph);
        if (glyph.height > 0) {
            metrics.ruleTop = glyph.y_bearing;
            metrics.ruleHeight = glyph.height;
        }
    }
    return metrics;
}

}  // namespace

std::string utf8Of(std::uint8_t code) {
    return cp437::toUtf8(std::string(1, static_cast<char>(code)));
}

PageFont PageFont::locate() {
    PageFont font;
    FontFace found = findFontFace({kFamily, FontSpacing::Monospaced});
    if (!found.face) {
        font.failure_ = found.failure.empty() ? "no monospaced font: install fonts-dejavu-core"
                                              : "the font " + found.failure + " cannot be read";
        return font;
    }
    font.file_ = found.file;
    const ScaledFont unit = unitFont(found.face.get());
    if (cairo_scaled_font_status(unit.get()) != CAIRO_STATUS_SUCCESS) {
        font.failure_ = "the font " + font.file_ + " cannot be read";
        return font;
    }
    // The early returns above leave the reference with found.face; from here on it has to reach
    // the PageFont.
    cairo_font_face_t* face = found.face.release();
    for (int code = 0; code < 256; ++code)
        font.glyphs_[code] = glyphIndex(unit.get(), static_cast<std::uint8_t>(code));
    font.metrics_ = measure(unit.get(), font.glyphs_[kSolidLine]);
    font.face_ = face;
    return font;
}

// The source is left with a null face, so its destructor does not drop the reference that moved
// here.
PageFont::PageFont(PageFont&& other) noexcept
    : face_(std::exchange(other.face_, nullptr)),
      file_(std::move(other.file_)),
      failure_(std::move(other.failure_)),
      glyphs_(other.glyphs_),
      metrics_(other.metrics_) {}

PageFont& PageFont::operator=(PageFont&& other) noexcept {
    // Without this test a self-move would destroy the face and then store the same pointer again.
    if (this != &other) {
        if (face_ != nullptr)
            cairo_font_face_destroy(face_);
        face_ = std::exchange(other.face_, nullptr);
        file_ = std::move(other.file_);
        failure_ = std::move(other.failure_);
        glyphs_ = other.glyphs_;
        metrics_ = other.metrics_;
    }
    return *this;
}

PageFont::~PageFont() {
    if (face_ != nullptr)
        cairo_font_face_destroy(face_);
}

}  // namespace sumcraft
