#include "pdf_module/font_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::string_view kMono = "DejaVu Sans Mono";

constexpr FontWanted kMonoWanted{kMono, FontSpacing::Monospaced};

// fonts-dejavu-core and fonts-sil-andika, which the program depends on, install them all.
std::string knownPath(std::string_view family, FontWeight weight = FontWeight::Regular) {
    const auto paths = knownFontPaths(family, weight);
    return paths.empty() ? std::string() : std::string(paths.front());
}

TEST(FontFile, TheKnownPathIsReadBeforeFontconfigIsAsked) {
    const std::string mono = knownPath(kMono);
    ASSERT_TRUE(std::filesystem::exists(mono)) << mono;
    const FontFace found = findFontFace(kMonoWanted);
    ASSERT_TRUE(found.face) << found.failure;
    EXPECT_EQ(found.file, mono);
    EXPECT_EQ(cairo_font_face_status(found.face.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(knownFontPaths("Comic Sans MS").empty());

    // A copy that fontconfig knows nothing of is the one read.
    const TempFolder folder;
    const std::filesystem::path copy = folder.path() / "copy.ttf";
    std::filesystem::copy_file(mono, copy);
    const std::array<std::string_view, 1> paths = {copy.native()};
    EXPECT_EQ(findFontFace(kMonoWanted, paths).file, copy.native());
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
    EXPECT_EQ(findFontFace(kMonoWanted, thenMono).file, mono);

    const std::array<std::string_view, 3> none = {missing, broken, proportional};
    const FontFace fromFontconfig = findFontFace(kMonoWanted, none);
    ASSERT_TRUE(fromFontconfig.face) << fromFontconfig.failure;
    EXPECT_NE(fromFontconfig.file, proportional) << "its widths vary";
    EXPECT_NE(fromFontconfig.file, broken);
    EXPECT_FALSE(fromFontconfig.file.empty());

    // Where any spacing serves, the proportional font is taken as found.
    EXPECT_EQ(findFontFace({"DejaVu Sans"}, none).file, proportional);
}

// The classroom design's two families, each in two weights, are read from their known paths
// too; where only the family will do, fontconfig's stand-in for a family that is not installed
// is refused, so that the design falls back to its own second family.
TEST(FontFile, TheClassroomFacesHaveKnownPathsAndAStandInIsRefusedWhereOnlyTheFamilyWillDo) {
    for (const std::string_view family : {"Andika", "DejaVu Sans"}) {
        for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
            const std::string path = knownPath(family, weight);
            ASSERT_TRUE(std::filesystem::exists(path)) << family << " " << path;
            const FontFace found = findFontFace({family, FontSpacing::Any, weight, true});
            ASSERT_TRUE(found.face) << family << " " << found.failure;
            EXPECT_EQ(found.file, path);
        }
    }
    EXPECT_NE(knownPath("Andika", FontWeight::Regular), knownPath("Andika", FontWeight::Bold));

    const FontWanted absent{"No Such Family Anywhere"};
    EXPECT_TRUE(findFontFace(absent).face) << "fontconfig offers some font for any family";
    FontWanted familyOnly = absent;
    familyOnly.familyOnly = true;
    const FontFace refused = findFontFace(familyOnly);
    EXPECT_FALSE(refused.face) << refused.file;
}

}  // namespace

}  // namespace sumcraft
