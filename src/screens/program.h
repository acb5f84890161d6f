#pragma once

#include "output/printer_choice.h"
#include "platform/settings.h"
#include "ui/console.h"
#include "ui/error_trap.h"

namespace sumcraft {

struct FormatsTable;

// The context every screen operation works in: the console, the printer as configured, the
// settings and the saved formats. main builds one and hands it down.
struct Program {
    Console& console;
    PrinterChoice& printer;
    const Settings& settings;
    FormatsTable& formats;
};

// The error trap of the area, on the program's console.
inline ErrorTrap trapOf(Program& program, TrapArea area) {
    return ErrorTrap(program.console, area);
}

}  // namespace sumcraft
