/*
 * Asks the user on row 25 what to do about a failed step and turns the key into retry or abandon.
 * Both answer and answerWithReason lead to decide, which picks the area's entry in kVariants,
 * shows the reason if there is one, writes one of three lines and waits for a key. On top of that,
 * guard runs a step through runGuarded with the trap as its handler, and handle starts from a
 * failure that has already happened. Callers learn the result from the return value, while
 * abandonFlag_ keeps its trace between calls.
 */
#include "ui/error_trap.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/number_text.h"
#include "base/text.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

enum class NumberForm { Hash, ColonHash };

// How one area's trap treats failures.
struct TrapVariant {
    TrapArea area;
    std::string_view retryNumbers;  // the numbers offered retry or abandon, as bytes
    NumberForm otherForm;
    bool hidesCursor;
    // False leaves abandonFlag_ as the last answer left it; it does not clear it.
    bool setsFlagOnEsc;
    bool knowsCopyOntoItself;
};

// The numbers as characters, so that each variant's list is one constant.
constexpr char kFileRetries[] = {25, 27, 53, 61, 64, 68, 70, 71, 72, 76, 0};
// The closing 0 ends the list when it is turned into a string_view, so it is not itself a number
// on offer.
constexpr char kUtilityRetries[] = {25, 27, 53, 61, 64, 68, 70, 71, 72, 76, 99, 0};
constexpr char kSetupFlowRetries[] = {25, 27, 53, 61, 68, 70, 71, 72, 0};
constexpr char kSetupScreenRetries[] = {68, 0};

constexpr std::array<TrapVariant, 7> kVariants{{
    {TrapArea::SetupFlow, kSetupFlowRetries, NumberForm::Hash, true, true, false},
    {TrapArea::Utilities, kUtilityRetries, NumberForm::Hash, false, true, true},
    {TrapArea::Formats, kFileRetries, NumberForm::Hash, true, true, false},
    {TrapArea::Printing, kFileRetries, NumberForm::Hash, true, true, false},
    {TrapArea::SetupScreens, kSetupScreenRetries, NumberForm::ColonHash, true, true, false},
    {TrapArea::Calendar, "", NumberForm::ColonHash, true, false, false},
    {TrapArea::Menus, "", NumberForm::ColonHash, false, false, false},
}};

// Silent has no entry in the table and would get the fallback, the SetupFlow variant, so decide
// has to deal with it before it asks here.
const TrapVariant& variantOf(TrapArea area) {
    for (const auto& variant : kVariants) {
        if (variant.area == area)
            return variant;
    }
    return kVariants[0];
}

// The range is checked before the cast to char: 309, for example, would narrow to 53 and match a
// listed number.
bool offersRetry(const TrapVariant& variant, ErrorNumber number) {
    return number > 0 && number < 128 &&
           variant.retryNumbers.find(static_cast<char>(number)) != std::string_view::npos;
}

void startRow25(Console& console, const TrapVariant& variant) {
    if (variant.hidesCursor) {
        console.moveCursor(25, 1, false);
    } else {
        console.moveCursor(25, 1);
    }
}

// The row adds up to 80 columns: 18 before the message, 40 for the blanks and prompt after it, and
// 22 shared by the message and its padding. A message of 14 characters is followed by 8 closing
// blanks; the sum holds for messages of up to 22 characters.
void writeRetryLine(Console& console, const TrapVariant& variant, std::string_view message) {
    startRow25(console, variant);
    console.setColors(colors::kHintBar);
    console.write(blankRun(3) + "<Esc> - exit " + blankRun(2));
    console.setColors(colors::kErrorLine);
    console.write(message);
    console.setColors(colors::kHintBar);
    console.write(blankRun(3) + "correct problem - any key to continue" +
                  blankRun(22 - static_cast<int>(message.size())));
}

void writeOtherErrorLine(Console& console, const TrapVariant& variant, ErrorNumber number) {
    startRow25(console, variant);
    console.setColors(colors::kHintBar);
    console.write(blankRun(3) + "<Esc> - exit " + blankRun(5));
    console.setColors(colors::kErrorLine);
    console.write(variant.otherForm == NumberForm::Hash
                      ? " AN UNANTICIPATED ERROR HAS OCCURRED  #"
                      : " AN UNANTICIPATED ERROR HAS OCCURRED: #");
    console.write(integerItem(number));
    console.setColors(colors::kHintBar);
    // A longer number leaves fewer closing blanks.
    console.write(blankRun(19 - static_cast<int>(joinedInteger(number).size())));
}

void writeCopyOntoItselfLine(Console& console, const TrapVariant& variant) {
    startRow25(console, variant);
    console.setColors(colors::kHintBar);
    console.write(blankRun(3) + "<Esc> - exit " + blankRun(5));
    console.setColors(colors::kErrorLine);
    console.write(errorMessage(errors::kFileAlreadyOpen));
    console.setColors(colors::kHintBar);
    console.write(blankRun(18));
}

