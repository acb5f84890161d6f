#include "screens/worksheet/range_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/key.h"
#include "base/number_text.h"
#include "model/worksheet_entries.h"
#include "screens/worksheet/option_questions.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr ColorPair kLabel{1, 3};                  // labels, captions and "Unique:"
constexpr ColorPair kField = colors::kWindowText;  // the digits and the count
constexpr ColorPair kCursor{7, 4};                 // the digit being edited, and the messages
constexpr ColorPair kPleaseWaitLine = colors::kPleaseWait;

constexpr char kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;

constexpr int kFirstRow = 5;   // screen row of editor row 0
constexpr int kLabelCol = 24;  // the label; the minimum starts at column 35
constexpr int kLabelWidth = 11;

// One number of the problem: its label, field width and the two texts being edited.
struct EditorRow {
    std::string label;
    int width = 1;
    std::string minText;
    std::string maxText;
};

// Leading zeros add nothing, so "007" gives 7. The texts have at most four digits, so the result
// is at most 9999 and fits the 16-bit range fields.
int valueOf(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The text of a field of `width` digits that holds the value, with leading zeros.
std::string fieldText(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

bool isDigitKey(const Key& key) {
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

bool isDigitCheck(const SettingsRefusal& refusal) {
    return refusal.rule == SettingsRule::ZeroMinimum || refusal.rule == SettingsRule::MinAboveMax;
}

bool isTypeRule(const SettingsRefusal& refusal) {
    return refusal.rule == SettingsRule::SubtractionRule ||
           refusal.rule == SettingsRule::DivisionRule;
}

// The editor's screen and keys; what the ranges must be, and what they become, is the model's
// (finishSettings).
class RangeEditor {
  public:
    RangeEditor(Console& console, const WorksheetFormat& settings)
        : console_(console), type_(settings.problemType) {
        setUpRows(settings);
    }

    RangeEditOutcome run(WorksheetFormat& result) {
        drawWindow(console_, 4, 23, 25, 6, colors::kWindowFrame);
        for (;;) {
            startPass();
            if (!editUntilEnter()) {
                console_.moveCursor(std::nullopt, std::nullopt, true);
                return RangeEditOutcome::ChooseDigitsAgain;
            }
            const SettingsOutcome outcome = finishEntry();
            if (confirmCount(outcome)) {
                takeResult(outcome.settings, result);
                break;
            }
        }
        console_.moveCursor(std::nullopt, std::nullopt, true);
        return RangeEditOutcome::Finished;
    }

  private:
    void setUpRows(const WorksheetFormat& settings) {
        threeNumbers_ = type_ == ProblemType::Addition && settings.typeOption >= 1;
        rowCount_ = threeNumbers_ ? 3 : 2;
        const auto names = rangeRowNames(type_, threeNumbers_);
        rows_[0].width = settings.topDigits;
        rows_[1].width = threeNumbers_ ? settings.typeOption : settings.bottomDigits;
        rows_[2].width = settings.bottomDigits;
        // The fields start at the smallest minimum the type takes and the largest maximum.
        const int lowest = type_ == ProblemType::Division ? 1 : 0;
        for (int i = 0; i < rowCount_; ++i) {
            EditorRow& row = rows_[static_cast<std::size_t>(i)];
            row.label = " " + std::string(names[static_cast<std::size_t>(i)]);
            row.width = std::clamp(row.width, 1, 4);
            row.minText = fieldText(lowest, row.width);
            row.maxText =
                fieldText(kLargestOfDigits[static_cast<std::size_t>(row.width)], row.width);
        }
    }

    // The entries as the fields hold them, with the answers given so far.
    WorksheetEntries entries() const {
        WorksheetEntries e;
        e.type = type_;
        const auto entryOf = [this](int i) {
            const EditorRow& row = rows_[static_cast<std::size_t>(i)];
            return NumberRange{valueOf(row.minText), valueOf(row.maxText)};
        };
        e.topDigits = rows_[0].width;
        e.top = entryOf(0);
        const int bottomRow = rowCount_ - 1;
        e.bottomDigits = rows_[static_cast<std::size_t>(bottomRow)].width;
        e.bottom = entryOf(bottomRow);
        if (threeNumbers_) {
            e.middleDigits = rows_[1].width;
            e.middle = entryOf(1);
        }
        return e;
    }

    void startPass() {
        clearArea(console_, 12, 25, 5, 24, colors::kBody);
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

    void writeMessage(const SettingsRefusal& refusal) {
        console_.writeAt(25, 1, blankRun(80), kCursor);
        console_.writeAt(25, 1, rowMessage(refusal), kCursor);
    }

    // Row 25's line for a refusal: the model's words in the editor's places.
    std::string rowMessage(const SettingsRefusal& refusal) const {
        const std::string& words = refusal.message;
        switch (refusal.rule) {
            case SettingsRule::SubtractionRule:
                return blankRun(9) + words + blankRun(9);
            case SettingsRule::DivisionRule:
                return blankRun(5) + words + blankRun(4);
            case SettingsRule::ZeroMinimum:
                return blankRun(12) + words + blankRun(12);
            case SettingsRule::MinAboveMax: {
                // Centred on the row's label, which is a blank and the number's name.
                const int k = (29 - static_cast<int>(labelOf(refusal.entry).size())) / 2;
                return blankRun(k) + " " + words + blankRun(k);
            }
            case SettingsRule::NoProblems:
                return blankRun(3) + "<Esc> - reselect" +
                       blankRun(58 - static_cast<int>(words.size())) + words + blankRun(3);
            default:
                return words;
        }
    }

    const std::string& labelOf(SettingsEntry entry) const {
        if (entry == SettingsEntry::TopMin || entry == SettingsEntry::TopMax)
            return rows_[0].label;
        if (entry == SettingsEntry::MiddleMin || entry == SettingsEntry::MiddleMax)
            return rows_[1].label;
        return rows_[static_cast<std::size_t>(rowCount_ - 1)].label;
    }

    // Runs the key loop; true when Enter was accepted, false on Esc.
    bool editUntilEnter() {
        for (;;) {
            // The rule that keeps every problem of the type possible, checked before every key.
            const SettingsOutcome checked = finishSettings(entries());
            for (const SettingsRefusal& refusal : checked.refusals) {
                if (isTypeRule(refusal))
                    writeMessage(refusal);
            }
            drawRows(true);
            const Key key = nextEditorKey();
            if (keys::is(key, keys::kEsc))
                return false;
            if (keys::is(key, keys::kEnter)) {
                if (checked.rangesAccepted())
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

    EditorRow& currentRow() { return rows_[static_cast<std::size_t>(row_)]; }

    void drawRows(bool withCursor) {
        for (int i = 0; i < rowCount_; ++i) {
            const EditorRow& row = rows_[static_cast<std::size_t>(i)];
            const int screenRow = kFirstRow + 1 + i;
            const std::string label = row.label + ":";
            console_.writeAt(screenRow, kLabelCol,
                             label + blankRun(kLabelWidth - int(label.size())), kLabel);
            console_.writeAt(screenRow, kLabelCol + kLabelWidth, row.minText + " - " + row.maxText,
                             kField);
        }
        if (withCursor) {
            const EditorRow& row = currentRow();
            const std::string& text = position_ <= row.width ? row.minText : row.maxText;
            console_.writeAt(kFirstRow + 1 + row_, 34 + position_,
                             std::string(1, text[static_cast<std::size_t>(digit_ - 1)]), kCursor);
        }
    }

    bool allWidthsEqual() const {
        for (int i = 1; i < rowCount_; ++i)
            if (rows_[static_cast<std::size_t>(i)].width != rows_[0].width)
                return false;
        return true;
    }

    // With equal widths a position means the same cell in every row. Otherwise it could fall on
    // the separator: position 6 is the first maximum digit for width 2 but a separator cell for
    // width 3. The cursor then goes back to the first digit.
    void keepOrResetColumn() {
        if (!allWidthsEqual())
            position_ = 1, digit_ = 1;
    }

    void moveRight() {
        const int width = currentRow().width;
        if (position_ == width)
            position_ = width + 4, digit_ = 1;
        else if (position_ == 2 * width + 3)
            position_ = 1, digit_ = 1;
        else
            ++position_, ++digit_;
    }

    void moveLeft() {
        const int width = currentRow().width;
        if (position_ == 1)
            position_ = 2 * width + 3, digit_ = width;
        else if (position_ == width + 4)
            position_ = width, digit_ = width;
        else
            --position_, --digit_;
    }

    // A typed digit replaces the one under the cursor; the cursor moves on only when no
    // minimum is 0 where it may not be and none is above its maximum.
    void typeDigit(char digit) {
        EditorRow& row = currentRow();
        std::string& text = position_ <= row.width ? row.minText : row.maxText;
        text[static_cast<std::size_t>(digit_ - 1)] = digit;
        const SettingsOutcome checked = finishSettings(entries());
        for (const SettingsRefusal& refusal : checked.refusals) {
            if (isDigitCheck(refusal)) {
                writeMessage(refusal);
                return;
            }
        }
        writeEditingBar();
        moveRight();
    }

    // Enter was taken: the rows lose their highlight, the model adjusts the ranges, and the
    // questions the ranges ask are asked in turn.
    SettingsOutcome finishEntry() {
        drawRows(false);
        clearArea(console_, 20, 26, 1, 40, colors::kBody);
        WorksheetEntries e = entries();
        SettingsOutcome outcome = finishSettings(e);
        while (!outcome.finished() && outcome.refusals.front().rule == SettingsRule::Unanswered) {
            switch (outcome.refusals.front().entry) {
                case SettingsEntry::TopDigitRule:
                    e.topDigitRule = askTopDigitRule(console_);
                    break;
                case SettingsEntry::DivisionAnswers:
                    e.divisionAnswers =
                        askDivisionAnswers(console_, outcome.questions.divisionTables);
                    break;
                case SettingsEntry::Regrouping:
                    e.regrouping = askRegrouping(console_);
                    break;
                default:  // the problems per page and the mix are the setup flow's
                    return outcome;
            }
            outcome = finishSettings(e);
        }
        return outcome;
    }

    // Shows the unique problems; true when the user goes on with Enter.
    bool confirmCount(const SettingsOutcome& outcome) {
        console_.writeAt(9, 25, "Unique:", kLabel);
        console_.writeAt(
            25, 1,
            blankRun(12) + "PLEASE WAIT - calculating the number of unique problems" + blankRun(13),
            kPleaseWaitLine);
        console_.refresh();
        const bool counted = outcome.rangesFinished();
        const std::string& shown = outcome.uniqueCountShown;
        console_.writeAt(9, 34,
                         shown.starts_with('>')
                             ? " " + shown
                             : integerItem(outcome.settings.uniqueCount) + blankRun(4),
                         kField);
        if (counted)
            writeHintBar(console_, blankRun(3) + "<Esc> - reselect ranges" + blankRun(33) +
                                       "<Enter> - continue" + blankRun(3));
        else
            writeMessage(outcome.refusals.front());
        console_.flushKeys();
        for (;;) {
            const Key key = console_.nextKey();
            if (keys::is(key, keys::kEsc))
                return false;
            if (counted && keys::is(key, keys::kEnter))
                return true;
        }
    }

    // What the editor hands back: the ranges, digit counts, option, regrouping and count.
    static void takeResult(const WorksheetFormat& finished, WorksheetFormat& result) {
        result.rangeMin = finished.rangeMin;
        result.rangeMax = finished.rangeMax;
        result.topDigits = finished.topDigits;
        result.typeOption = finished.typeOption;
        result.bottomDigits = finished.bottomDigits;
        result.regrouping = finished.regrouping;
        result.uniqueCount = finished.uniqueCount;
    }

    Console& console_;
    ProblemType type_;
    bool threeNumbers_ = false;
    std::array<EditorRow, 3> rows_;
    int rowCount_ = 2;
    int row_ = 0;       // the current row, from 0
    int position_ = 1;  // the cell within the row: 1..width minimum, +3 separator, then maximum
    int digit_ = 1;     // the digit within its own text, from 1
};

}  // namespace

RangeEditOutcome editRanges(Console& console, WorksheetFormat& settings) {
    RangeEditor editor(console, settings);
    return editor.run(settings);
}

}  // namespace sumcraft
