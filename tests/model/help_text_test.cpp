/*
 * Checks the delivered help file itself, and the script that builds it. The fixture reads the file
 * and parses its header before each test, and the tests then hold its index, page sizes, colours
 * and line ends to the rules the help reader depends on. The last test works on a copied source
 * tree in a temporary folder, so the script never writes to the delivered file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/help_file.h"
#include "support/file_bytes.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Each test gets a freshly read file. A fatal failure in SetUp keeps the test body from running,
// so the bodies can rely on a parsed header.
class DeliveredHelpText : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ifstream in(std::string(SUMCRAFT_SOURCE_DATA_DIR) + "/SUMCRFT1.HLP", std::ios::binary);
        ASSERT_TRUE(in.good());
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        auto parsed = parseHelpHeader(bytes);
        ASSERT_TRUE(parsed.has_value());
        header = *parsed;
    }

    // The view points into bytes and is valid while they stay unchanged. A page cut short by the
    // end of the file comes back shorter, which the size check on each page catches.
    std::string_view page(int k) const {
        return std::string_view(bytes).substr(helpPageOffset(k), help_file::kPageBytes);
    }

    std::string bytes;
    HelpHeader header;
};

TEST_F(DeliveredHelpText, HeaderPartFitsBeforePageOne) {
    // Two lines come on top of the index entries: the page count before them and the line that
    // ends the index after them.
    const HelpLines taken = takeHelpLines(bytes, 2 + header.index.size());
    EXPECT_LE(taken.consumed, help_file::kFirstPageOffset);
    EXPECT_TRUE(endsHelpIndex(taken.lines.back()));
    ASSERT_GE(header.pageCount, 1);
    EXPECT_LE(header.pageCount, 19);  // the page number shown is right up to 19 pages
    // The exact size means that the last page is filled up like the others and that nothing
    // follows it.
    EXPECT_EQ(bytes.size(), help_file::kFirstPageOffset +
                                help_file::kPageBytes * static_cast<std::size_t>(header.pageCount));
}

TEST_F(DeliveredHelpText, IndexPointsAtExistingPagesInOrder) {
    ASSERT_GE(header.index.size(), 1u);
    EXPECT_LE(header.index.size(), 15u);
    EXPECT_EQ(header.index.front().page, 1);
    std::set<char> hotLetters;
    int previous = 0;
    for (const auto& entry : header.index) {
        // Pages must rise strictly, so two topics cannot share a page and the index reads in page
        // order.
        EXPECT_GT(entry.page, previous) << entry.title;
        EXPECT_LE(entry.page, header.pageCount) << entry.title;
        previous = entry.page;
        ASSERT_FALSE(entry.title.empty());
        EXPECT_NE(entry.title[0], ' ');
        EXPECT_NE(entry.title[0], '-');
        EXPECT_EQ(entry.title.find('^'), std::string::npos);
        EXPECT_LE(entry.title.size(), 44u);
        // The insertion fails for a letter already in the set, so no two titles may start with the
        // same character. Case counts here: A and a would pass as different.
        EXPECT_TRUE(hotLetters.insert(entry.title[0]).second) << entry.title;
    }
}

TEST_F(DeliveredHelpText, EveryPageIsNineteenLinesOfExactly1314Bytes) {
    for (int k = 1; k <= header.pageCount; ++k) {
        const std::string_view bytesOfPage = page(k);
        ASSERT_EQ(bytesOfPage.size(), help_file::kPageBytes) << "page " << k;
        const HelpLines taken = takeHelpLines(bytesOfPage, help_file::kPageLines);
        EXPECT_EQ(taken.lines.size(), help_file::kPageLines) << "page " << k;
        EXPECT_EQ(taken.consumed, help_file::kPageBytes) << "page " << k;
        // Every shown row is written in full, so nothing of the page before stays, and 18
        // lines per page keep the page number right.
        ASSERT_EQ(shownHelpLineCount(taken.lines), 18u) << "page " << k;
        // The nineteenth line is left out because it is the single blank that ends the shown part.
        for (std::size_t i = 0; i < 18; ++i) {
            const std::string& line = taken.lines[i];
            // The three characters of a colour mark are not shown, so they do not count towards
            // the width.
            const std::string_view text =
                line.starts_with('@') ? std::string_view(line).substr(3) : line;
            EXPECT_EQ(text.size(), help_file::kShownWidth) << "page " << k << ": " << line;
            if (line.starts_with('@')) {
                ASSERT_GE(line.size(), 3u);
                EXPECT_TRUE(line[1] >= '0' && line[1] <= '9') << line;
                EXPECT_TRUE(line[2] >= '0' && line[2] <= '7') << line;
                EXPECT_NE(line[1], line[2]) << line;  // text never in its own background
            }
        }
    }
}

TEST_F(DeliveredHelpText, LinesArePrintableTextEndingInCrLf) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        // CR and LF are each checked for the other beside them, so neither may stand alone in the
        // file. Other bytes must lie between blank and tilde, which also rules out tabs.
        if (byte == '\r') {
            ASSERT_LT(i + 1, bytes.size());
            EXPECT_EQ(bytes[i + 1], '\n') << "at byte " << i;
        } else if (byte == '\n') {
            EXPECT_EQ(bytes[i - 1], '\r') << "at byte " << i;
        } else {
            EXPECT_TRUE(byte >= ' ' && byte <= '~') << "at byte " << i;
        }
    }
    EXPECT_TRUE(bytes.ends_with("\r\n"));
}

}  // namespace

namespace {

// Runs the help file's build script of a copied source tree, its output read through a pipe;
// its exit status.
int runHelpScript(const std::filesystem::path& tree, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{
        "python3", (tree / "tests" / "data" / "help" / "make_help_file.py").string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runCommand(argv).status;
}

}  // namespace

// The script checks the delivered file by default and writes it only when asked to.
TEST(HelpTextScript, WritesTheHelpFileOnlyWhenAskedTo) {
    // An empty program does nothing but prove that the interpreter starts; without one the test is
    // skipped and not failed.
    if (runCommand({"python3", "-c", ""}).status != 0)
        GTEST_SKIP() << "no python3";
    TempFolder folder;
    // The copy keeps the folder layout of the source tree, with the script and its text under
    // tests and the built file under data.
    const std::filesystem::path help = folder.path() / "tests" / "data" / "help";
    std::filesystem::create_directories(help);
    std::filesystem::create_directories(folder.path() / "data");
    for (const char* name : {"make_help_file.py", "help_text.txt"})
        std::filesystem::copy_file(std::filesystem::path(SUMCRAFT_TEST_DATA_DIR) / "help" / name,
                                   help / name);
    const std::filesystem::path built = folder.path() / "data" / "SUMCRFT1.HLP";
    folder.writeFile("data/SUMCRFT1.HLP", "an old help file\r\n");

    EXPECT_NE(runHelpScript(folder.path(), {}), 0);  // out of date, and said so
    // Comparing inside EXPECT_TRUE keeps a failure from printing whole files.
    EXPECT_TRUE(fileBytes(built) == "an old help file\r\n") << "rewritten without being asked";

    EXPECT_EQ(runHelpScript(folder.path(), {"--write"}), 0);
    const std::string delivered =
        fileBytes(std::filesystem::path(SUMCRAFT_SOURCE_DATA_DIR) / "SUMCRFT1.HLP");
    EXPECT_TRUE(fileBytes(built) == delivered) << "not the delivered help file";

    // Equal contents would not reveal a rewrite with the same bytes, so the modification time is
    // compared as well.
    const auto written = std::filesystem::last_write_time(built);
    EXPECT_EQ(runHelpScript(folder.path(), {}), 0);  // up to date
    EXPECT_EQ(std::filesystem::last_write_time(built), written);
}

}  // namespace sumcraft