// Row 24 holds a failure's reason while the trap waits: one row above the trap's line, in its
// colours, the reason in the error colours starting under the message (further left when it is
// long). What the row held before is put back when the trap ends.
class ReasonRow {
  public:
    static constexpr int kRow = 24;
    static constexpr int kMessageColumn = 19;

    ReasonRow(Console& console, std::string_view reason) : console_(console) {
        if (reason.empty())
            return;
        // The cells have to be read before the writes below replace them.
        for (int col = 1; col <= Screen::kCols; ++col)
            saved_[static_cast<std::size_t>(col - 1)] = console.screen().at(kRow, col);
        shown_ = true;
        // A reason may quote a name or a path, which may hold any byte.
        std::string text = " " + cp437::fromUtf8Loosely(escapeControls(reason));
        // Cut to one less than the screen's width, to leave room for the closing blank.
        text.resize(std::min<std::size_t>(text.size(), Screen::kCols - 1));
        text += ' ';
        const int width = static_cast<int>(text.size());
        // On 80 columns, 40 converted characters make a width of 42 and start at min(19, 39) = 19.
        // With 70 the width is 72 and the start moves left to 9, so that the closing blank falls
        // in column 80.
        const int start = std::min(kMessageColumn, Screen::kCols + 1 - width);
        console.writeAt(kRow, 1, blankRun(Screen::kCols), colors::kHintBar);
        console.writeAt(kRow, start, text, colors::kErrorLine);
    }
    // Covers a way out that skips giveBack, such as an exception during the key wait; after an
    // earlier giveBack it does nothing.
    ~ReasonRow() { giveBack(); }
    // A copy would hold the saved cells as well and write the row back a second time.
    ReasonRow(const ReasonRow&) = delete;
    ReasonRow& operator=(const ReasonRow&) = delete;

    // Puts the row back as it was; the cursor and colours stay as the trap left them.
    void giveBack() {
        if (!shown_)
            return;
        shown_ = false;
        const CursorState cursor = console_.screen().cursor;
        const ColorPair pair = console_.colors();
        // Written cell by cell because neighbouring cells may differ in colour.
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = saved_[static_cast<std::size_t>(col - 1)];
            console_.writeAt(kRow, col, std::string(1, static_cast<char>(cell.ch)),
                             ColorPair{cell.fg, cell.bg});
        }
        console_.moveCursor(cursor.row, cursor.col, cursor.visible, cursor.start, cursor.stop);
        console_.setColors(pair);
    }

  private:
    Console& console_;
    std::array<Cell, Screen::kCols> saved_{};
    bool shown_ = false;
};

void waitForEsc(Console& console) {
    while (console.waitKey() != keys::kEsc) {
    }
}

}  // namespace

bool ErrorTrap::guard(const GuardedStep& step) {
    return runGuarded(*this, step) == StepOutcome::Done;
}

// With no failure this is a success and the step is not run. After a retry answer the step goes
// through guard, so a further failure is asked about in the same way.
bool ErrorTrap::handle(ErrorNumber number, const GuardedStep& retry) {
    if (number == errors::kNone)
        return true;
    if (answer(number) == FaultAnswer::Abandon)
        return false;
    return guard(retry);
}

FaultAnswer ErrorTrap::answer(ErrorNumber number) {
    return decide(number, {});
}

FaultAnswer ErrorTrap::answerWithReason(ErrorNumber number, std::string_view reason) {
    return decide(number, reason);
}

FaultAnswer ErrorTrap::decide(ErrorNumber number, std::string_view reason) {
    if (area_ == TrapArea::Silent) {
        abandonFlag_ = 1;
        return FaultAnswer::Abandon;
    }
    const TrapVariant& variant = variantOf(area_);
    ReasonRow reasonRow(console_, reason);
    if (offersRetry(variant, number)) {
        writeRetryLine(console_, variant, errorMessage(number));
        // Drops keys typed before the line appeared, so that they cannot start a retry or abandon
        // the step unseen.
        console_.flushKeys();
        const int key = console_.waitKey();
        // Cannot be left to the destructor, which runs only at the return: the refresh below would
        // still show the reason, and it would stay in view during the retry.
        reasonRow.giveBack();
        if (key == keys::kEsc) {
            if (variant.setsFlagOnEsc)
                abandonFlag_ = 1;
            return FaultAnswer::Abandon;
        }
        // Left unread, the scan code would be taken for a key of its own by the next read.
        if (key == 0)
            console_.waitKey();  // the scan code of an extended key
        abandonFlag_ = 0;
        writePleaseWait(console_);
        console_.refresh();  // the retry may take a while: show that it runs
        return FaultAnswer::Retry;
    }
    // Reached only when the number offers no retry, so the area's retry list takes precedence over
    // this line.
    if (variant.knowsCopyOntoItself && number == errors::kFileAlreadyOpen) {
        writeCopyOntoItselfLine(console_, variant);
    } else {
        writeOtherErrorLine(console_, variant, number);
    }
    waitForEsc(console_);
    reasonRow.giveBack();
    if (variant.setsFlagOnEsc)
        abandonFlag_ = 1;
    return FaultAnswer::Abandon;
}

}  // namespace sumcraft
