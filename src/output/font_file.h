#pragma once

#include <cairo.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace sumcraft {

// A font family's regular face for the PDF pages, found without fontconfig where that can be:
// fontconfig's first lookup in a process reads every font folder and cache (over a hundred files,
// a few milliseconds), while a font that Debian packages stands at a path of its own. The face is
// read by FreeType, which cairo draws it through and embeds it from.

// What a font must keep for the printout it sets.
enum class FontSpacing {
    Any,
    Monospaced,  // every character the same width, so that columns stay in line
};

using FontFacePointer = std::unique_ptr<cairo_font_face_t, decltype(&cairo_font_face_destroy)>;

// A family's face, or why there is none.
struct FontFace {
    FontFacePointer face{nullptr, &cairo_font_face_destroy};
    std::string file;     // the font file it was read from
    std::string failure;  // when there is no face: the file found that could not be read, or
                          // empty when no file was found
};

// The paths Debian's packages install a family's regular face at, best first (fonts-dejavu-core
// for DejaVu Sans Mono and DejaVu Sans, fonts-sil-andika for Andika); none for another family.
std::span<const std::string_view> knownFontPaths(std::string_view family);

// The family's face from its known paths, else from the file fontconfig offers for it.
FontFace findFontFace(std::string_view family, FontSpacing spacing);
// The same with other paths to try first.
FontFace findFontFace(std::string_view family, FontSpacing spacing,
                      std::span<const std::string_view> paths);

}  // namespace sumcraft
