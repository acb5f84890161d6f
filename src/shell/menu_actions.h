#pragma once

#include <string_view>

#include "ui/menu_move.h"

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

// Runs the worksheet setup flow for one of the five problem type names.
void runWorksheetChoice(Program& program, std::string_view problemType);
// Runs the screen of a menu choice; returns when it is done.
void runMenuChoice(Program& program, MenuChoice choice);
// Runs the help viewer; returns where the menu bar goes next.
MenuMove runHelpChoice(Program& program);
