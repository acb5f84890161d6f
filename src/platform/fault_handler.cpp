/*
 * Repeats a step until it returns kNone or the handler answers Abandon, with no limit on tries.
 */
#include "platform/fault_handler.h"

StepOutcome runGuarded(FaultHandler& faults, const GuardedStep& step) {
    for (;;) {
        const ErrorNumber number = step();
        if (number == errors::kNone)
            return StepOutcome::Done;
        if (faults.answer(number) == FaultAnswer::Abandon)
            return StepOutcome::Abandoned;
    }
}
