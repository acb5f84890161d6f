#include "output/font_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::string_view kMono = "DejaVu Sans Mono";

// fonts-dejavu-core, which the program depends on, installs both.
std::string knownPath(std::string_view family) {
    const auto paths = knownFontPaths(family);
    return paths.empty() ? std::string() : std::string(paths.front());
}

TEST(FontFile, TheKnownPathIsReadBeforeFontconfigIsAsked) {
    const std::string mono = knownPath(kMono);
    ASSERT_TRUE(std::filesystem::exists(mono)) << mono;
    const FontFace found = findFontFace(kMono, FontSpacing::Monospaced);
    ASSERT_TRUE(found.face) << found.failure;
    EXPECT_EQ(found.file, mono);
    EXPECT_EQ(cairo_font_face_status(found.face.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(knownFontPaths("Comic Sans MS").empty());

    // A copy that fontconfig knows nothing of is the one read.
    const TempFolder folder;
    const std::filesystem::path copy = folder.path() / "copy.ttf";
    std::filesystem::copy_file(mono, copy);
    const std::array<std::string_view, 1> paths = {copy.native()};
    EXPECT_EQ(findFontFace(kMono, FontSpacing::Monospaced, paths).file, copy.native());
}

// A known path that is missing, not a font, or a font of varying widths where the columns need
// one: the next path, then the font fontconfig finds.
TEST(FontFile, AKnownPathThatDoesNotServeGivesWayToTheNextAndThenToFontconfig) {
    const TempFolder folder;
    folder.writeFile("broken.ttf", "not a font at all");
    const std::string missing = (folder.path() / "missing.ttf").string();
    const std::string broken = (folder.path() / "broken.ttf").string();
    const std::string proportional = knownPath("DejaVu Sans");
    const std::string mono = knownPath(kMono);
    ASSERT_TRUE(std::filesystem::exists(proportional)) << proportional;

    const std::array<std::string_view, 3> thenMono = {missing, broken, mono};
    EXPECT_EQ(findFontFace(kMono, FontSpacing::Monospaced, thenMono).file, mono);

    const std::array<std::string_view, 3> none = {missing, broken, proportional};
    const FontFace fromFontconfig = findFontFace(kMono, FontSpacing::Monospaced, none);
    ASSERT_TRUE(fromFontconfig.face) << fromFontconfig.failure;
    EXPECT_NE(fromFontconfig.file, proportional) << "its widths vary";
    EXPECT_NE(fromFontconfig.file, broken);
    EXPECT_FALSE(fromFontconfig.file.empty());

    // Where any spacing serves, the proportional font is taken as found.
    EXPECT_EQ(findFontFace("DejaVu Sans", FontSpacing::Any, none).file, proportional);
}

}  // namespace

}  // namespace sumcraft
