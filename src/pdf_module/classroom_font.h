#pragma once

#include <cairo.h>

#include <array>
#include <string>
#include <unordered_map>

#include "output/classroom_layout.h"

namespace sumcraft {

// The type classroom pages are set in, read from the paths its Debian package installs it at or
// found through fontconfig (pdf_module/font_file.h), drawn through cairo and embedded in the PDF
// by cairo: Andika, made for beginning readers (a 1, a 4 and a 7 that cannot be taken for one
// another, digits of one width), in its regular and bold weights; DejaVu Sans, whose digits are
// of one width too, where Andika is not installed. Move-only; it holds the cairo faces.
class ClassroomFont final : public TypeMeasure {
  public:
    // Andika, else DejaVu Sans, each from its known paths or as fontconfig finds it; when
    // neither is there, the font is not usable and failure() says so.
    static ClassroomFont locate();

    ClassroomFont(ClassroomFont&& other) noexcept;
    ClassroomFont& operator=(ClassroomFont&& other) noexcept;
    ClassroomFont(const ClassroomFont&) = delete;
    ClassroomFont& operator=(const ClassroomFont&) = delete;
    ~ClassroomFont() override;

    // True when pages can be set in the font.
    bool usable() const { return faces_[0] != nullptr && faces_[1] != nullptr; }
    // Why the font cannot be used; empty when it can.
    const std::string& failure() const { return failure_; }
    // The family found: "Andika" or "DejaVu Sans".
    const std::string& family() const { return family_; }
    // The cairo face of a weight; null when the font is not usable.
    cairo_font_face_t* face(TypeWeight weight) const { return faces_[indexOf(weight)]; }
    // The glyph's advance and ink in ems, measured once and remembered.
    GlyphExtent extentOf(char32_t codePoint, TypeWeight weight) const override;
    // The font's glyph index for a code point (0, its missing glyph, when it has none), looked up
    // once and remembered.
    unsigned long glyphOf(char32_t codePoint, TypeWeight weight) const;

  private:
    ClassroomFont() = default;
    static std::size_t indexOf(TypeWeight weight) { return weight == TypeWeight::Bold ? 1 : 0; }
    void release();

    std::array<cairo_font_face_t*, 2> faces_{};
    std::array<cairo_scaled_font_t*, 2> unitFonts_{};
    std::string family_;
    std::string failure_;
    mutable std::array<std::unordered_map<char32_t, GlyphExtent>, 2> extents_;
    mutable std::array<std::unordered_map<char32_t, unsigned long>, 2> glyphs_;
};

}  // namespace sumcraft
