#pragma once

#include <array>
#include <cstdint>
#include <string>
// cairo's font face, declared as cairo declares it, so that the users of this header do not
// need cairo's.
using cairo_font_face_t = struct _cairo_font_face;  // NOLINT(bugprone-reserved-identifier)

namespace sumcraft {

// The sizes of the page font that place its glyphs in a cell, in ems.
struct FontMetrics {
    double advance = 0.6;      // the one advance width of the monospaced font
    double ascent = 0.8;       // above the baseline
    double descent = 0.2;      // below the baseline
    double ruleTop = -0.35;    // the solid line glyph's ink: its top, from the baseline (up < 0)
    double ruleHeight = 0.08;  // and its thickness
};

// The monospaced font printouts are set in: found at the path its Debian package installs it at,
// or through fontconfig (pdf_module/font_file.h), drawn through cairo, and embedded in the PDF by
// cairo. Move-only; it holds a reference to the cairo face.
class PageFont {
  public:
    // DejaVu Sans Mono, or the monospaced font fontconfig offers in its place; when there is
    // none, the font is not usable and failure() says so.
    static PageFont locate();

    PageFont(PageFont&& other) noexcept;
    PageFont& operator=(PageFont&& other) noexcept;
    PageFont(const PageFont&) = delete;
    PageFont& operator=(const PageFont&) = delete;
    ~PageFont();

    // True when pages can be set in the font.
    bool usable() const { return face_ != nullptr; }
    // Why the font cannot be used; empty when it can.
    const std::string& failure() const { return failure_; }
    // The font file it was read from.
    const std::string& file() const { return file_; }
    // The cairo face; null when the font is not usable.
    cairo_font_face_t* face() const { return face_; }
    // The font's glyph index for a code-page-437 code.
    unsigned long glyphOf(std::uint8_t code) const { return glyphs_[code]; }
    // The sizes that place the glyphs.
    const FontMetrics& metrics() const { return metrics_; }

  private:
    PageFont() = default;

    cairo_font_face_t* face_ = nullptr;
    std::string file_;
    std::string failure_;
    std::array<unsigned long, 256> glyphs_{};
    FontMetrics metrics_;
};

// A code's glyph as UTF-8 text (code 0 as a blank), as the PDF's text layer records it.
std::string utf8Of(std::uint8_t code);

}  // namespace sumcraft
