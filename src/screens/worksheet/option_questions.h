#pragma once

#include <optional>

#include "model/regrouping.h"

class Console;

// The one-list questions of the settings: the Variety mix, the Multiplication top-digit rule and
// the Division answer mode, which fill typeOption, and the regrouping of an addition or a
// subtraction. None erases its list; the caller redraws.

// "Select Mix": returns the mix 1..4, or nothing when the user pressed Esc.
std::optional<int> askMix(Console& console);
// "# of Digits in Top": returns 1 ("Must be >= bottom") or 2 ("Allow < bottom"); it cannot be
// cancelled.
int askTopDigitRule(Console& console);
// "Division Answers": returns 1 (remainders), 2 (integer only) or, only when offerTables, 3
// (division tables); it cannot be cancelled.
int askDivisionAnswers(Console& console, bool offerTables);
// "Regrouping": returns Any, None or Every problem; it cannot be cancelled.
Regrouping askRegrouping(Console& console);
