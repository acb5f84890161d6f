/*
 * Gathers text in a pending line, tracks its column, and hands complete lines and control codes to
 * the back end. Each back-end call passes through guarded, so failures reach the fault handler.
 * Pending text is sent before codes and before closing, which keeps the output in the order it was
 * given.
 */
#include "output/output_channel.h"

#include <utility>

#include "base/number_text.h"

namespace sumcraft {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

OutputChannel::~OutputChannel() {
    if (open_)
        backEnd_.finish();
}

StepOutcome OutputChannel::start() {
    pending_.clear();
    column_ = 1;
    const StepOutcome outcome = guarded([this] { return backEnd_.start(); });
    open_ = outcome == StepOutcome::Done;
    return outcome;
}

StepOutcome OutputChannel::close() {
    // The exchange empties the line before sending, so abandoned text cannot be sent again later.
    if (!pending_.empty() && send(std::exchange(pending_, {}), Kind::Text) != StepOutcome::Done)
        return StepOutcome::Abandoned;
    if (!open_)
        return StepOutcome::Done;
    // Cleared first, so that the destructor does not finish the printout a second time when this
    // step is abandoned.
    open_ = false;
    return guarded([this] { return backEnd_.finish(); });
}

void OutputChannel::text(std::string_view text) {
    pending_ += text;
    column_ += static_cast<int>(text.size());
}

void OutputChannel::writeNumber(long value) {
    text(integerItem(value));
}

void OutputChannel::spaces(int n) {
    if (n > 0)
        text(std::string(static_cast<std::size_t>(n), ' '));
}

// From column 18, tabTo(26) adds 8 blanks; from column 30 it ends the line and adds 25 from column
// 1.
StepOutcome OutputChannel::tabTo(int column) {
    if (column < column_ && endLine() != StepOutcome::Done)
        return StepOutcome::Abandoned;
    spaces(column - column_);
    return StepOutcome::Done;
}

StepOutcome OutputChannel::endLine() {
    pending_ += kLineEnd;
    column_ = 1;
    return send(std::exchange(pending_, {}), Kind::Text);
}

StepOutcome OutputChannel::line(std::string_view text) {
    this->text(text);
    return endLine();
}

StepOutcome OutputChannel::codes(std::string_view bytes) {
    if (!pending_.empty() && send(std::exchange(pending_, {}), Kind::Text) != StepOutcome::Done)
        return StepOutcome::Abandoned;
    if (bytes.empty())
        return StepOutcome::Done;
    return send(std::string(bytes), Kind::Codes);
}

StepOutcome OutputChannel::send(const std::string& bytes, Kind kind) {
    // A retry sends only what the failed write left; an abandoned rest is dropped, so the next
    // line does not carry it.
    std::string_view rest = bytes;
    // Set before the write, so a printout begun without start(), or whose first write fails, is
    // still finished.
    open_ = true;
    return guarded([this, &rest, kind] {
        std::size_t written = 0;
        const ErrorNumber number = kind == Kind::Text ? backEnd_.writeText(rest, written)
                                                      : backEnd_.writeCodes(rest, written);
        rest.remove_prefix(written);
        return number;
    });
}

StepOutcome OutputChannel::guarded(const GuardedStep& step) {
    return runGuarded(faults_, step, [this] { return backEnd_.failureReason(); });
}

}  // namespace sumcraft
