/*
 * Shows a list of up to 15 items in a window and runs its keys until one is chosen or the list is
 * left. pickList looks up the items and captions by number and hands them to a PickListScreen,
 * which measures them, draws the frame once and then redraws the items before each wait for a key.
 * Two ways of counting run side by side: the highlight counts rows, a separator line included,
 * while the item handed back is counted without it. itemResult and the hot letter search translate
 * between the two.
 */
#include "ui/pick_list.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr int kMostItems = 15;
// In code page 437 these codes are drawn as arrows; here 27 is a character on the hint bar, not
// the Esc key.
constexpr char kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;

// One item as it is shown: the text without "^", its hot letter and where that letter stands.
struct ShownItem {
    std::string text;
    std::size_t hotIndex = 0;  // 0-based position of the hot letter in text
    bool separator = false;
};

// "E^xit" becomes "Exit" with hot index 1. Without a caret the first letter is the hot one, and a
// caret at the very end stays in the text because no letter follows it. So hotIndex lies inside
// any text that is not empty.
ShownItem prepareItem(const std::string& item) {
    ShownItem shown;
    shown.separator = !item.empty() && item[0] == '-';
    const auto caret = item.find('^');
    if (caret != std::string::npos && caret + 1 < item.size()) {
        shown.text = item.substr(0, caret) + item.substr(caret + 1);
        shown.hotIndex = caret;
    } else {
        shown.text = item;
    }
    return shown;
}

