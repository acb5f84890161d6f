#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace {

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
    folder.writeFile("SUMCRFT1.HLP", "2\r\n");
    EXPECT_EQ(deliveredFile(settings, "SUMCRFT1.HLP"), "SUMCRFT1.HLP");

    for (const auto& installed : {folder.path() / "installed", folder.path() / "not-installed",
                                  folder.path() / "not-installed" / "share"}) {
        settings.installedDataDir = installed;
        DataFile file;
        EXPECT_EQ(file.open(deliveredFile(settings, "SUMCRFT1.PDB"), OpenMode::Read),
                  errors::kFileNotFound)
            << installed;
    }
}

}  // namespace
