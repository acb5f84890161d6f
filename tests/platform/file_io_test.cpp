/*
 * Checks how a DataFile opens, reads, writes and closes real files, links, FIFOs and devices, and
 * what the free functions beside it answer about names. Each test makes its TempFolder first,
 * because the bare names that follow have to land in that folder. It then lays out files and
 * links, makes the calls and compares each ErrorNumber with the expected one, often from a table.
 * Several tests look at the disk afterwards, since a refused call must not create or change what a
 * link points to.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "support/child_process.h"
#include "support/device_node.h"
#include "support/not_a_file.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// The error tells which part of the path is at fault. If only the last name is absent it is
// kFileNotFound, as for sub/missing.txt; if something before it is absent or is no folder, as in
// nodir/x.txt and plain/x.txt, it is kPathNotFound.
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
    // Overwrites in place: abcdef becomes abXYef and the length stays 6. Reading 10 bytes from
    // offset 1 then yields the 5 that are left, and meeting the end is no error.
    ASSERT_EQ(file.writeAt(2, "XY"), errors::kNone);
    std::string bytes;
    ASSERT_EQ(file.readAt(1, 10, bytes), errors::kNone);
    EXPECT_EQ(bytes, "bXYef");
    std::uint64_t length = 0;
    ASSERT_EQ(file.size(length), errors::kNone);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(file.close(), errors::kNone);
    // Closing a file that is already closed succeeds as well.
    EXPECT_EQ(file.close(), errors::kNone);
}

// Reading needs no write access and creates a missing file only at a free name.
TEST(FileIo, ReadOrCreateMakesAMissingFileButNothingThroughALink) {
    TempFolder folder;
    folder.writeFile("plain", "bytes");
    std::filesystem::create_directory("sub");
    // The target gone does not exist, so opening dangling must fail and not create gone through
    // the link.
    std::filesystem::create_symlink("gone", "dangling");
    struct Case {
        const char* path;
        ErrorNumber number;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"plain", errors::kNone, "bytes"},       {"missing", errors::kNone, ""},
        {"dangling", errors::kFileNotFound, ""}, {"sub", errors::kBadFileName, ""},
        {"nodir/x", errors::kPathNotFound, ""},  {"link", errors::kNone, "bytes"},
    };
    std::filesystem::create_symlink("plain", "link");
    for (const auto& c : cases) {
        DataFile file;
        EXPECT_EQ(file.open(c.path, OpenMode::ReadOrCreate), c.number) << c.path;
        std::string bytes;
        if (c.number == errors::kNone) {
            bool whole = false;
            // A file just created has no bytes, and an empty result then counts as the whole file.
            EXPECT_EQ(file.readAtMost(100, bytes, whole), errors::kNone);
            EXPECT_EQ(bytes, c.bytes) << c.path;
            EXPECT_TRUE(whole) << c.path;
            EXPECT_NE(file.write("x"), errors::kNone) << "opened for reading only";
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file("missing"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("gone")));
}

// What stands at a name without being a file is refused at once by every way of opening for
// reading, and said in words: a pipe opened the usual way waits for a writer for ever, and a
// device has no end. Each open runs in a child that a deadline ends, so a wait fails the test.
TEST(FileIo, ReadingRefusesWhatIsNoFileAtOnceAndSaysWhatItIs) {
    TempFolder folder;
    for (const NotAFile kind : kNotAFiles) {
        const std::string name = "data " + std::string(nameOf(kind));
        // An empty string means the thing was made. Otherwise it holds the reason, and only this
        // kind is passed over.
        if (const std::string why = makeNotAFile(kind, name); !why.empty()) {
            std::cout << "[ SKIPPED  ] " << why << '\n';
            continue;
        }
        for (const OpenMode mode : {OpenMode::Read, OpenMode::ReadOrCreate}) {
            // A failed EXPECT in here is recorded in the child process, not in this one, so the
            // exit status has to carry the outcome back.
            const ChildEnd end = runInChildWithin(5, [&] {
                DataFile file;
                EXPECT_EQ(file.open(name, mode), errors::kBadFileName);
                EXPECT_FALSE(file.isOpen());
            });
            EXPECT_TRUE(end.exited) << name << ": ended by signal " << end.signal;
            EXPECT_EQ(end.status, 0) << name;
        }
        EXPECT_EQ(notAFileReason(name), name + " " + std::string(foundAs(kind)) + ", not a file");
    }
    folder.writeFile("plain", "x");
    std::filesystem::create_symlink("plain", "link");
    // A link counts as what it points to, and at a missing name there is nothing to object to.
    for (const char* file : {"plain", "link", "missing"})
        EXPECT_EQ(notAFileReason(file), "") << file;
}

// A read takes no more than it is allowed, and says whether that was the whole file.
TEST(FileIo, ReadAtMostStopsAtItsLimit) {
    TempFolder folder;
    folder.writeFile("data", "abcdef");
    struct Case {
        std::size_t most;
        std::string_view bytes;
        bool whole;
    };
    // The edge lies at the length, 6: a limit of 5 leaves a byte unread, while a limit of exactly
    // 6 already gives the whole file.
    for (const Case& c : {Case{3, "abc", false}, Case{5, "abcde", false}, Case{6, "abcdef", true},
                          Case{100, "abcdef", true}}) {
        DataFile file;
        ASSERT_EQ(file.open("data", OpenMode::Read), errors::kNone);
        std::string bytes;
        // Starts out as the wrong answer, so a call that leaves the flag alone fails the test.
        bool whole = !c.whole;
        EXPECT_EQ(file.readAtMost(c.most, bytes, whole), errors::kNone);
        EXPECT_EQ(bytes, c.bytes) << c.most;
        EXPECT_EQ(whole, c.whole) << c.most;
    }
}

TEST(FileIo, CreateNewRefusesEveryTakenName) {
    TempFolder folder;
    folder.writeFile("taken", "old");
    folder.writeFile("target", "target");
    std::filesystem::create_symlink("target", "link");
    std::filesystem::create_symlink("gone", "dangling");
    // A link takes its name whether or not its target exists. Following dangling would create
    // gone, which is checked below.
    for (const char* name : {"taken", "link", "dangling"}) {
        DataFile file;
        EXPECT_NE(file.open(name, OpenMode::CreateNew), errors::kNone) << name;
    }
    EXPECT_EQ(folder.readFile("taken"), "old");
    EXPECT_EQ(folder.readFile("target"), "target");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("gone")));
    DataFile file;
    EXPECT_EQ(file.open("free", OpenMode::CreateNew), errors::kNone);
}

TEST(FileIo, LeftoverFilesAndLinksAreRemovedFoldersAndTargetsNot) {
    TempFolder folder;
    folder.writeFile("left", "x");
    folder.writeFile("target", "target");
    std::filesystem::create_symlink("target", "link");
    std::filesystem::create_directory("folder");
    EXPECT_EQ(removeLeftover("left"), errors::kNone);
    EXPECT_EQ(removeLeftover("link"), errors::kNone);
    // A name that is not there counts as success, since the wanted state is already reached.
    EXPECT_EQ(removeLeftover("never there"), errors::kNone);
    EXPECT_EQ(removeLeftover("folder"), errors::kBadFileName);
    EXPECT_FALSE(std::filesystem::exists("left"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("link")));
    EXPECT_EQ(folder.readFile("target"), "target");
    EXPECT_TRUE(std::filesystem::is_directory("folder"));
}

TEST(FileIo, LinksAreResolvedToTheNameOfTheFileItself) {
    TempFolder folder;
    std::filesystem::create_directories("a/b");
    std::filesystem::create_symlink("b/file", "a/relative");  // from its own folder
    std::filesystem::create_symlink("a/relative", "chain");   // a link to a link
    std::filesystem::create_symlink(folder.path() / "x", "absolute");
    std::filesystem::create_symlink("loop2", "loop1");
    std::filesystem::create_symlink("loop1", "loop2");
    struct Case {
        const char* path;
        ErrorNumber number;
        std::filesystem::path resolved;
    };
    // None of the names at the end exists: resolving follows links and needs no file behind them.
    // chain leads to a/relative, whose target b/file is read from the folder a, which gives
    // a/b/file. The loop has no end and is reported as a bad path.
    const Case cases[] = {
        {"plain", errors::kNone, "plain"},
        {"chain", errors::kNone, "a/b/file"},
        {"absolute", errors::kNone, folder.path() / "x"},
        {"loop1", errors::kPathNotFound, {}},
    };
    for (const auto& c : cases) {
        std::filesystem::path resolved;
        EXPECT_EQ(resolveLinks(c.path, resolved), c.number) << c.path;
        if (c.number == errors::kNone) {
            EXPECT_EQ(resolved.lexically_normal(), c.resolved) << c.path;
        }
    }
}

TEST(FileIo, FullDiskIsReportedOnWrite) {
    TempFolder folder;
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    DataFile file;
    ASSERT_EQ(file.open(folder.path() / "full", OpenMode::AppendExisting), errors::kNone);
    EXPECT_EQ(file.write("x"), errors::kDiskFull);
}

// A device or a FIFO is opened where it stands and never waited for: a FIFO that nobody reads
// fails at once; once read, it takes the bytes.
TEST(FileIo, WriteInPlaceNeverWaitsForAReader) {
    TempFolder folder;
    const std::filesystem::path fifo = folder.path() / "pages";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    DataFile file;
    EXPECT_EQ(file.open(fifo, OpenMode::WriteInPlace), errors::kDeviceUnavailable);
    // Writing in place must find its name there already and makes no file when it does not.
    EXPECT_EQ(file.open(folder.path() / "missing", OpenMode::WriteInPlace), errors::kFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));

    // O_NONBLOCK lets the reading end open before there is a writer. This has to come before the
    // next open, which needs a reader.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(file.open(fifo, OpenMode::WriteInPlace), errors::kNone);
    EXPECT_EQ(file.write("page 1\r\n"), errors::kNone);
    EXPECT_EQ(file.close(), errors::kNone);
    // The 8 bytes of the page stay in the FIFO after the writer has closed, because the reading
    // end is still open.
    char bytes[16] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 8);
    ::close(reader);
}

}  // namespace

}  // namespace sumcraft
