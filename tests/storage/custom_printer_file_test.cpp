/*
 * Checks how custom printer data is cut into 70-byte records, turned into install lines, and read
 * from disk up to a limit.
 */
#include "storage/custom_printer_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

TEST(CustomPrinterRecords, WholeRecordsOnlyTrimmedForInstall) {
    const std::string name = std::string("My printer") + std::string(60, ' ');
    // Eleven characters and 59 spaces make 70 bytes, as 10 and 60 do for the name; the 12-byte
    // tail fills no record and is dropped.
    const std::string code = std::string("Bold,27,69 ") + std::string(59, ' ');
    const auto records = splitCustomRecords(name + code + "partial tail");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], name);
    EXPECT_EQ(customInstallLines(records), (std::vector<std::string>{"My printer", "Bold,27,69"}));
    EXPECT_EQ(customInstallLines({}), (std::vector<std::string>{"Custom"}));
    EXPECT_TRUE(splitCustomRecords(std::string(69, 'x')).empty());
}

class CustomPrinterFileTest : public ScreenTest {
  protected:
    TempFolder folder;
};

TEST_F(CustomPrinterFileTest, FileReadStopsAfterElevenRecords) {
    std::string bytes;
    // Twelve full records, 'a' to 'l', then four stray bytes: one record over the limit, so the
    // last one kept is the eleventh, 'k'.
    for (char c = 'a'; c < 'a' + 12; ++c)
        bytes += std::string(70, c);
    folder.writeFile("SUMCRFT1.PRC", bytes + "tail");
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    std::vector<std::string> records;
    ASSERT_EQ(readCustomPrinterFile(trap, records), StepOutcome::Done);
    ASSERT_EQ(records.size(), 11u);
    EXPECT_EQ(records[10], std::string(70, 'k'));
}

}  // namespace

}  // namespace sumcraft
