#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace {

TEST(FileIo, OpenFailuresGiveTheirErrorNumbers) {
    TempFolder folder;
    std::filesystem::create_directory("sub");
    folder.writeFile("plain", "x");
    struct Case {
        const char* path;
        OpenMode mode;
        ErrorNumber number;
    };
    const Case cases[] = {
        {"missing.txt", OpenMode::Read, errors::kFileNotFound},
        {"sub/missing.txt", OpenMode::Read, errors::kFileNotFound},
        {"nodir/x.txt", OpenMode::CreateTruncate, errors::kPathNotFound},
        {"nodir/deeper/x.txt", OpenMode::Read, errors::kPathNotFound},
        {"plain/x.txt", OpenMode::CreateTruncate, errors::kPathNotFound},
        {"", OpenMode::Read, errors::kBadFileName},
        {"missing-device", OpenMode::AppendExisting, errors::kFileNotFound},
    };
    for (const auto& c : cases) {
        DataFile file;
        EXPECT_EQ(file.open(c.path, c.mode), c.number) << c.path;
        EXPECT_FALSE(file.isOpen()) << c.path;
    }
}

TEST(FileIo, WritesAndReadsBackAtOffsets) {
    TempFolder folder;
    DataFile file;
    ASSERT_EQ(file.open("data.bin", OpenMode::ReadWrite), errors::kNone);
    ASSERT_EQ(file.write("abcdef"), errors::kNone);
    ASSERT_EQ(file.writeAt(2, "XY"), errors::kNone);
    std::string bytes;
    ASSERT_EQ(file.readAt(1, 10, bytes), errors::kNone);
    EXPECT_EQ(bytes, "bXYef");
    std::uint64_t length = 0;
    ASSERT_EQ(file.size(length), errors::kNone);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(file.close(), errors::kNone);
    EXPECT_EQ(file.close(), errors::kNone);
}

TEST(FileIo, FullDiskIsReportedOnWrite) {
    DataFile file;
    ASSERT_EQ(file.open("/dev/full", OpenMode::AppendExisting), errors::kNone);
    EXPECT_EQ(file.write("x"), errors::kDiskFull);
}

}  // namespace
