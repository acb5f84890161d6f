/*
 * Picks the first family whose regular and bold faces both load, then measures characters and
 * finds their glyphs through cairo fonts scaled to one unit per em. The faces, the scaled fonts
 * and the two caches share one index per weight. The object owns its cairo references as raw
 * pointers, which release() gives back and a move hands on. Measuring and glyph lookup need a
 * usable font.
 */
#include "pdf_module/classroom_font.h"

#include <string_view>
#include <utility>

#include "base/cp437.h"
#include "pdf_module/font_file.h"

namespace sumcraft {

namespace {

// The families in the order they are wanted; the second is a dependency of the program.
constexpr std::array<std::string_view, 2> kFamilies = {"Andika", "DejaVu Sans"};
// The order must match indexOf (regular 0, bold 1), because locate() stores each face at its
// position here.
constexpr std::array<FontWeight, 2> kWeights = {FontWeight::Regular, FontWeight::Bold};

}  // namespace

ClassroomFont ClassroomFont::locate() {
    ClassroomFont font;
    for (const std::string_view family : kFamilies) {
        bool readable = true;
        for (std::size_t weight = 0; weight < kWeights.size() && readable; ++weight) {
            FontFace found = findFontFace({family, FontSpacing::Any, kWeights[weight], true});
            if (!found.face) {
                readable = false;
                continue;
            }
            ScaledFont unit = unitFont(found.face.get());
            readable = cairo_scaled_font_status(unit.get()) == CAIRO_STATUS_SUCCESS;
            // Stored even when the scaled font is in error, so that the release() below frees
            // both.
            font.faces_[weight] = found.face.release();
            font.unitFonts_[weight] = unit.release();
        }
        if (readable) {
            font.family_ = std::string(family);
            return font;
        }
        // Drops a regular face whose bold is missing, so that weights of two families never mix.
        // After the last family the null faces make usable() false.
        font.release();
    }
    font.failure_ = "no font for classroom pages: install fonts-sil-andika or fonts-dejavu-core";
    return font;
}

GlyphExtent ClassroomFont::extentOf(char32_t codePoint, TypeWeight weight) const {
    auto& known = extents_[indexOf(weight)];
    if (const auto found = known.find(codePoint); found != known.end())
        return found->second;
    std::string text;
    cp437::appendUtf8(text, codePoint);
    cairo_text_extents_t ink;
    cairo_scaled_font_text_extents(unitFonts_[indexOf(weight)], text.c_str(), &ink);
    // In cairo y grows downwards, so ink above the baseline has a negative bearing. A bearing of
    // -0.7 with a height of 0.9 gives 0.7 above the baseline and 0.2 below.
    const GlyphExtent extent{ink.x_advance, -ink.y_bearing, ink.height + ink.y_bearing};
    known.emplace(codePoint, extent);
    return extent;
}

unsigned long ClassroomFont::glyphOf(char32_t codePoint, TypeWeight weight) const {
    auto& known = glyphs_[indexOf(weight)];
    if (const auto found = known.find(codePoint); found != known.end())
        return found->second;
    std::string text;
    cp437::appendUtf8(text, codePoint);
    // A null array makes cairo allocate the glyphs, which is why they are freed below on every
    // path.
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(unitFonts_[indexOf(weight)], 0, 0, text.data(),
                                         static_cast<int>(text.size()), &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
        index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    // A 0 is remembered too, so a character without a single glyph of its own is looked up only
    // once.
    known.emplace(codePoint, index);
    return index;
}

// Emptying the source's arrays keeps its destructor from giving back the same references a second
// time.
ClassroomFont::ClassroomFont(ClassroomFont&& other) noexcept
    : faces_(std::exchange(other.faces_, {})),
      unitFonts_(std::exchange(other.unitFonts_, {})),
      family_(std::move(other.family_)),
      failure_(std::move(other.failure_)),
      extents_(std::move(other.extents_)),
      glyphs_(std::move(other.glyphs_)) {}

ClassroomFont& ClassroomFont::operator=(ClassroomFont&& other) noexcept {
    // Without this test a self-move would release the very faces it is about to keep.
    if (this != &other) {
        release();
        faces_ = std::exchange(other.faces_, {});
        unitFonts_ = std::exchange(other.unitFonts_, {});
        family_ = std::move(other.family_);
        failure_ = std::move(other.failure_);
        // The caches move with the faces, since extents and glyph indexes hold only for the font
        // they came from.
        extents_ = std::move(other.extents_);
        glyphs_ = std::move(other.glyphs_);
    }
    return *this;
}

ClassroomFont::~ClassroomFont() {
    release();
}

void ClassroomFont::release() {
    for (std::size_t weight = 0; weight < faces_.size(); ++weight) {
        if (unitFonts_[weight] != nullptr)
            cairo_scaled_font_destroy(unitFonts_[weight]);
        if (faces_[weight] != nullptr)
            cairo_font_face_destroy(faces_[weight]);
        // Nulling the slots lets release() run again, as it does when locate() has rejected a
        // family and the object is later destroyed.
        unitFonts_[weight] = nullptr;
        faces_[weight] = nullptr;
    }
}

}  // namespace sumcraft
