/*
 * Builds a fontconfig query and returns its match, copies a text property out of a match, and
 * makes an unhinted cairo font for measuring. Patterns and fonts are returned in owning pointers.
 */
#include "output/font_lookup.h"

namespace sumcraft {

FontPattern matchFont(const FontWanted& wanted) {
    FontPattern pattern(FcPatternCreate(), &FcPatternDestroy);
    // The family is a view that need not end in a null, so a temporary string supplies the C
    // string for this call.
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(wanted.family).c_str()));
    if (wanted.spacing)
        FcPatternAddInteger(pattern.get(), FC_SPACING, *wanted.spacing);
    if (wanted.weight)
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, *wanted.weight);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return FontPattern(FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
}

std::string fontText(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    // fontconfig's string belongs to the pattern; the copy outlives it.
    return reinterpret_cast<const char*>(value);
}

ScaledFont unitFont(cairo_font_face_t* face) {
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    using FontOptions =
        std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)>;
    FontOptions options(cairo_font_options_create(), &cairo_font_options_destroy);
    // Hinting would round metrics to whole units, useless at one unit per em.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    return ScaledFont(cairo_scaled_font_create(face, &identity, &identity, options.get()),
                      &cairo_scaled_font_destroy);
}

}  // namespace sumcraft
