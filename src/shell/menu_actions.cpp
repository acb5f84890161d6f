/*
 * Connects the main menu's choices with the screens that carry them out, so that the menu code
 * needs no screen's header. Each call runs its screen to the end before control returns to the
 * menu. Nothing is kept here between calls; what the screens share travels in the Program passed
 * through.
 */
#include "shell/menu_actions.h"

#include <string>

#include "screens/formats/formats_manager.h"
#include "screens/formats/formats_printout.h"
#include "screens/headers/header_editor.h"
#include "screens/printer/custom_printer_editor.h"
#include "screens/printer/printer_codes.h"
#include "screens/program.h"
#include "screens/utilities/calendar.h"
#include "screens/utilities/data_file_utilities.h"
#include "screens/utilities/help_viewer.h"
#include "screens/worksheet/setup_flow.h"

namespace sumcraft {

void runWorksheetChoice(Program& program, ProblemType type) {
    runWorksheetSetup(program, type);
}

// Has no default case: a new MenuChoice needs its own case here, or choosing it does nothing.
void runMenuChoice(Program& program, MenuChoice choice) {
    switch (choice) {
        case MenuChoice::ViewFormats:
            showFormatsList(program);
            break;
        case MenuChoice::PrintFormatList:
            printFormatsList(program);
            break;
        case MenuChoice::LoadFiles:
            manageDataFile(program, FileOperation::LoadFromDrive);
            break;
        case MenuChoice::BackupFiles:
            manageDataFile(program, FileOperation::BackupToDrive);
            break;
        case MenuChoice::DeleteFiles:
            manageDataFile(program, FileOperation::DeleteHere);
            break;
        case MenuChoice::EditHeaders:
            editHeaders(program);
            break;
        // The braces give today its own scope, since C++ forbids a jump to a later case label past
        // an initialised local.
        case MenuChoice::Calendar: {
            // The day as the date display shows it: a blank and the day without leading zero.
            const LocalTime today = program.console.now();
            // One reading of the clock supplies all three parts, so they cannot straddle midnight.
            // Day 7 becomes " 7" and day 14 becomes " 14".
            showCalendar(program.console, today.year, today.month, " " + std::to_string(today.day));
            break;
        }
        case MenuChoice::SendPrinterCodes: {
            // Required as an argument, but the menu has no use for it afterwards; it ends with
            // this case.
            std::string codes;
            sendPrinterCodes(program, CodeSendMode::SendFromMenu, codes);
            break;
        }
        case MenuChoice::InstallPrinter:
            installPrinter(program);
            break;
        case MenuChoice::EditCustomPrinter:
            editCustomPrinter(program);
            break;
    }
}

// Hands back a move, unlike runMenuChoice, whose callers take the bar's move from the pull-down's
// Pick.
MenuMove runHelpChoice(Program& program) {
    return showHelp(program);
}

}  // namespace sumcraft
