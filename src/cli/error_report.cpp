#include "cli/error_report.h"

#include "base/text.h"

namespace sumcraft {

FaultAnswer ErrorReport::answer(ErrorNumber number) {
    say(doing_.empty() ? failureText(number) : failureText(number) + " " + doing_);
    return FaultAnswer::Abandon;
}

FaultAnswer ErrorReport::answerWithReason(ErrorNumber number, std::string_view reason) {
    const std::string line =
        doing_.empty() ? failureText(number) : failureText(number) + " " + doing_;
    say(line + ": " + std::string(reason));
    return FaultAnswer::Abandon;
}

// Names, paths and reasons in a line may hold any byte: escaped, none of them can split the
// line or act on the terminal.
void ErrorReport::say(std::string_view line) {
    out_ << "sumcraft1: " << escapeControls(line) << '\n' << std::flush;
}

FaultAnswer GoingWithout::answer(ErrorNumber number) {
    report_.say(failureText(number) + " " + doing_ + " " + file_ + "; " + without_);
    return FaultAnswer::Abandon;
}

FaultAnswer GoingWithout::answerWithReason(ErrorNumber number, std::string_view reason) {
    report_.say(failureText(number) + " " + doing_ + " " + file_ + ": " + std::string(reason) +
                "; " + without_);
    return FaultAnswer::Abandon;
}

}  // namespace sumcraft
