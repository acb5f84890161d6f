#include "shell/menu_actions.h"

#include "ui/program.h"

// Screens that are not part of the program yet come straight back to the menu bar.

void runWorksheetChoice(Program&, std::string_view) {}

void runMenuChoice(Program&, MenuChoice choice) {
    switch (choice) {
        case MenuChoice::ViewFormats:
        case MenuChoice::PrintFormatList:
        case MenuChoice::LoadFiles:
        case MenuChoice::BackupFiles:
        case MenuChoice::DeleteFiles:
        case MenuChoice::EditHeaders:
        case MenuChoice::Calendar:
        case MenuChoice::SendPrinterCodes:
        case MenuChoice::InstallPrinter:
        case MenuChoice::EditCustomPrinter:
            break;
    }
}

MenuMove runHelpChoice(Program&) {
    return MenuStay;
}
