#include "screens/worksheet/range_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "model/unique_count.h"
#include "platform/key.h"
#include "platform/number_text.h"
#include "screens/worksheet/option_questions.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace {

constexpr ColorPair kLabel{1, 3};                  // labels, captions and "Unique:"
constexpr ColorPair kField = colors::kWindowText;  // the digits and the count
constexpr ColorPair kCursor{7, 4};                 // the digit being edited, and the messages
constexpr ColorPair kPleaseWaitLine = colors::kPleaseWait;

constexpr char kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;

constexpr int kFirstRow = 5;   // screen row of editor row 0
constexpr int kLabelCol = 24;  // the label; the minimum starts at column 35
constexpr int kLabelWidth = 11;

// The starting texts by width (index width - 1): minimum, the division minimum, maximum.
constexpr std::array<std::string_view, 4> kMinTemplates{"0", "00", "000", "0000"};
constexpr std::array<std::string_view, 4> kDivisionMinTemplates{"1", "01", "001", "0001"};
constexpr std::array<std::string_view, 4> kMaxTemplates{"9", "99", "999", "9999"};

// The row labels of two-number problems, of a three-number addition and of division.
constexpr std::array<std::string_view, 3> kTwoNumberLabels{" Top", " Bottom", ""};
constexpr std::array<std::string_view, 3> kThreeNumberLabels{" Top", " Middle", " Bottom"};
constexpr std::array<std::string_view, 3> kDivisionLabels{" Divisor", " Dividend", ""};

// The smallest value of the next digit count: 10, 100, 1000 for a count of 2, 3, 4.
constexpr std::array<std::int16_t, 5> kSmallestOfDigits{0, 0, 10, 100, 1000};
// The largest value of a digit count: 9, 99, 999 for a count of 1, 2, 3.
constexpr std::array<std::int16_t, 5> kLargestOfDigits{0, 9, 99, 999, 9999};

const std::string kSubtractionMessage =
    blankRun(9) + "The bottom min must be less than the top max (please reselect)" + blankRun(9);
const std::string kDivisionMessage =
    blankRun(5) + "The dividend max must be greater than the divisor min (please reselect)" +
    blankRun(4);
const std::string kZeroMessage =
    blankRun(12) + "Zero cannot be used for the min number (please reselect)" + blankRun(12);
const std::string kNoProblemsMessage = blankRun(3) + "<Esc> - reselect" + blankRun(13) +
                                       "No unique problems - please select new ranges" +
                                       blankRun(3);
// When the ranges have problems but none keeps the regrouping choice.
const std::string kAllRegroupMessage = blankRun(3) + "<Esc> - reselect" + blankRun(9) +
                                       "Every problem regroups - please select new ranges" +
                                       blankRun(3);
const std::string kNoneRegroupMessage = blankRun(3) + "<Esc> - reselect" + blankRun(12) +
                                        "No problem regroups - please select new ranges" +
                                        blankRun(3);

// One number of the problem: its label, field width and the two texts being edited.
struct EditorRow {
    std::string_view label;
    int width = 1;
    int templateMin = 0;
    std::string minText;
    std::string maxText;
};

