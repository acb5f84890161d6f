#include "output/font_file.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <optional>
#include <utility>

namespace sumcraft {

namespace {

struct KnownFamily {
    std::string_view family;
    std::array<std::string_view, 1> paths;
};

constexpr std::array<KnownFamily, 3> kKnownFamilies = {{
    {"DejaVu Sans Mono", {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"}},
    {"DejaVu Sans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
    {"Andika", {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf"}},
}};

// One face of a font file.
struct FontFile {
    std::string path;
    int index = 0;
};

// What a cairo face read by FreeType holds on to until cairo lets it go.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~FreeTypeFace() {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

const cairo_user_data_key_t kFreeTypeFaceKey{};

// The face in the file; none when FreeType cannot read it, or when its widths vary where
// monospaced is asked for.
FontFacePointer readFontFace(const FontFile& file, FontSpacing spacing) {
    FontFacePointer none(nullptr, &cairo_font_face_destroy);
    auto held = std::make_unique<FreeTypeFace>();
    if (FT_Init_FreeType(&held->library) != 0 ||
        FT_New_Face(held->library, file.path.c_str(), file.index, &held->face) != 0)
        return none;
    if (spacing == FontSpacing::Monospaced && !FT_IS_FIXED_WIDTH(held->face))
        return none;
    FontFacePointer face(cairo_ft_font_face_create_for_ft_face(held->face, 0),
                         &cairo_font_face_destroy);
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS)
        return none;
    // The FreeType face must outlive every use cairo makes of it, which may be after the
    // caller's last reference goes: cairo frees it with the face.
    if (cairo_font_face_set_user_data(face.get(), &kFreeTypeFaceKey, held.get(), [](void* data) {
            delete static_cast<FreeTypeFace*>(data);
        }) != CAIRO_STATUS_SUCCESS)
        return none;
    // The face holds it now and deletes it.
    static_cast<void>(held.release());
    return face;
}

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The font fontconfig offers for the family after its usual substitutions; none when it offers
// no file, or only one whose widths vary where monospaced is asked for.
std::optional<FontFile> matchFontFile(std::string_view family, FontSpacing spacing) {
    Pattern wanted(FcPatternCreate(), &FcPatternDestroy);
    const std::string name(family);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if (spacing == FontSpacing::Monospaced)
        FcPatternAddInteger(wanted.get(), FC_SPACING, FC_MONO);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), &FcPatternDestroy);
    if (!match)
        return std::nullopt;
    // fontconfig always offers some font; only a monospaced one keeps a printout's columns.
    int fontSpacing = FC_PROPORTIONAL;
    if (spacing == FontSpacing::Monospaced &&
        (FcPatternGetInteger(match.get(), FC_SPACING, 0, &fontSpacing) != FcResultMatch ||
         fontSpacing < FC_MONO))
        return std::nullopt;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || path == nullptr)
        return std::nullopt;
    FontFile file{reinterpret_cast<const char*>(path), 0};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    return file;
}

}  // namespace

std::span<const std::string_view> knownFontPaths(std::string_view family) {
    for (const KnownFamily& known : kKnownFamilies)
        if (known.family == family)
            return known.paths;
    return {};
}

FontFace findFontFace(std::string_view family, FontSpacing spacing) {
    return findFontFace(family, spacing, knownFontPaths(family));
}

FontFace findFontFace(std::string_view family, FontSpacing spacing,
                      std::span<const std::string_view> paths) {
    FontFace found;
    for (const std::string_view path : paths) {
        const FontFile file{std::string(path), 0};
        found.face = readFontFace(file, spacing);
        if (found.face) {
            found.file = file.path;
            return found;
        }
    }
    const std::optional<FontFile> match = matchFontFile(family, spacing);
    if (!match)
        return found;
    found.face = readFontFace(*match, spacing);
    if (found.face)
        found.file = match->path;
    else
        found.failure = match->path;
    return found;
}

}  // namespace sumcraft