char upperChar(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Each variant adds up to 80 columns, so a longer hint has to take its room from the blanks. The
// menu's arrows need four characters where the list's need three, hence 10 blanks before "<Enter>"
// instead of 11.
std::string hintBarFor(PickMode mode) {
    const std::string arrowsMenu{kArrowLeft, kArrowDown, kArrowUp, kArrowRight};
    const std::string arrowsList{kArrowDown, ' ', kArrowUp};
    switch (mode) {
        case PickMode::List:
        case PickMode::Paged:
            return blankRun(3) + "<Esc> - exit" + blankRun(11) + "Arrow keys (" + arrowsList +
                   ") to move" + blankRun(11) + "<Enter> - select" + blankRun(3);
        // Twelve blanks take the place of "<Esc> - exit", though Esc still ends the list.
        case PickMode::QuietList:
            return blankRun(3) + blankRun(12) + blankRun(11) + "Arrow keys (" + arrowsList +
                   ") to move" + blankRun(11) + "<Enter> - select" + blankRun(3);
        case PickMode::View:
            return blankRun(3) + "<Esc> - exit" + blankRun(65);
        case PickMode::Menu:
            break;
    }
    return blankRun(3) + "<Esc> - exit" + blankRun(11) + "Arrow keys (" + arrowsMenu + ") to move" +
           blankRun(10) + "<Enter> - select" + blankRun(3);
}

// Decides more than the frame: a mode without one also shows no hot letters and does not accept
// them as keys.
bool framed(PickMode mode) {
    return mode != PickMode::Paged && mode != PickMode::View;
}
bool takesLeftRight(PickMode mode) {
    return mode == PickMode::Menu || mode == PickMode::QuietList;
}

class PickListScreen {
  public:
    PickListScreen(Console& console, int top, int left, const std::array<std::string, 2>& captions,
                   const std::vector<std::string>& items, const PickListColors& colours,
                   PickMode mode)
        : console_(console), top_(top), left_(left), colours_(colours), mode_(mode) {
        for (const auto& item : items) {
            // An empty item ends the list, so whatever follows it is not shown, nor is anything
            // after the fifteenth.
            if (item.empty() || static_cast<int>(shown_.size()) == kMostItems)
                break;
            shown_.push_back(prepareItem(item));
        }
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            if (shown_[i].separator) {
                // Counted from 1, so that 0 can mean no separator. It gets no entry in letters_,
                // whose positions therefore count only the items that can be chosen.
                separator_ = static_cast<int>(i) + 1;
            } else if (!shown_[i].text.empty()) {
                letters_ += upperChar(shown_[i].text[shown_[i].hotIndex]);
            } else {
                // Keeps the later letters in step with their items; the key loop does not look up
                // '\0', so this entry cannot be chosen.
                letters_ += '\0';
            }
        }
        width_ = std::max({captions[0].size(), captions[1].size(), longestItem()});
        captions_ = captions;
    }

    int count() const { return static_cast<int>(shown_.size()); }

    void drawFrame(FrameStyle style) {
        // Two columns on each side of the text: the border and a blank.
        const int windowWidth = static_cast<int>(width_) + 4;
        if (framed(mode_)) {
            const ColorPair frame{colours_.frame, colours_.background};
            drawFramedWindow(console_, top_, left_, windowWidth, count() + 1, frame, style);
        }
        writeHintBar(console_, hintBarFor(mode_));
        writeCentred(top_, captions_[0]);
        // The line covers the whole window width, two end pieces and width_ + 2 between them, and
        // stands in for the separator's own text, which drawItems skips.
        if (separator_ > 0) {
            const FrameCharacters frame = frameCharacters(style);
            std::string line(1, static_cast<char>(frame.separatorLeft));
            line += std::string(width_ + 2, static_cast<char>(frame.horizontal));
            line += static_cast<char>(frame.separatorRight);
            console_.writeAt(top_ + separator_, left_, line, {colours_.frame, colours_.background});
        }
        // Written after the line because it lies on top of it. Without a separator the row is
        // top_, that of the first caption.
        writeCentred(top_ + separator_, captions_[1]);
    }

    // Redraws the whole list plain and then the current item highlighted, so the old highlight
    // disappears without being remembered.
    void drawItems(int current) {
        for (int i = 1; i <= count(); ++i) {
            if (i != separator_)
                drawItem(i, false);
        }
        if (current >= 1 && current <= count() && current != separator_)
            drawItem(current, true);
    }

    // Runs the key loop from `current` until the list ends.
    Pick choose(int& current) {
        // A hot letter does not return at once: the loop goes round again so that the highlight is
        // drawn on the chosen item before the list ends.
        bool hotLetterChosen = false;
        for (;;) {
            drawItems(current);
            if (hotLetterChosen)
                return {PickOutcome::Chosen, hotItem_};
            console_.flushKeys();
            if (const auto ended = readAcceptedKey(current, hotLetterChosen))
                return *ended;
        }
    }

  private:
    std::size_t longestItem() const {
        std::size_t longest = 0;
        for (const auto& item : shown_)
            longest = std::max(longest, item.text.size());
        return longest;
    }

    void writeCentred(int row, const std::string& caption) {
        if (caption.empty())
            return;
        const int windowWidth = static_cast<int>(width_) + 4;
        // An odd remainder goes to the right: a caption of 7 in a window of 20 gets 6 columns
        // before it and 7 after. Since width_ covers both captions, the difference is at least 4.
        const int col = left_ + (windowWidth - static_cast<int>(caption.size())) / 2;
        console_.writeAt(row, col, caption, {colours_.caption, colours_.background});
    }

    void drawItem(int index, bool highlighted) {
        const ShownItem& item = shown_[static_cast<std::size_t>(index - 1)];
        const std::uint8_t bg = highlighted ? colours_.highlight : colours_.background;
        const ColorPair text{highlighted ? colors::kHighlight.fg : colours_.item, bg};
        const ColorPair hot{highlighted ? colors::kHighlightHot.fg : colours_.hotLetter, bg};
        std::string padded = item.text;
        // Padded to the common width, so that the highlight bar is equally long on every item.
        padded.resize(std::max(padded.size(), width_), ' ');
        const int row = top_ + index;
        const int col = left_ + 2;
        if (!framed(mode_) || item.text.empty()) {
            console_.writeAt(row, col, padded, text);
            return;
        }
        // Three writes, as only the hot letter has its own colour: "Exit" with hot index 1 goes
        // out as "E", "x" and "it" with its padding.
        console_.writeAt(row, col, padded.substr(0, item.hotIndex), text);
        console_.writeAt(row, col + static_cast<int>(item.hotIndex),
                         padded.substr(item.hotIndex, 1), hot);
        console_.writeAt(row, col + static_cast<int>(item.hotIndex) + 1,
                         padded.substr(item.hotIndex + 1), text);
    }

    // With five rows and the separator in row 3, Down from 2 lands on 3 and moves on to 4, and
    // Down from 5 gives 6 and wraps to 1.
    int step(int current, int direction) const {
        int next = current + direction;
        if (next == separator_)
            next += direction;
        if (next > count())
            next = 1;
        // Without a separator, Up from 1 gives 0, which equals separator_ and becomes -1; testing
        // for less than 1 catches both values.
        if (next < 1)
            next = count();
        return next;
    }

    // With the separator in row 3, row 5 is item 4, while rows 1 and 2 keep their numbers.
    int itemResult(int current) const {
        return separator_ > 0 && current > separator_ ? current - 1 : current;
    }

    // Waits for one of the mode's keys: the list's end, or nothing when the highlight moved.
    std::optional<Pick> readAcceptedKey(int& current, bool& hotLetterChosen) {
        // A key the mode does not take is dropped here, without a return to choose and so without
        // a redraw.
        for (;;) {
            const Key key = keys::upper(console_.nextKey());
            if (mode_ == PickMode::View) {
                if (keys::is(key, keys::kEsc))
                    return Pick{PickOutcome::Cancelled};
                continue;  // a list only to look at: the highlight stays
            }
            if (keys::is(key, keys::Scan::Down)) {
                current = step(current, +1);
                return std::nullopt;
            }
            if (keys::is(key, keys::Scan::Up)) {
                current = step(current, -1);
                return std::nullopt;
            }
            if (keys::is(key, keys::kEnter))
                return Pick{PickOutcome::Chosen, itemResult(current)};
            if (keys::is(key, keys::kEsc))
                return Pick{PickOutcome::Cancelled};
            if (takesLeftRight(mode_) && keys::is(key, keys::Scan::Left))
                return Pick{PickOutcome::Left};
            if (takesLeftRight(mode_) && keys::is(key, keys::Scan::Right))
                return Pick{PickOutcome::Right};
            if (mode_ == PickMode::Paged && keys::is(key, keys::Scan::PgUp))
                return Pick{PickOutcome::PageUp};
            if (mode_ == PickMode::Paged && keys::is(key, keys::Scan::PgDn))
                return Pick{PickOutcome::PageDown};
            if (framed(mode_) && key.size() == 1 && key[0] != '\0') {
                // Finds the first match, so of two items with the same hot letter the upper one is
                // chosen. The key is already in upper case, as the letters are.
                const auto position = letters_.find(key[0]);
                if (position == std::string::npos)
                    continue;
                hotItem_ = static_cast<int>(position) + 1;
                // The reverse of itemResult: with the separator in row 3, the fourth letter is
                // item 4 and the highlight goes to row 5.
                current = separator_ > 0 && hotItem_ >= separator_ ? hotItem_ + 1 : hotItem_;
                hotLetterChosen = true;
                return std::nullopt;
            }
        }
    }

    Console& console_;
    int top_;
    int left_;
    PickListColors colours_;
    PickMode mode_;
    std::vector<ShownItem> shown_;
    std::array<std::string, 2> captions_;
    std::string letters_;
    std::size_t width_ = 0;
    int separator_ = 0;
    int hotItem_ = 0;  // the item a hot letter chose
};

}  // namespace

