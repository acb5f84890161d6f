/*
 * Repeats a file or printer step until it returns kNone or the fault handler answers Abandon, with
 * no limit on the tries.
 */
#include "base/fault_handler.h"

namespace sumcraft {

StepOutcome runGuarded(FaultHandler& faults, const GuardedStep& step) {
    return runGuarded(faults, step, FailureReason());
}

StepOutcome runGuarded(FaultHandler& faults, const GuardedStep& step, const FailureReason& reason) {
    for (;;) {
        const ErrorNumber number = step();
        if (number == errors::kNone)
            return StepOutcome::Done;
        // Calling an empty std::function would throw, so a missing reason counts as empty text.
        const std::string why = reason ? reason() : std::string();
        const FaultAnswer answer =
            why.empty() ? faults.answer(number) : faults.answerWithReason(number, why);
        if (answer == FaultAnswer::Abandon)
            return StepOutcome::Abandoned;
    }
}

}  // namespace sumcraft
