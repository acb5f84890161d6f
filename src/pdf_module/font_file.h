#pragma once

#include <cairo.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace sumcraft {

// The faces of the fonts PDF pages are set in, found without fontconfig where that can be:
// fontconfig's first lookup in a process reads every font folder and cache (over a hundred files,
// a few milliseconds), while a font that Debian packages stands at a path of its own. The face is
// read by FreeType, which cairo draws it through and embeds it from.

// What a font must keep for the printout it sets.
enum class FontSpacing {
    Any,
    Monospaced,  // every character the same width, so that columns stay in line
};

enum class FontWeight { Regular, Bold };

// A face as a printout asks for it.
struct FontWanted {
    std::string_view family;
    FontSpacing spacing = FontSpacing::Any;
    FontWeight weight = FontWeight::Regular;
    // Only the family itself will do: fontconfig offers some font for any family, and a design
    // that has a second family of its own tries that one rather than take a stand-in.
    bool familyOnly = false;
};

using FontFacePointer = std::unique_ptr<cairo_font_face_t, decltype(&cairo_font_face_destroy)>;
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, decltype(&cairo_scaled_font_destroy)>;

// A face, or why there is none.
struct FontFace {
    FontFacePointer face{nullptr, &cairo_font_face_destroy};
    std::string file;     // the font file it was read from
    std::string failure;  // when there is no face: the file found that could not be read, or
                          // empty when no file was found
};

// The paths Debian's packages install a family's face of that weight at, best first
// (fonts-dejavu-core for DejaVu Sans Mono and DejaVu Sans, fonts-sil-andika for Andika); none for
// another family or weight.
std::span<const std::string_view> knownFontPaths(std::string_view family,
                                                 FontWeight weight = FontWeight::Regular);

// The face from the family's known paths, else from the file fontconfig offers for it.
FontFace findFontFace(const FontWanted& wanted);
// The same with other paths to try first.
FontFace findFontFace(const FontWanted& wanted, std::span<const std::string_view> paths);

// The face at one unit per em, unhinted, so that its sizes come out in ems.
ScaledFont unitFont(cairo_font_face_t* face);

}  // namespace sumcraft
