#pragma once

#include <string_view>

#include "base/fault_handler.h"

namespace sumcraft {

class Console;

// The program area whose trap guards a step; each shows and handles failures its own way.
enum class TrapArea {
    SetupFlow,
    Utilities,
    Formats,
    Printing,
    SetupScreens,
    Calendar,
    Menus,
    Silent,  // any failure abandons at once, without a message or a key
};

// Stops every failing file or printer step: shows its line on row 25, runs the very same step
// again on any key (for the failures the area knows) and abandons it on Esc. A failure told
// with its reason (the print service's) shows the reason on row 24 while the trap waits, right
// above the line that names the failure; the row is given back as it was when the trap ends.
class ErrorTrap : public FaultHandler {
  public:
    // A trap of the area.
    ErrorTrap(Console& console, TrapArea area) : console_(console), area_(area) {}

    // Shows the failure's line and waits: Retry on any key for the failures the area knows
    // (after "PLEASE WAIT" is shown), Abandon on Esc. An abandon sets abandonFlag as the area's
    // variant says; a retry sets it to 0.
    FaultAnswer answer(ErrorNumber number) override;
    // As answer(number), with the reason shown on row 24 until a key ends the trap.
    FaultAnswer answerWithReason(ErrorNumber number, std::string_view reason) override;
    // Runs the step until it succeeds or is abandoned; true when it succeeded.
    bool guard(const GuardedStep& step);
    // Handles one failure with the given number as `guard` does, running `retry` on a retry.
    bool handle(ErrorNumber number, const GuardedStep& retry);
    // What the last answer left of the trap's flag: 1 after an abandon in an area whose variant
    // marks one, 0 after a retry (the callers go by what guard and answer return).
    int abandonFlag() const { return abandonFlag_; }

  private:
    FaultAnswer decide(ErrorNumber number, std::string_view reason);

    Console& console_;
    TrapArea area_;
    int abandonFlag_ = 0;
};

}  // namespace sumcraft
