#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/printed_lines.h"
#include "e2e/program_run.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"
#include "support/file_bytes.h"

// A worksheet printed from the menus into a file, with answers; then every page of it rebuilt
// from its mark and its saved format on the command line, as for a run from before the journal
// of print runs, byte for byte, in both page modes, for a type dealt from the list of its
// problems and one drawn at random.

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEnter = "\r";
constexpr std::string_view kDown = "\033OB";
constexpr int kWorksheetLines = 66;
constexpr int kPages = 3;

// A saved format and the length of its answer pages.
struct SavedFormat {
    std::string name;
    int listPosition;  // 1 for the first in the formats list
    int answerLines;
};

const SavedFormat kDealt{"Tables", 1, 4 + 4 * 4 + 2};  // division tables: 88 problems
const SavedFormat kDrawn{"Sub2digits", 2, 4 + 5};      // more than 1000 problems

class RebuiltPagesE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(folder.path() / "SUMCRFT1.DAT", std::ios::binary)
            << formatRecord({"Tables", "Division", 5, 4, 1, 3, 2, {2, 2, 2}, {9, 99, 99}, 88})
            << subtractionRecord("Sub2digits");
    }

    void press(std::string_view keys, std::string_view shows) {
        pty_->sendKeys(keys);
        ASSERT_TRUE(waitForAnywhere(shows)) << "waiting for \"" << shows << "\"";
    }
    bool waitForAnywhere(std::string_view text) {
        const bool shown = pty_->waitForTextAnywhere(text, 10s);
        pty_->settle(50ms, 200ms);
        return shown;
    }

    // Worksheets > Recall > View list, the format, View, Enter: three pages with answers into
    // FILENAME.EXT; its lines once the formats list is back.
    std::vector<std::string> printFromTheMenus(const SavedFormat& format, bool allTheSame) {
        std::filesystem::remove(folder.path() / "FILENAME.EXT");
        pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder.path().string());
        EXPECT_TRUE(waitForAnywhere(" SUM-CRAFT 1 v2.51 "));
        press(kEnter, "Recall");
        press(kDown, "Recall");
        press(kEnter, "View list");
        press(kEnter, format.name);
        for (int down = 1; down < format.listPosition; ++down)
            pty_->sendKeys(kDown);
        press(kEnter, "Locate");
        press(kEnter, "<Enter> - print worksheets");
        press(kEnter, "Number of pages to print (1 to 5) ");
        press(std::to_string(kPages), "Each different");
        if (allTheSame)
            pty_->sendKeys(kDown);
        press(kEnter, "DESTINATION");
        press("F", "Input file name");
        press(kEnter, " ANSWERS ");
        pty_->sendKeys(kEnter);
        EXPECT_TRUE(pty_->waitForText(25, 1, "   <Esc> - exit           Arrow keys", 10s))
            << pty_->rowText(25);
        pty_.reset();
        return printedLines(readFile("FILENAME.EXT"));
    }

    std::string readFile(const std::string& name) const { return fileBytes(folder.path() / name); }
    // Rebuilds every page of the printout from its mark and the saved format, as for a run
    // printed before the journal of print runs (which is removed first), and compares the
    // worksheet page and its answer page with the printed ones.
    void expectEveryPageRebuilt(const SavedFormat& format, bool allTheSame,
                                const std::vector<std::string>& printed) {
        std::filesystem::remove(folder.path() / "SUMCRFT1.RUN");
        ASSERT_EQ(printed.size(), std::size_t(kPages * (kWorksheetLines + format.answerLines)));
        for (int page = 1; page <= kPages; ++page) {
            const auto worksheet = printed.begin() + (page - 1) * kWorksheetLines;
            const std::string mark = worksheet[3].substr(6);
            std::vector<std::string> arguments = {"print",     format.name, "--mark",  mark,
                                                  "--answers", "--output",  "page.txt"};
            if (allTheSame)
                arguments.push_back("--same");
            const ProgramRun rebuilt = runProgramIn(folder.path(), arguments);
            ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
            std::vector<std::string> expected(worksheet, worksheet + kWorksheetLines);
            const auto answers =
                printed.begin() + kPages * kWorksheetLines + (page - 1) * format.answerLines;
            expected.insert(expected.end(), answers, answers + format.answerLines);
            EXPECT_EQ(printedLines(readFile("page.txt")), expected)
                << format.name << " " << mark << (allTheSame ? " all the same" : "");
        }
    }

    ScratchFolder folder{"sumcraft-rebuilt"};
    std::unique_ptr<PtyScreen> pty_;
};

TEST_F(RebuiltPagesE2E, EveryPagePrintedFromTheMenusIsRebuiltFromItsMark) {
    for (const SavedFormat& format : {kDealt, kDrawn}) {
        for (const bool allTheSame : {false, true}) {
            const std::vector<std::string> printed = printFromTheMenus(format, allTheSame);
            expectEveryPageRebuilt(format, allTheSame, printed);
            // The bodies of pages 1 and 2, below their title lines.
            const auto body = [&printed](int page) {
                const auto first = printed.begin() + (page - 1) * kWorksheetLines + 5;
                return std::vector<std::string>(first, first + kWorksheetLines - 5);
            };
            EXPECT_EQ(body(1) == body(2), allTheSame) << format.name;
        }
    }
}

}  // namespace
