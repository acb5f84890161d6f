/*
 * Checks how settings are read from the SUMCRAFT_ environment variables and where a delivered file
 * is found. paperSettingOf and pageDesignOf turn a word into a value or into nullopt, and
 * Settings::fromEnvironment turns an unknown word into a std::invalid_argument that names the
 * variable and its value. The refusal texts are compared whole, so a change of wording fails here
 * too.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/file_io.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

TEST(Settings, ThePaperSettingNamesA4OrLetterInAnyCase) {
    EXPECT_EQ(paperSettingOf(""), PaperSetting::SystemDefault);
    EXPECT_EQ(paperSettingOf("a4"), PaperSetting::A4);
    EXPECT_EQ(paperSettingOf("A4"), PaperSetting::A4);
    EXPECT_EQ(paperSettingOf("letter"), PaperSetting::Letter);
    EXPECT_EQ(paperSettingOf("Letter"), PaperSetting::Letter);
    // The whole word has to match: "a4 " fails for its trailing blank and "4" for being only a
    // part of a name.
    for (const char* other : {"a5", "legal", "a4 ", "lettre", "4"})
        EXPECT_EQ(paperSettingOf(other), std::nullopt) << other;
}

TEST(Settings, AnUnknownPaperIsRefusedWithOneLine) {
    ScopedEnvironment environment;
    environment.set("SUMCRAFT_PAPER", "a5");
    try {
        Settings::fromEnvironment();
        // Reached only when nothing was thrown. Without it a value taken silently would pass,
        // because the expectation in the catch block would never run.
        ADD_FAILURE() << "a5 was taken";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_STREQ(refusal.what(), "SUMCRAFT_PAPER=a5 is not a paper it knows: use a4 or letter");
    }
    environment.set("SUMCRAFT_PAPER", "LETTER");
    EXPECT_EQ(Settings::fromEnvironment().paper, PaperSetting::Letter);
    environment.unset("SUMCRAFT_PAPER");
    EXPECT_EQ(Settings::fromEnvironment().paper, PaperSetting::SystemDefault);
}

TEST(Settings, TheDesignIsPrinterOrClassroomInAnyCaseAndAnyOtherIsRefusedWithOneLine) {
    EXPECT_EQ(pageDesignOf(""), PageDesign::Printer);
    EXPECT_EQ(pageDesignOf("Printer"), PageDesign::Printer);
    EXPECT_EQ(pageDesignOf("CLASSROOM"), PageDesign::Classroom);
    for (const char* other : {"class", "classroom ", "large", "pdf"})
        EXPECT_EQ(pageDesignOf(other), std::nullopt) << other;

    ScopedEnvironment environment;
    // Unset first, so that a value inherited from the shell that runs the tests cannot decide the
    // default.
    environment.unset("SUMCRAFT_DESIGN");
    EXPECT_EQ(Settings::fromEnvironment().design, PageDesign::Printer);
    environment.set("SUMCRAFT_DESIGN", "classroom");
    EXPECT_EQ(Settings::fromEnvironment().design, PageDesign::Classroom);
    environment.set("SUMCRAFT_DESIGN", "big");
    try {
        Settings::fromEnvironment();
        ADD_FAILURE() << "big was taken";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_STREQ(refusal.what(),
                     "SUMCRAFT_DESIGN=big is not a page design it knows: use printer or classroom");
    }
}

// Where a delivered file is looked for, and what opening it reports when it is nowhere: the
// user knows nothing of the folder the program was installed with, so a missing file is a
// file not found even when that folder is gone.
TEST(DeliveredFile, IsTheLocalOneTheInstalledOneOrNotFound) {
    TempFolder folder;
    std::filesystem::create_directory("installed");
    Settings settings;
    settings.installedDataDir = folder.path() / "installed";

    folder.writeFile("installed/SUMCRFT1.HLP", "3\r\n");
    EXPECT_EQ(deliveredFile(settings, "SUMCRFT1.HLP"), settings.installedDataDir / "SUMCRFT1.HLP");
    // With both copies there the local one wins, and it comes back as the bare name, relative to
    // the current folder.
    folder.writeFile("SUMCRFT1.HLP", "2\r\n");
    EXPECT_EQ(deliveredFile(settings, "SUMCRFT1.HLP"), "SUMCRFT1.HLP");

    // Three ways for a file to be nowhere: the folder lacks it, the folder is missing, or the
    // folder's parent is missing as well.
    for (const auto& installed : {folder.path() / "installed", folder.path() / "not-installed",
                                  folder.path() / "not-installed" / "share"}) {
        settings.installedDataDir = installed;
        DataFile file;
        EXPECT_EQ(file.open(deliveredFile(settings, "SUMCRFT1.PDB"), OpenMode::Read),
                  errors::kFileNotFound)
            << installed;
    }
}

TEST(Settings, AQueueSettingWithoutANameIsRefusedWithOneLine) {
    ScopedEnvironment environment;
    environment.set("SUMCRAFT_PRINTER", "queue:");
    try {
        Settings::fromEnvironment();
        ADD_FAILURE() << "queue: was taken";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_STREQ(refusal.what(), "SUMCRAFT_PRINTER=queue: names no queue: use queue:NAME");
    }
    // The setting keeps its "queue:" prefix; it is not cut down to the name.
    environment.set("SUMCRAFT_PRINTER", "queue:office");
    EXPECT_EQ(Settings::fromEnvironment().printer, "queue:office");
}

}  // namespace

}  // namespace sumcraft