Pick pickList(Console& console, int top, int left, int listNumber, const TitleTable& titles,
              const MenuTable& items, PickMode mode, int& current, const PickListLook& look) {
    static const std::vector<std::string> kNoItems;
    static const std::array<std::string, 2> kNoCaptions;
    // A negative number turns into a huge index, so it fails the range checks below like one that
    // is too large and gives an empty list without captions.
    const auto index = static_cast<std::size_t>(listNumber);
    const auto& listItems = index < items.size() ? items[index] : kNoItems;
    const auto& captions = index < titles.size() ? titles[index] : kNoCaptions;

    PickListScreen screen(console, top, left, captions, listItems, look.colours, mode);
    screen.drawFrame(look.style);
    if (screen.count() == 0) {
        // Nothing to choose: only Esc leaves.
        while (!keys::is(console.nextKey(), keys::kEsc)) {
        }
        return {PickOutcome::Cancelled};
    }
    // Has to follow the test for an empty list, since clamp needs an upper bound of at least 1.
    // The caller's variable follows the highlight from here on and keeps its last row, separator
    // counted.
    current = std::clamp(current, 1, screen.count());
    return screen.choose(current);
}

// Wraps the one list as number 1 of a small table, with an empty entry at 0. As current is passed
// by value, the caller does not learn where the highlight ended.
Pick pickFromList(Console& console, int top, int left, const std::vector<std::string>& items,
                  std::string_view caption, PickMode mode, int current) {
    const MenuTable table{{}, items};
    const TitleTable titles{{}, {std::string(caption), std::string()}};
    return pickList(console, top, left, 1, titles, table, mode, current);
}

}  // namespace sumcraft
