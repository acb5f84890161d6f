#include "pdf_module/font_file.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <optional>
#include <utility>

namespace sumcraft {

namespace {

struct KnownFace {
    std::string_view family;
    FontWeight weight;
    std::array<std::string_view, 1> paths;
};

constexpr std::array<KnownFace, 5> kKnownFaces = {{
    {"DejaVu Sans Mono",
     FontWeight::Regular,
     {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"}},
    {"DejaVu Sans", FontWeight::Regular, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
    {"DejaVu Sans", FontWeight::Bold, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    {"Andika", FontWeight::Regular, {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf"}},
    {"Andika", FontWeight::Bold, {"/usr/share/fonts/truetype/andika/Andika-Bold.ttf"}},
}};

// One face of a font file.
struct FontFile {
    std::string path;
    int index = 0;
    bool embolden = false;  // a regular face where bold was asked: cairo draws it bold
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
    if (file.embolden)
        cairo_ft_font_face_set_synthesize(face.get(), CAIRO_FT_SYNTHESIZE_BOLD);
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

// A text property of a matched font (FC_FILE, FC_FAMILY); empty when it has none.
std::string fontText(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    return reinterpret_cast<const char*>(value);
}

// The font fontconfig offers for the wish after its usual substitutions; none when it offers no
// file, only one whose widths vary where monospaced is asked for, or one of another family where
// only the family will do.
std::optional<FontFile> matchFontFile(const FontWanted& wanted) {
    Pattern pattern(FcPatternCreate(), &FcPatternDestroy);
    const std::string name(wanted.family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if (wanted.spacing == FontSpacing::Monospaced)
        FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        wanted.weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    if (!match)
        return std::nullopt;
    // fontconfig always offers some font; only a monospaced one keeps a printout's columns.
    int fontSpacing = FC_PROPORTIONAL;
    if (wanted.spacing == FontSpacing::Monospaced &&
        (FcPatternGetInteger(match.get(), FC_SPACING, 0, &fontSpacing) != FcResultMatch ||
         fontSpacing < FC_MONO))
        return std::nullopt;
    if (wanted.familyOnly && fontText(match.get(), FC_FAMILY) != wanted.family)
        return std::nullopt;
    FontFile file{fontText(match.get(), FC_FILE), 0};
    if (file.path.empty())
        return std::nullopt;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
        file.embolden = embolden != FcFalse;
    return file;
}

}  // namespace

std::span<const std::string_view> knownFontPaths(std::string_view family, FontWeight weight) {
    for (const KnownFace& known : kKnownFaces)
        if (known.family == family && known.weight == weight)
            return known.paths;
    return {};
}

FontFace findFontFace(const FontWanted& wanted) {
    return findFontFace(wanted, knownFontPaths(wanted.family, wanted.weight));
}

FontFace findFontFace(const FontWanted& wanted, std::span<const std::string_view> paths) {
    FontFace found;
    for (const std::string_view path : paths) {
        const FontFile file{std::string(path), 0};
        found.face = readFontFace(file, wanted.spacing);
        if (found.face) {
            found.file = file.path;
            return found;
        }
    }
    const std::optional<FontFile> match = matchFontFile(wanted);
    if (!match)
        return found;
    found.face = readFontFace(*match, wanted.spacing);
    if (found.face)
        found.file = match->path;
    else
        found.failure = match->path;
    return found;
}

ScaledFont unitFont(cairo_font_face_t* face) {
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    using FontOptions =
        std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)>;
    const FontOptions options(cairo_font_options_create(), &cairo_font_options_destroy);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    return ScaledFont(cairo_scaled_font_create(face, &identity, &identity, options.get()),
                      &cairo_scaled_font_destroy);
}

}  // namespace sumcraft
