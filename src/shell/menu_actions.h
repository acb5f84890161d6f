#pragma once

#include "model/worksheet_format.h"
#include "ui/menu_move.h"

namespace sumcraft {

struct Program;

// Every function the main menu reaches.
enum class MenuChoice {
    ViewFormats,
    PrintFormatList,
    LoadFiles,
    BackupFiles,
    DeleteFiles,
    EditHeaders,
    Calendar,
    SendPrinterCodes,
    InstallPrinter,
    EditCustomPrinter,
};

// Runs the worksheet setup flow for a problem type.
void runWorksheetChoice(Program& program, ProblemType type);
// Runs the screen of a menu choice; returns when it is done.
void runMenuChoice(Program& program, MenuChoice choice);
// Runs the help viewer; returns where the menu bar goes next.
MenuMove runHelpChoice(Program& program);

}  // namespace sumcraft