int valueOf(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool isDigitKey(const Key& key) {
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

class RangeEditor {
  public:
    RangeEditor(Console& console, const WorksheetFormat& settings)
        : console_(console), settings_(settings) {
        type_ = settings.problemType;
        setUpRows();
    }

    RangeEditOutcome run(WorksheetFormat& result) {
        settings_.rangeMin = {};
        settings_.rangeMax = {};
        drawWindow(console_, 4, 23, 25, 6, colors::kWindowFrame);
        for (;;) {
            startPass();
            if (!editUntilEnter()) {
                console_.moveCursor(std::nullopt, std::nullopt, true);
                return RangeEditOutcome::ChooseDigitsAgain;
            }
            finishEntry();
            if (confirmCount())
                break;
        }
        if (!isThreeNumberAddition(settings_)) {
            settings_.rangeMin[3] = settings_.rangeMin[2];
            settings_.rangeMax[3] = settings_.rangeMax[2];
        }
        console_.moveCursor(std::nullopt, std::nullopt, true);
        result = settings_;
        return RangeEditOutcome::Finished;
    }

  private:
    void setUpRows() {
        const bool division = type_ == ProblemType::Division;
        const bool threeNumbers = type_ == ProblemType::Addition && settings_.typeOption >= 1;
        rowCount_ = threeNumbers ? 3 : 2;
        const auto& labels = division       ? kDivisionLabels
                             : threeNumbers ? kThreeNumberLabels
                                            : kTwoNumberLabels;
        for (int i = 0; i < 3; ++i)
            rows_[i].label = labels[static_cast<std::size_t>(i)];
        rows_[0].width = settings_.topDigits;
        rows_[1].width = threeNumbers ? settings_.typeOption : settings_.bottomDigits;
        rows_[2].width = settings_.bottomDigits;
        for (int i = 0; i < rowCount_; ++i) {
            EditorRow& row = rows_[i];
            row.width = std::clamp(row.width, 1, 4);
            const auto index = static_cast<std::size_t>(row.width - 1);
            row.minText = division ? kDivisionMinTemplates[index] : kMinTemplates[index];
            row.maxText = kMaxTemplates[index];
            row.templateMin = valueOf(row.minText);
        }
    }

    void startPass() {
        clearArea(console_, 12, 25, 5, 24, colors::kBody);
        zeroOk_ = orderOk_ = rowCount_;
        console_.writeAt(4, 28, "(Number ranges)", kLabel);
        console_.writeAt(5, 35, "min   max", kLabel);
        console_.writeAt(9, 25, "Unique:", kLabel);
        console_.writeAt(9, 34, blankRun(8), kLabel);
        row_ = 0, position_ = 1, digit_ = 1;
        const std::string arrows{kArrowLeft, kArrowDown, kArrowUp, kArrowRight};
        console_.writeAt(20, 1, blankRun(27) + "<" + arrows + "> - move cursor" + blankRun(28),
                         colors::kBody);
        console_.writeAt(21, 1, blankRun(27) + "<0-9>  - modify numbers" + blankRun(25),
                         colors::kBody);
        writeEditingBar();
    }

    void writeEditingBar() {
        writeHintBar(console_, blankRun(3) + "<Esc> - reselect number of digits" + blankRun(23) +
                                   "<Enter> - finished" + blankRun(3));
    }

    void writeMessage(std::string_view message) {
        console_.writeAt(25, 1, blankRun(80), kCursor);
        console_.writeAt(25, 1, message, kCursor);
    }

    // Runs the key loop; true when Enter was accepted, false on Esc.
    bool editUntilEnter() {
        for (;;) {
            checkTypeRule();
            drawRows(true);
            const Key key = nextEditorKey();
            if (keys::is(key, keys::kEsc))
                return false;
            if (keys::is(key, keys::kEnter)) {
                if (zeroOk_ >= rowCount_ && orderOk_ >= rowCount_)
                    return true;
            } else if (keys::is(key, keys::Scan::Down)) {
                row_ = row_ + 1 == rowCount_ ? 0 : row_ + 1;
                keepOrResetColumn();
            } else if (keys::is(key, keys::Scan::Up)) {
                row_ = row_ == 0 ? rowCount_ - 1 : row_ - 1;
                keepOrResetColumn();
            } else if (keys::is(key, keys::Scan::Right)) {
                moveRight();
            } else if (keys::is(key, keys::Scan::Left)) {
                moveLeft();
            } else {
                typeDigit(key[0]);
            }
        }
    }

    Key nextEditorKey() {
        console_.flushKeys();
        for (;;) {
            const Key key = console_.nextKey();
            if (isDigitKey(key) || keys::is(key, keys::kEnter) || keys::is(key, keys::kEsc) ||
                keys::is(key, keys::Scan::Up) || keys::is(key, keys::Scan::Down) ||
                keys::is(key, keys::Scan::Left) || keys::is(key, keys::Scan::Right))
                return key;
        }
    }

    // The rule that keeps every problem of the type possible, checked before every key.
    void checkTypeRule() {
        if (type_ == ProblemType::Subtraction &&
            valueOf(rows_[1].minText) >= valueOf(rows_[0].maxText)) {
            orderOk_ = 0;
            writeMessage(kSubtractionMessage);
        }
        if (type_ == ProblemType::Division &&
            valueOf(rows_[0].minText) >= valueOf(rows_[1].maxText)) {
            orderOk_ = 0;
            writeMessage(kDivisionMessage);
        }
    }

    void drawRows(bool withCursor) {
        for (int i = 0; i < rowCount_; ++i) {
            const EditorRow& row = rows_[i];
            const int screenRow = kFirstRow + 1 + i;
            const std::string label = std::string(row.label) + ":";
            console_.writeAt(screenRow, kLabelCol,
                             label + blankRun(kLabelWidth - int(label.size())), kLabel);
            console_.writeAt(screenRow, kLabelCol + kLabelWidth, row.minText + " - " + row.maxText,
                             kField);
        }
        if (withCursor) {
            const EditorRow& row = rows_[row_];
            const std::string& text = position_ <= row.width ? row.minText : row.maxText;
            console_.writeAt(kFirstRow + 1 + row_, 34 + position_, std::string(1, text[digit_ - 1]),
                             kCursor);
        }
    }

    bool allWidthsEqual() const {
        for (int i = 1; i < rowCount_; ++i)
            if (rows_[i].width != rows_[0].width)
                return false;
        return true;
    }

    void keepOrResetColumn() {
        if (!allWidthsEqual())
            position_ = 1, digit_ = 1;
    }

    void moveRight() {
        const int width = rows_[row_].width;
        if (position_ == width)
            position_ = width + 4, digit_ = 1;
        else if (position_ == 2 * width + 3)
            position_ = 1, digit_ = 1;
        else
            ++position_, ++digit_;
    }

    void moveLeft() {
        const int width = rows_[row_].width;
        if (position_ == 1)
            position_ = 2 * width + 3, digit_ = width;
        else if (position_ == width + 4)
            position_ = width, digit_ = width;
        else
            --position_, --digit_;
    }

    // Rows from the first that pass the test, up to the first that fails.
    template <typename Test>
    int rowsPassing(Test test) const {
        int count = 0;
        while (count < rowCount_ && test(rows_[count]))
            ++count;
        return count;
    }

    void typeDigit(char digit) {
        EditorRow& row = rows_[row_];
        std::string& text = position_ <= row.width ? row.minText : row.maxText;
        text[digit_ - 1] = digit;
        zeroOk_ =
            rowsPassing([](const EditorRow& r) { return valueOf(r.minText) >= r.templateMin; });
        if (zeroOk_ < rowCount_) {
            writeMessage(kZeroMessage);
            return;
        }
        orderOk_ = rowsPassing(
            [](const EditorRow& r) { return valueOf(r.minText) <= valueOf(r.maxText); });
        if (orderOk_ < rowCount_) {
            const std::string_view label = rows_[orderOk_].label;
            const int k = (29 - static_cast<int>(label.size())) / 2;
            writeMessage(blankRun(k) + std::string(label) +
                         " has the min greater than the max (please reselect)" + blankRun(k));
            return;
        }
        writeEditingBar();
        moveRight();
    }

    // Takes the texts as ranges and makes them fit the type, then asks the option question.
    void finishEntry() {
        drawRows(false);
        clearArea(console_, 20, 26, 1, 40, colors::kBody);
        for (int i = 0; i < rowCount_; ++i) {
            settings_.rangeMin[i + 1] = static_cast<std::int16_t>(valueOf(rows_[i].minText));
            settings_.rangeMax[i + 1] = static_cast<std::int16_t>(valueOf(rows_[i].maxText));
        }
        auto& low = settings_.rangeMin;
        auto& high = settings_.rangeMax;
        if (type_ == ProblemType::Subtraction) {
            // The top number can always be at least the bottom number.
            low[1] = std::max(low[1], low[2]);
            high[2] = std::min(high[2], high[1]);
        }
        if (type_ == ProblemType::Division) {
            // The dividend can always be at least the divisor.
            low[2] = std::max(low[2], low[1]);
            high[1] = std::min(high[1], high[2]);
        }
        if (type_ == ProblemType::Multiplication)
            applyTopDigitRule();
        settings_.topDigits = static_cast<std::int16_t>(digitCount(high[1]));
        settings_.bottomDigits = static_cast<std::int16_t>(digitCount(high[2]));
        if (type_ == ProblemType::Addition && settings_.typeOption != 0) {
            settings_.typeOption = static_cast<std::int16_t>(digitCount(high[2]));
            settings_.bottomDigits = static_cast<std::int16_t>(digitCount(high[3]));
        }
        if (type_ == ProblemType::Division) {
            const bool offerTables = settings_.topDigits == 1 && settings_.bottomDigits <= 2;
            settings_.typeOption =
                static_cast<std::int16_t>(askDivisionAnswers(console_, offerTables));
        }
        if (offersRegrouping(settings_.problemType))
            settings_.regrouping = askRegrouping(console_);
    }

    // Asks the top-digit question only when the top could have fewer digits than the bottom.
    void applyTopDigitRule() {
        auto& low = settings_.rangeMin;
        auto& high = settings_.rangeMax;
        settings_.typeOption = 0;
        if (digitCount(low[1]) < digitCount(high[2]) && digitCount(high[1]) >= digitCount(low[2]))
            settings_.typeOption = static_cast<std::int16_t>(askTopDigitRule(console_));
        if (settings_.typeOption != 1)
            return;
        const int topDigits = digitCount(high[1]);
        if (digitCount(high[2]) > topDigits)
            high[2] = kLargestOfDigits[static_cast<std::size_t>(topDigits)];
        if (digitCount(low[1]) < digitCount(low[2]))
            low[1] = kSmallestOfDigits[static_cast<std::size_t>(digitCount(low[2]))];
    }

    // Counts and shows the unique problems; true when the user goes on with Enter.
    bool confirmCount() {
        console_.writeAt(9, 25, "Unique:", kLabel);
        console_.writeAt(
            25, 1,
            blankRun(12) + "PLEASE WAIT - calculating the number of unique problems" + blankRun(13),
            kPleaseWaitLine);
        console_.refresh();
        const int count =
            countUniqueProblems(settings_.problemType, settings_.typeOption, settings_.rangeMin,
                                settings_.rangeMax, settings_.regrouping);
        settings_.uniqueCount = static_cast<std::int16_t>(count);
        console_.writeAt(9, 34, countText(count), kField);
        if (count == 0)
            writeMessage(noProblemsMessage());
        else
            writeHintBar(console_, blankRun(3) + "<Esc> - reselect ranges" + blankRun(33) +
                                       "<Enter> - continue" + blankRun(3));
        console_.flushKeys();
        for (;;) {
            const Key key = console_.nextKey();
            if (keys::is(key, keys::kEsc))
                return false;
            if (count != 0 && keys::is(key, keys::kEnter))
                return true;
        }
    }

    // Why the count is 0: the ranges, or the regrouping choice (the editor's own checks leave
    // every addition and subtraction at least one problem).
    const std::string& noProblemsMessage() const {
        switch (settings_.regrouping) {
            case Regrouping::None:
                return kAllRegroupMessage;
            case Regrouping::EveryProblem:
                return kNoneRegroupMessage;
            case Regrouping::Any:
                break;
        }
        return kNoProblemsMessage;
    }

    std::string countText(int count) const {
        if (type_ == ProblemType::Division && settings_.typeOption == 2) {
            if (count > 300)
                return " > 300";
        } else if (count > 1000) {
            return " > 1000";
        }
        return integerItem(count) + blankRun(4);
    }

    Console& console_;
    WorksheetFormat settings_;
    ProblemType type_;
    std::array<EditorRow, 3> rows_;
    int rowCount_ = 2;
    int row_ = 0;       // the current row, from 0
    int position_ = 1;  // the cell within the row: 1..width minimum, +3 separator, then maximum
    int digit_ = 1;     // the digit within its own text, from 1
    int zeroOk_ = 0;
    int orderOk_ = 0;
};

}  // namespace

RangeEditOutcome editRanges(Console& console, WorksheetFormat& settings) {
    RangeEditor editor(console, settings);
    return editor.run(settings);
}
