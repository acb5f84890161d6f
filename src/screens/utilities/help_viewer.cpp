#include "screens/utilities/help_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "model/help_file.h"
#include "model/help_pages.h"
#include "platform/settings.h"
#include "screens/program.h"
#include "storage/help_file_reader.h"
#include "ui/console.h"
#include "ui/error_trap.h"
#include "ui/pick_list.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr std::string_view kIndexCaption = "Help Index";
constexpr int kIndexTop = 5, kIndexLeft = 27;
constexpr std::size_t kShownEntries = 15;
// Longer titles are cut so that the index and its shadow stay inside the help window.
constexpr std::size_t kLongestTitle = 44;

constexpr int kWindowTop = 3, kWindowLeft = 4, kWindowWidth = 72, kWindowHeight = 19;
constexpr int kTextCol = 5;
constexpr int kStatusRow = 22, kPageNumberCol = 6, kWaitCol = 70;
constexpr ColorPair kStatus = colors::kStatusWord;

constexpr char kArrowUp = 24, kArrowDown = 25, kArrowRight = 26;

// How a stay on the pages ended.
enum class PagesEnd { BackToIndex, Leave };

class HelpViewer {
  public:
    explicit HelpViewer(Program& program)
        : program_(program),
          console_(program.console),
          trap_(trapOf(program, TrapArea::Utilities)) {}

    // The whole visit: index, pages, leaving; the menu move of Left or Right in the index.
    MenuMove run() {
        writePleaseWait(console_);
        console_.refresh();  // opening and reading may take a moment
        MenuMove move = MenuMove::Stay;
        if (openFile() && readHeader())
            move = browseIndex();
        leave();
        return move;
    }

  private:
    bool openFile() {
        const Settings& settings = program_.settings;
        return file_.open(trap_, deliveredFile(settings, help_file::kFileName), [&] {
            return deliveredFileMissing(settings, help_file::kFileName);
        }) == StepOutcome::Done;
    }

    // Reads the page count and the index; a file without a line, or without any topic,
    // counts as empty.
    bool readHeader() { return file_.readHeader(trap_, header_) == StepOutcome::Done; }

    MenuMove browseIndex() {
        std::vector<std::string> titles;
        std::vector<int> pages;  // of the items that can be chosen, in their order
        listedTopics(titles, pages);
        for (;;) {
            const Pick pick = pickFromList(console_, kIndexTop, kIndexLeft, titles, kIndexCaption,
                                           PickMode::Menu, 1);
            if (pick.outcome == PickOutcome::Cancelled)
                return MenuMove::Stay;
            if (pick.outcome == PickOutcome::Left)
                return MenuMove::Left;
            if (pick.outcome == PickOutcome::Right)
                return MenuMove::Right;
            if (pick.item < 1 || pick.item > static_cast<int>(pages.size()))
                continue;
            writePleaseWait(console_);
            if (browsePages(pages[static_cast<std::size_t>(pick.item - 1)]) == PagesEnd::Leave)
                return MenuMove::Stay;
        }
    }

    // The titles the list shows (up to the first empty one, at most 15) and the pages of the
    // ones it can return; a separator item is not among them.
    void listedTopics(std::vector<std::string>& titles, std::vector<int>& pages) const {
        for (const auto& entry : header_.index) {
            if (entry.title.empty() || titles.size() == kShownEntries)
                break;
            titles.push_back(entry.title.substr(0, kLongestTitle));
            if (entry.title[0] != '-')
                pages.push_back(entry.page);
        }
    }

    PagesEnd browsePages(int page) {
        for (;;) {
            if (pageOnScreen_)
                console_.writeAt(kStatusRow, kWaitCol, "wait", kStatus);
            std::vector<std::string> lines;
            if (!readLines(helpPageOffset(page), lines))
                return PagesEnd::Leave;
            int shownPage = helpPageSought(page);
            writeHintBar(console_, blankRun(3) + "<Esc> - exit" + blankRun(65));
            if (!pageOnScreen_) {
                drawWindow(console_, kWindowTop, kWindowLeft, kWindowWidth, kWindowHeight,
                           colors::kBlackFrame);
                pageOnScreen_ = true;
            }
            for (bool paging = true; paging;) {
                showPage(lines, shownPage);
                const int nextPage = helpPageAfter(shownPage, header_.pageCount);
                if (!readAhead(nextPage, lines))
                    return PagesEnd::Leave;
                console_.writeAt(kStatusRow, kWaitCol, std::string{' ', kArrowDown, kArrowUp, ' '},
                                 kStatus);
                const Key key = waitPagingKey();
                if (keys::is(key, keys::kEsc)) {
                    clearArea(console_, 3, 1, 21, 78, colors::kBody);
                    pageOnScreen_ = false;
                    return PagesEnd::BackToIndex;
                }
                if (keys::is(key, keys::Scan::Up) || keys::is(key, keys::Scan::PgUp)) {
                    page = helpPageBefore(shownPage);
                    if (page == 0)
                        return PagesEnd::Leave;
                    paging = false;
                } else {
                    shownPage = nextPage;
                }
            }
        }
    }

    // Shows the lines up to the one-blank line and the page indicator.
    void showPage(const std::vector<std::string>& lines, int shownPage) {
        const std::size_t count = shownHelpLineCount(lines);
        for (std::size_t i = 0; i < count; ++i) {
            const ShownHelpLine shown = shownHelpLine(lines[i]);
            console_.setColors(shown.fg, shown.bg);
            console_.writeAt(kWindowTop + 1 + static_cast<int>(i), kTextCol, shown.text);
        }
        console_.writeAt(kStatusRow, kPageNumberCol,
                         integerItem(shownPage) + "of" + integerItem(header_.pageCount), kStatus);
        console_.writeAt(kStatusRow, kWaitCol, "wait", kStatus);
    }

    // Reads the lines of the page that paging forward shows: the next ones in the file, or
    // page 1 again after the last page.
    bool readAhead(int nextPage, std::vector<std::string>& lines) {
        if (nextPage == 1)
            position_ = help_file::kFirstPageOffset;
        return readLines(position_, lines);
    }

    // Reads one page's worth of lines from `from`; the file position follows them.
    bool readLines(std::uint64_t from, std::vector<std::string>& lines) {
        return file_.readLines(trap_, from, lines, position_) == StepOutcome::Done;
    }

    Key waitPagingKey() {
        console_.flushKeys();
        for (;;) {
            const Key key = console_.nextKey();
            if (keys::is(key, keys::kEsc) || keys::is(key, keys::Scan::Up) ||
                keys::is(key, keys::Scan::PgUp) || keys::is(key, keys::Scan::Down) ||
                keys::is(key, keys::Scan::PgDn))
                return key;
        }
    }

    void leave() {
        writeHintBar(console_, blankRun(3) + "<Esc> - exit" + blankRun(11) + "Arrow keys (" +
                                   std::string{kArrowDown, ' ', kArrowRight} + ") to move" +
                                   blankRun(11) + "<Enter> - select" + blankRun(3));
        file_.close();  // only read from: nothing to lose
    }

    Program& program_;
    Console& console_;
    ErrorTrap trap_;
    HelpFileReader file_;
    HelpHeader header_;
    std::uint64_t position_ = help_file::kFirstPageOffset;
    bool pageOnScreen_ = false;
};

}  // namespace

MenuMove showHelp(Program& program) {
    return HelpViewer(program).run();
}

}  // namespace sumcraft
