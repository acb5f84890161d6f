#pragma once

#include "ui/line_editor.h"

namespace sumcraft {

struct Program;

// The fields of a printer function and of the printer's name (the first line), with their
// captions.
inline constexpr LineField kCodeLineField{
    FieldBehaviour::CodeLine,
    19,
    6,
    70,
    {FieldCaption{17, 6,
                  "Function name,..............decimal control codes....................."}}};
inline constexpr LineField kPrinterNameField{
    FieldBehaviour::CodeLine,
    19,
    6,
    70,
    {FieldCaption{17, 6, "Printer name (max of 15 characters)", 70},
     FieldCaption{18, 6, "..............."}}};

// The custom printer editor: shows the name and the function lines of SUMCRFT1.PRC one at a
// time and saves, adds and erases them until Esc or an abandoned file step; leaves row 21 blank
// from column 25 and the rest of its screen for the menu to clear.
void editCustomPrinter(Program& program);

}  // namespace sumcraft
