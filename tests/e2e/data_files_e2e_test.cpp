// Every screen that reads a data file, reached from the menus as a user reaches it, with
// something that is no file at the file's name: the screen never waits on it, the error line
// says what stands there, and Esc gives the menus back.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kRight = "\033OC";
constexpr std::string_view kDown = "\033OB";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\033";

struct Reader {
    std::string_view screen;
    std::string_view file;  // in the current folder, or on drive A for a load
    bool onDrive = false;
    bool folder = false;  // a folder at the name instead of a pipe
    std::vector<std::string_view> keys;
    bool sourceOnDrive = false;  // a file to load stands on drive A: the pipe is the target
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.screen;
}

const Reader kReaders[] = {
    {"Recall", "SUMCRFT1.DAT", false, false, {kEnter, kDown, kEnter, kEnter}},
    {"Headers", "SUMCRFT1.HDR", false, false, {kRight, kRight, kEnter, kEnter}},
    {"HeadersFolder", "SUMCRFT1.HDR", false, true, {kRight, kRight, kEnter, kEnter}},
    {"Printer", "SUMCRFT1.PRN", false, false, {kRight, kRight, kEnter, "P"}},
    {"InstallPrinter", "SUMCRFT1.PDB", false, false, {kRight, kRight, kEnter, "I"}},
    {"CustomPrinter", "SUMCRFT1.PRC", false, false, {kRight, kRight, kEnter, "E"}},
    {"Help", "SUMCRFT1.HLP", false, false, {kRight, kRight, kRight, kEnter}},
    {"Backup", "SUMCRFT1.HDR", false, false, {kRight, kEnter, "B", "H", "A"}},
    {"Load", "SUMCRFT1.HDR", true, false, {kRight, kEnter, "L", "H", "A"}},
    {"LoadOntoAPipe", "SUMCRFT1.HDR", false, false, {kRight, kEnter, "L", "H", "A", "Y"}, true},
};

class DataFilesE2E : public ::testing::TestWithParam<Reader> {
  protected:
    ScratchFolder folder{"sumcraft-data-files"};
};

TEST_P(DataFilesE2E, WhatIsNoFileIsRefusedAtOnceInWords) {
    const Reader& reader = GetParam();
    const std::filesystem::path drive = folder.path() / "drive-a";
    std::filesystem::create_directory(drive);
    const std::filesystem::path at = (reader.onDrive ? drive : folder.path()) / reader.file;
    if (reader.sourceOnDrive)
        std::ofstream(drive / reader.file, std::ios::binary) << std::string(70, 'x');
    if (reader.folder)
        ASSERT_TRUE(std::filesystem::create_directory(at));
    else
        ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
    PtyOptions options;
    options.environment = {{"SUMCRAFT_DRIVE_A", drive.string()}};
    PtyScreen pty(SUMCRAFT_PROGRAM, folder.path().string(), options);
    ASSERT_TRUE(pty.waitForText(1, 30, " SUM-CRAFT 1 v2.51 "));
    for (const std::string_view key : reader.keys) {
        pty.settle(80ms);
        pty.sendKeys(key);
    }
    const std::string said =
        (reader.onDrive ? at.string() : std::string(reader.file)) +
        (reader.folder ? " is a folder, not a file" : " is a pipe, not a file");
    EXPECT_TRUE(pty.waitForText(25, 19, " BAD FILE NAME ")) << "row 25: " << pty.rowText(25);
    pty.settle(80ms);
    EXPECT_NE(pty.rowText(24).find(said), std::string::npos) << "row 24: " << pty.rowText(24);
    pty.sendKeys(kEsc);
    pty.settle(150ms);
    EXPECT_EQ(pty.rowText(24).find(said), std::string::npos) << "the reason stays after Esc";
    const auto status = std::filesystem::status(at);
    EXPECT_EQ(std::filesystem::is_fifo(status), !reader.folder);
    EXPECT_EQ(std::filesystem::is_directory(status), reader.folder);
}

INSTANTIATE_TEST_SUITE_P(Screens, DataFilesE2E, ::testing::ValuesIn(kReaders),
                         [](const auto& test) { return std::string(test.param.screen); });

}  // namespace
