#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sumcraft {

// Finding a font through fontconfig and measuring it through cairo, for the fonts printouts are
// set in.

using FontPattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, decltype(&cairo_scaled_font_destroy)>;

// What a printout asks fontconfig for: a family, and the spacing (FC_MONO) or the weight
// (FC_WEIGHT_BOLD) where it matters.
struct FontWanted {
    std::string_view family;
    std::optional<int> spacing;
    std::optional<int> weight;
};

// The font fontconfig offers for the wish, after its usual substitutions (fontconfig always
// offers some font, so the caller checks what it got); null only when fontconfig fails.
FontPattern matchFont(const FontWanted& wanted);
// A text property of a matched font (FC_FILE, FC_FAMILY); empty when it has none.
std::string fontText(FcPattern* pattern, const char* object);
// The face at one unit per em, unhinted, so that its sizes come out in ems.
ScaledFont unitFont(cairo_font_face_t* face);

}  // namespace sumcraft
