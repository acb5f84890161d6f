#pragma once

#include <functional>

#include "platform/error_numbers.h"

// A file or printer step: returns 0 on success or the error number of its failure.
using GuardedStep = std::function<ErrorNumber()>;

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
};

// Runs the step until it succeeds or the handler abandons it.
StepOutcome runGuarded(FaultHandler& faults, const GuardedStep& step);
