#pragma once

#include <optional>

#include "model/regrouping.h"
#include "model/worksheet_entries.h"

namespace sumcraft {

class Console;

// The one-list questions of the settings: the Variety mix, the Multiplication top-digit rule and
// the Division answer mode, which fill typeOption, and the regrouping of an addition or a
// subtraction. None erases its list; the caller redraws.

// "Select Mix": returns the mix chosen, or nothing when the user pressed Esc.
std::optional<VarietyMix> askMix(Console& console);
// "# of Digits in Top": returns "Must be >= bottom" or "Allow < bottom"; it cannot be cancelled.
TopDigitRule askTopDigitRule(Console& console);
// "Division Answers": returns remainders, integer only or, only when offerTables, division
// tables; it cannot be cancelled.
DivisionAnswers askDivisionAnswers(Console& console, bool offerTables);
// "Regrouping": returns Any, None or Every problem; it cannot be cancelled.
Regrouping askRegrouping(Console& console);

}  // namespace sumcraft
