#pragma once

#include <functional>

#include "platform/error_numbers.h"

struct Program;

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

// A file or printer step: returns 0 on success or the error number of its failure.
using GuardedStep = std::function<ErrorNumber()>;

// Stops every failing file or printer step: shows its line on row 25, runs the very same step
// again on any key (for the failures the area knows) and abandons it on Esc.
class ErrorTrap {
  public:
    ErrorTrap(Program& program, TrapArea area) : program_(program), area_(area) {}

    // Runs the step until it succeeds or is abandoned; true when it succeeded. An abandon sets
    // abandonFlag as the area's variant says; a retry sets it to 0.
    bool guard(const GuardedStep& step);
    // Handles one failure with the given number as `guard` does, running `retry` on a retry.
    bool handle(ErrorNumber number, const GuardedStep& retry);

  private:
    Program& program_;
    TrapArea area_;
};
