#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/format_check.h"
#include "model/number_range.h"
#include "model/problem_type.h"
#include "model/regrouping.h"
#include "model/worksheet_format.h"

namespace sumcraft {

// The rules that turn what a user enters for a worksheet into finished settings: the range
// editor's checks and their words, its adjustments to the type, the option questions, the
// count, the problems per page and the Variety mix. Every front end (the range editor and the
// setup flow, the command line's options, the browser's form) finishes settings through
// finishSettings, so all of them refuse alike and in the same words.

// The answers that fill typeOption, by the numbers the record stores.
enum class TopDigitRule : std::int16_t {
    MustBeAtLeastBottom = 1,  // "Must be >= bottom"
    AllowFewerDigits = 2,     // "Allow < bottom"
};
enum class DivisionAnswers : std::int16_t {
    Remainders = 1,   // "Allow remainders"
    IntegerOnly = 2,  // "Integer only"
    Tables = 3,       // "Division tables", offered for a one-digit divisor and a dividend to 99
};
enum class VarietyMix : std::int16_t {
    AddSubtract = 1,          // "Add + Subtract"
    AddMultiply = 2,          // "Add + Multiply"
    SubtractMultiply = 3,     // "Sub + Multiply"
    AddSubtractMultiply = 4,  // "Add + Sub + Mult"
};

// The items of the questions as their lists show them, indexed by the answer's stored value
// (index 0 unused).
inline constexpr std::array<std::string_view, 3> kTopDigitRuleNames = {"", "Must be >= bottom",
                                                                       "Allow < bottom"};
inline constexpr std::array<std::string_view, 4> kDivisionAnswerNames = {
    "", "Allow remainders", "Integer only", "Division tables"};
inline constexpr std::array<std::string_view, 5> kVarietyMixNames = {
    "", "Add + Subtract", "Add + Multiply", "Sub + Multiply", "Add + Sub + Mult"};

// What a front end collects for one worksheet. The digit counts are the widths of the entry
// fields (1..4; the middle number's 0..4, 0 for none, and only an addition has one); the
// numbers are the top (divisor), middle and bottom (dividend), each its minimum and maximum. An
// answer not given yet is none: the entries then stop at the first question they ask without an
// answer.
struct WorksheetEntries {
    ProblemType type = ProblemType::Addition;
    int topDigits = 1;
    int middleDigits = 0;
    int bottomDigits = 1;
    NumberRange top;
    NumberRange middle;
    NumberRange bottom;
    std::optional<TopDigitRule> topDigitRule;  // asked only where the top could be shorter
    std::optional<DivisionAnswers> divisionAnswers;
    std::optional<Regrouping> regrouping;  // asked for an addition or a subtraction
    std::optional<int> across;
    std::optional<int> down;
    std::optional<VarietyMix> mix;
};

// The entry a refusal concerns.
enum class SettingsEntry {
    TopDigits,
    MiddleDigits,
    BottomDigits,
    TopMin,
    TopMax,
    MiddleMin,
    MiddleMax,
    BottomMin,
    BottomMax,
    Ranges,  // the ranges together: they allow no problem
    TopDigitRule,
    DivisionAnswers,
    Regrouping,
    Across,
    Down,
    Mix,
};

// The rule a refusal keeps.
enum class SettingsRule {
    DigitCount,        // a digit count the setup flow does not offer
    FieldWidth,        // a value below 0 or wider than its digit count
    SubtractionRule,   // the bottom min is not below the top max
    DivisionRule,      // the dividend max is not above the divisor min
    ZeroMinimum,       // a division's minimum of 0
    MinAboveMax,       // a number's minimum above its maximum
    Unanswered,        // a question the entries ask has no answer yet
    NotAnAnswer,       // an answer that is none of the question's items
    TablesNotOffered,  // "Division tables" where the question does not offer them
    NoProblems,        // the ranges (under the regrouping choice) allow no problem
    PerPage,           // problems across or down outside the page's limits
};

// Why entries are refused: the rule, the entry, and the words the program shows for it (the
// range editor's row 25 without its blanks, a question's title, the per-page prompt).
struct SettingsRefusal {
    SettingsRule rule;
    SettingsEntry entry;
    std::string message;

    bool operator==(const SettingsRefusal&) const = default;
};

// The questions the entries ask, known once their ranges pass.
struct SettingsQuestions {
    bool topDigitRule = false;
    bool divisionAnswers = false;
    bool divisionTables = false;  // the division question offers "Division tables"
    bool regrouping = false;
    bool mix = false;
};

// What finishSettings makes of entries: finished settings, or the refusals that stop them.
struct SettingsOutcome {
    // Empty when the settings are finished. While the ranges break the editor's rules, every
    // rule it shows a message for, in the order it shows them (the first is on row 25: the
    // type's rule, then a zero minimum or else a minimum above its maximum); after that, the
    // one refusal that stopped the entries.
    std::vector<SettingsRefusal> refusals;
    // The settings, or as far as they got: the ranges, digit counts, option, regrouping and
    // count as the range editor leaves them once past it, then across, down and the mix.
    WorksheetFormat settings;
    SettingsQuestions questions;
    // The count as the range editor shows it ("855", "> 1000", "> 300"), once counted.
    std::string uniqueCountShown;

    bool finished() const { return refusals.empty(); }
    // True once the ranges pass the range editor's checks (its Enter is taken).
    bool rangesAccepted() const;
    // True once the range editor has counted and found problems: it may return its settings.
    bool rangesFinished() const;
};

// The names of the range editor's rows, top first: "Top", "Bottom"; "Top", "Middle", "Bottom"
// for a three-number addition; "Divisor", "Dividend" for a division (empty for no row).
std::array<std::string_view, 3> rangeRowNames(ProblemType type, bool threeNumbers);

// Checks the entries as the range editor, its questions, the problems-per-page screen and the
// mix question do, adjusts the ranges to the type as the range editor does, and gives finished
// settings or the refusals (see SettingsOutcome).
SettingsOutcome finishSettings(const WorksheetEntries& entries);

// The count as the range editor shows it: "> 300" above 300 for integer-only division, "> 1000"
// above 1000, else the number.
std::string uniqueCountShown(ProblemType type, int typeOption, int count);

}  // namespace sumcraft
