#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/error_numbers.h"

namespace sumcraft {

// A file or printer step: returns 0 on success or the error number of its failure.
using GuardedStep = std::function<ErrorNumber()>;

// Why the step just failed, in words, where the part that failed can say (the print service
// gives its own reason: "queue office stopped: Out of paper"); empty otherwise.
using FailureReason = std::function<std::string()>;

// What to do about a failed step.
enum class FaultAnswer { Retry, Abandon };

// How a guarded step ended.
enum class StepOutcome { Done, Abandoned };

// Decides about the failures of file and printer steps: the full-screen program asks the user
// (the error trap), the command line reports and gives up.
class FaultHandler {
  public:
    virtual ~FaultHandler() = default;
    // Called once for every failure of a step; Retry runs the very same step again.
    virtual FaultAnswer answer(ErrorNumber number) = 0;
    // Called instead of answer(number) for a failure whose step told its reason in words, so
    // that the user learns what to fix; a handler that shows no reasons answers for the number.
    virtual FaultAnswer answerWithReason(ErrorNumber number, std::string_view /*reason*/) {
        return answer(number);
    }
};

// Runs the step until it succeeds or the handler abandons it.
StepOutcome runGuarded(FaultHandler& faults, const GuardedStep& step);
// Runs the step until it succeeds or the handler abandons it, telling the handler the reason of
// every failure that has one.
StepOutcome runGuarded(FaultHandler& faults, const GuardedStep& step, const FailureReason& reason);

}  // namespace sumcraft
