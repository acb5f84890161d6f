#include "output/print_modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

// The build's own modules stand beside the test program, as beside the program, and are of
// this build.
TEST(PrintModules, TheBuildsOwnModulesAreFoundBesideTheProgramAndLoaded) {
    for (const ModuleKind* kind : {&kPdfModuleKind, &kCupsModuleKind}) {
        const fs::path path = modulePath(*kind);
        EXPECT_EQ(path.filename(), kind->file);
        EXPECT_EQ(path.parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
        const ModuleAccess<ModuleHead> module = loadModule(path, *kind);
        ASSERT_TRUE(module) << module.failure;
        EXPECT_EQ(module->interface, kModuleInterface);
        EXPECT_STREQ(module->build, kModuleBuild);
    }
    EXPECT_TRUE(pdfModule());
    EXPECT_TRUE(cupsModule());
}

// What the loader refuses, each in words that name the module and its file.
struct Refusal {
    const char* name;
    const char* stray;  // the stray module copied in as the PDF module; none for no file
    const char* bytes;  // else the file's bytes; null for no file at all
    std::string reason;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusedModule : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedModule, IsNotLoadedAndTheReasonNamesIt) {
    const Refusal& refusal = GetParam();
    const TempFolder folder;
    const fs::path path = folder.path() / "sumcraft1-pdf.so";
    if (refusal.stray != nullptr)
        fs::copy_file(fs::path(SUMCRAFT_STRAY_MODULES) / refusal.stray, path);
    else if (refusal.bytes != nullptr)
        folder.writeFile("sumcraft1-pdf.so", refusal.bytes);

    const ModuleAccess<ModuleHead> module = loadModule(path, kPdfModuleKind);
    EXPECT_FALSE(module);
    std::string expected = refusal.reason;
    for (std::size_t at; (at = expected.find("FILE")) != std::string::npos;)
        expected.replace(at, 4, path.string());
    for (std::size_t at; (at = expected.find("FOLDER")) != std::string::npos;)
        expected.replace(at, 6, folder.path().string());
    EXPECT_EQ(module.failure, expected);
}

INSTANTIATE_TEST_SUITE_P(
    PrintModules, RefusedModule,
    ::testing::Values(
        Refusal{"Missing", nullptr, nullptr,
                "the PDF module sumcraft1-pdf.so is missing from FOLDER"},
        // The loader's words, without the file's name again in front.
        Refusal{"NotASharedObject", nullptr,
                "Not a shared object at all, and longer than the header the loader reads first, "
                "so that it is refused for what it holds rather than for its length.\n",
                "the PDF module FILE cannot be loaded: invalid ELF header"},
        Refusal{"WithoutEntryPoint", "stray_without_entry.so", nullptr,
                "the PDF module FILE has no entry point sumcraft1_pdf_module"},
        Refusal{"OfAnotherInterface", "stray_other_interface.so", nullptr,
                "the PDF module FILE is of interface " + std::to_string(kModuleInterface + 1) +
                    ", where this program's is " + std::to_string(kModuleInterface) +
                    ": install the program again"},
        Refusal{"FromAnotherBuild", "stray_other_build.so", nullptr,
                "the PDF module FILE is from another build (SUM-CRAFT 1 v2.50, GCC 9.9.9, "
                "where this program is " +
                    std::string(kModuleBuild) + "): install the program again"}),
    CaseName());

}  // namespace

}  // namespace sumcraft
