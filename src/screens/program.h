#pragma once

#include "output/printer_choice.h"
#include "platform/settings.h"
#include "ui/console.h"
#include "ui/error_trap.h"

struct FormatsTable;

// The context every screen operation works in: the console, the printer as configured, the
// settings, the saved formats and the shared abandon flag. main builds one and hands it down.
struct Program {
    Console& console;
    PrinterChoice& printer;
    const Settings& settings;
    FormatsTable& formats;
    // 0 before a guarded step; 1 after the user abandoned it (set by the error trap).
    int abandonFlag = 0;
};

// The error trap of the area, reporting an abandon in the program's abandonFlag.
inline ErrorTrap trapOf(Program& program, TrapArea area) {
    return ErrorTrap(program.console, program.abandonFlag, area);
}
