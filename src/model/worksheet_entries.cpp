/*
 * Turns the answers given in the worksheet setup into finished settings, or into refusals that
 * name a rule, an entry and the words to show. finishSettings runs the stages in a fixed order:
 * field widths, range checks, range adjustment with its questions and count, then the problems per
 * page. A stage that refuses ends the run, and what was filled in so far stays in the outcome.
 * Later stages rely on earlier ones: lookups by digit count need the checked widths, and the page
 * limits need the digit counts taken from the adjusted ranges.
 */
#include "model/worksheet_entries.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "base/number_text.h"
#include "model/unique_count.h"

namespace sumcraft {

namespace {

constexpr std::string_view kSubtractionWords =
    "The bottom min must be less than the top max (please reselect)";
constexpr std::string_view kDivisionWords =
    "The dividend max must be greater than the divisor min (please reselect)";
constexpr std::string_view kZeroWords = "Zero cannot be used for the min number (please reselect)";
// Begins with a blank because checkRanges puts the row's name in front, as in "Top has the min
// greater than the max".
constexpr std::string_view kMinAboveMaxWords =
    " has the min greater than the max (please reselect)";
constexpr std::string_view kNoProblemsWords = "No unique problems - please select new ranges";
constexpr std::string_view kAllRegroupWords = "Every problem regroups - please select new ranges";
constexpr std::string_view kNoneRegroupWords = "No problem regroups - please select new ranges";
constexpr std::string_view kTablesWords =
    "Division tables are offered for divisors to 9 and dividends to 99";

// One row of the range editor: its number's name, field width and entry, and the entries a
// refusal of its minimum or maximum concerns.
struct Row {
    std::string_view name;
    int width;
    NumberRange entry;
    SettingsEntry minEntry;
    SettingsEntry maxEntry;
};

// The rows in the editor's order: top, (middle,) bottom.
struct Rows {
    std::array<Row, 3> rows{};
    int count = 2;

    const Row& operator[](int index) const { return rows[static_cast<std::size_t>(index)]; }
};

// The type is tested as well as the count, because the rows are built before checkFields has
// refused a middle number on another type.
bool threeNumbers(const WorksheetEntries& e) {
    return e.type == ProblemType::Addition && e.middleDigits > 0;
}

// The bottom number is the last row in both cases, so it moves from index 1 to index 2 when there
// is a middle number. takeRanges stores row i in slot i + 1, which makes this order also the slot
// order of the settings.
Rows rowsOf(const WorksheetEntries& e) {
    const auto names = rangeRowNames(e.type, threeNumbers(e));
    Rows r;
    r.rows[0] = {names[0], e.topDigits, e.top, SettingsEntry::TopMin, SettingsEntry::TopMax};
    if (threeNumbers(e)) {
        r.rows[1] = {names[1], e.middleDigits, e.middle, SettingsEntry::MiddleMin,
                     SettingsEntry::MiddleMax};
        r.rows[2] = {names[2], e.bottomDigits, e.bottom, SettingsEntry::BottomMin,
                     SettingsEntry::BottomMax};
        r.count = 3;
    } else {
        r.rows[1] = {names[1], e.bottomDigits, e.bottom, SettingsEntry::BottomMin,
                     SettingsEntry::BottomMax};
    }
    return r;
}

SettingsRefusal refusal(SettingsRule rule, SettingsEntry entry, std::string message) {
    return {rule, entry, std::move(message)};
}

// Entries no front end should make: a digit count the setup flow does not offer, a value its
// field cannot hold. The editor makes none of them, so the words are the program's own.
std::optional<SettingsRefusal> checkFields(const WorksheetEntries& e, const Rows& rows) {
    const auto digitsOutside = [](int digits, int low) { return digits < low || digits > 4; };
    const std::string bottomName(rows[rows.count - 1].name);
    if (digitsOutside(e.topDigits, 1))
        return refusal(SettingsRule::DigitCount, SettingsEntry::TopDigits,
                       std::string(rows[0].name) + " digits must be 1 to 4");
    if (e.type != ProblemType::Addition && e.middleDigits != 0)
        return refusal(SettingsRule::DigitCount, SettingsEntry::MiddleDigits,
                       "Only an addition has a middle number");
    if (digitsOutside(e.middleDigits, 0))
        return refusal(SettingsRule::DigitCount, SettingsEntry::MiddleDigits,
                       "Middle digits must be 0 to 4");
    if (digitsOutside(e.bottomDigits, 1))
        return refusal(SettingsRule::DigitCount, SettingsEntry::BottomDigits,
                       bottomName + " digits must be 1 to 4");
    // Runs only after the digit counts have passed, since the width is the index into
    // kLargestOfDigits. It also leaves values small enough for the 16-bit range fields that
    // takeRanges fills.
    for (int i = 0; i < rows.count; ++i) {
        const Row& row = rows[i];
        const int widest = kLargestOfDigits[static_cast<std::size_t>(row.width)];
        const auto outside = [widest](int value) { return value < 0 || value > widest; };
        const std::string limits = " must be 0 to " + std::to_string(widest);
        if (outside(row.entry.low))
            return refusal(SettingsRule::FieldWidth, row.minEntry,
                           std::string(row.name) + " min" + limits);
        if (outside(row.entry.high))
            return refusal(SettingsRule::FieldWidth, row.maxEntry,
                           std::string(row.name) + " max" + limits);
    }
    return std::nullopt;
}

// The range editor's checks of the typed ranges, in the order its row 25 shows them: the
// type's rule (checked before every key, so its message stands last), then a minimum of 0 for
// a division, or else, only when there is none, the first row whose minimum is above its
// maximum (the checks of a typed digit).
std::vector<SettingsRefusal> checkRanges(const WorksheetEntries& e, const Rows& rows) {
    // The list holds at most two refusals: one type rule, then one zero minimum or one minimum
    // above its maximum. A subtraction with top 5 to 3 and bottom 4 to 9 gets both, as 4 is not
    // below 3 and 5 is above 3.
    std::vector<SettingsRefusal> found;
    if (e.type == ProblemType::Subtraction && e.bottom.low >= e.top.high)
        found.push_back(refusal(SettingsRule::SubtractionRule, SettingsEntry::BottomMin,
                                std::string(kSubtractionWords)));
    if (e.type == ProblemType::Division && e.top.low >= e.bottom.high)
        found.push_back(refusal(SettingsRule::DivisionRule, SettingsEntry::BottomMax,
                                std::string(kDivisionWords)));
    // The limit of 1 holds for divisor and dividend alike and keeps a zero divisor out of the
    // settings. For the other types the limit is 0, which checkFields has already ensured.
    const int lowest = e.type == ProblemType::Division ? 1 : 0;
    for (int i = 0; i < rows.count; ++i) {
        if (rows[i].entry.low < lowest) {
            found.push_back(
                refusal(SettingsRule::ZeroMinimum, rows[i].minEntry, std::string(kZeroWords)));
            return found;
        }
    }
    for (int i = 0; i < rows.count; ++i) {
        if (rows[i].entry.low > rows[i].entry.high) {
            found.push_back(refusal(SettingsRule::MinAboveMax, rows[i].minEntry,
                                    std::string(rows[i].name) + std::string(kMinAboveMaxWords)));
            break;
        }
    }
    return found;
}

// The ranges as the range editor takes them on Enter, adjusted so that the type can always be
// satisfied.
void takeRanges(const Rows& rows, ProblemType type, WorksheetFormat& s) {
    for (int i = 0; i < rows.count; ++i) {
        const auto slot = static_cast<std::size_t>(i + 1);
        s.rangeMin[slot] = static_cast<std::int16_t>(rows[i].entry.low);
        s.rangeMax[slot] = static_cast<std::int16_t>(rows[i].entry.high);
    }
    auto& low = s.rangeMin;
    auto& high = s.rangeMax;
    // With a top of 5 to 20 and a bottom of 8 to 30, both become 8 to 20. Neither range can end up
    // empty, because checkRanges has made sure that the bottom min is below the top max and that
    // no min is above its own max.
    if (type == ProblemType::Subtraction) {
        // The top number can always be at least the bottom number.
        low[1] = std::max(low[1], low[2]);
        high[2] = std::min(high[2], high[1]);
    }
    // The same with the roles swapped, since slot 1 is the divisor: divisors 5 to 50 with
    // dividends 3 to 40 become 5 to 40 for both.
    if (type == ProblemType::Division) {
        // The dividend can always be at least the divisor.
        low[2] = std::max(low[2], low[1]);
        high[1] = std::min(high[1], high[2]);
    }
}

// "Must be >= bottom": the top keeps at least the bottom's digits.
void keepTopDigits(WorksheetFormat& s) {
    auto& low = s.rangeMin;
    auto& high = s.rangeMax;
    const int topDigits = digitCount(high[1]);
    // For a top of 5 to 50 and a bottom of 10 to 200, the bottom max drops to the largest
    // two-digit number and the top min rises to the smallest. The question is asked only when the
    // top max has at least as many digits as the bottom min, so both ranges keep at least one
    // value.
    if (digitCount(high[2]) > topDigits)
        high[2] = static_cast<std::int16_t>(kLargestOfDigits[static_cast<std::size_t>(topDigits)]);
    if (digitCount(low[1]) < digitCount(low[2]))
        low[1] = static_cast<std::int16_t>(
            kSmallestOfDigits[static_cast<std::size_t>(digitCount(low[2]))]);
}

// The prompt of the problems-per-page screen with its limits, as it asks again.
std::string perPagePrompt(std::string_view what, int low, int high) {
    return "Input number of problems " + std::string(what) + " page (" + integerItem(low) + "to" +
           integerItem(high) + ")";
}

// The count's refusal: why there is no problem, the ranges or the regrouping choice (the
// editor's checks leave every addition and subtraction at least one problem).
SettingsRefusal noProblems(Regrouping regrouping) {
    // The words state the reverse of the choice: when no problem without regrouping was found,
    // every problem regroups, and the other way round.
    switch (regrouping) {
        case Regrouping::None:
            return refusal(SettingsRule::NoProblems, SettingsEntry::Regrouping,
                           std::string(kAllRegroupWords));
        case Regrouping::EveryProblem:
            return refusal(SettingsRule::NoProblems, SettingsEntry::Regrouping,
                           std::string(kNoneRegroupWords));
        case Regrouping::Any:
            break;
    }
    return refusal(SettingsRule::NoProblems, SettingsEntry::Ranges, std::string(kNoProblemsWords));
}

SettingsRefusal unanswered(SettingsEntry entry, std::string words) {
    return refusal(SettingsRule::Unanswered, entry, std::move(words));
}

// The question's answer when it is one of its items, from 1 (0 for the regrouping) to `last`.
template <typename Answer>
bool isAnswer(Answer answer, int first, int last) {
    const int value = static_cast<int>(answer);
    return value >= first && value <= last;
}

SettingsRefusal notAnAnswer(SettingsEntry entry, std::string_view question) {
    return refusal(SettingsRule::NotAnAnswer, entry,
                   "That is no answer to \"" + std::string(question) + "\"");
}

// The range editor's questions and count, after its checks passed: none when it may return.
std::optional<SettingsRefusal> finishRanges(const WorksheetEntries& e, const Rows& rows,
                                            SettingsOutcome& out) {
    WorksheetFormat& s = out.settings;
    takeRanges(rows, e.type, s);
    s.typeOption = static_cast<std::int16_t>(threeNumbers(e) ? e.middleDigits : 0);
    if (e.type == ProblemType::Multiplication) {
        // Asked only when the top could have fewer digits than the bottom.
        out.questions.topDigitRule = digitCount(s.rangeMin[1]) < digitCount(s.rangeMax[2]) &&
                                     digitCount(s.rangeMax[1]) >= digitCount(s.rangeMin[2]);
        // For a top of 5 to 50 and a bottom of 10 to 200 the question applies: 5 has fewer digits
        // than 200, and 50 has as many as 10. When even the top max has fewer digits than the
        // bottom min, the rule could not be met and is not offered; typeOption then stays 0.
        if (out.questions.topDigitRule) {
            if (!e.topDigitRule)
                return unanswered(SettingsEntry::TopDigitRule, "# of Digits in Top");
            if (!isAnswer(*e.topDigitRule, 1, 2))
                return notAnAnswer(SettingsEntry::TopDigitRule, "# of Digits in Top");
            s.typeOption = static_cast<std::int16_t>(*e.topDigitRule);
            if (*e.topDigitRule == TopDigitRule::MustBeAtLeastBottom)
                keepTopDigits(s);
        }
    }
    // Digit counts are taken anew from the adjusted maxima, as these may be shorter than the typed
    // field widths: a 3-digit field with a max of 45 counts as 2 digits.
    s.topDigits = static_cast<std::int16_t>(digitCount(s.rangeMax[1]));
    s.bottomDigits = static_cast<std::int16_t>(digitCount(s.rangeMax[2]));
    if (threeNumbers(e)) {
        s.typeOption = static_cast<std::int16_t>(digitCount(s.rangeMax[2]));
        s.bottomDigits = static_cast<std::int16_t>(digitCount(s.rangeMax[3]));
    }
    if (e.type == ProblemType::Division) {
        out.questions.divisionAnswers = true;
        // Uses the adjusted divisor max, which takeRanges has limited to the dividend max:
        // divisors 2 to 20 with dividends 4 to 9 become divisors 2 to 9, and tables are offered.
        out.questions.divisionTables = s.topDigits == 1 && s.bottomDigits <= 2;
        if (!e.divisionAnswers)
            return unanswered(SettingsEntry::DivisionAnswers, "Division Answers");
        if (!isAnswer(*e.divisionAnswers, 1, 3))
            return notAnAnswer(SettingsEntry::DivisionAnswers, "Division Answers");
        if (*e.divisionAnswers == DivisionAnswers::Tables && !out.questions.divisionTables)
            return refusal(SettingsRule::TablesNotOffered, SettingsEntry::DivisionAnswers,
                           std::string(kTablesWords));
        s.typeOption = static_cast<std::int16_t>(*e.divisionAnswers);
    }
    if (offersRegrouping(e.type)) {
        out.questions.regrouping = true;
        if (!e.regrouping)
            return unanswered(SettingsEntry::Regrouping, "Regrouping");
        if (!isAnswer(*e.regrouping, 0, 2))
            return notAnAnswer(SettingsEntry::Regrouping, "Regrouping");
        s.regrouping = *e.regrouping;
    }
    // The count must come after the answers, since typeOption and the regrouping choice decide
    // what is counted. It reads the bottom of a two-number problem from slot 2, so it does not
    // need the copy made below.
    const int count =
        countUniqueProblems(e.type, s.typeOption, s.rangeMin, s.rangeMax, s.regrouping);
    s.uniqueCount = static_cast<std::int16_t>(count);
    out.uniqueCountShown = uniqueCountShown(e.type, s.typeOption, count);
    if (count == 0)
        return noProblems(s.regrouping);
    // Two-number formats carry the bottom range in slot 3 as well as in slot 2. A three-number
    // addition already has its own bottom there, which this copy would overwrite with the middle
    // number.
    if (!threeNumbers(e)) {
        s.rangeMin[3] = s.rangeMin[2];
        s.rangeMax[3] = s.rangeMax[2];
    }
    return std::nullopt;
}

// The problems-per-page screen and the mix question.
std::optional<SettingsRefusal> finishPage(const WorksheetEntries& e, SettingsOutcome& out) {
    WorksheetFormat& s = out.settings;
    // The limits are worked out before the mix is stored, because until then typeOption holds what
    // finishRanges put there, such as the middle digits of an addition, the answer mode of a
    // division or 0 for Variety.
    const int maxDigits = largestDigitCount(e.type, s.topDigits, s.typeOption, s.bottomDigits);
    const PerPageLimits limits =
        perPageLimits(e.type, s.topDigits, s.typeOption, s.bottomDigits, maxDigits);
    const std::string across = perPagePrompt("across", limits.acrossMin, limits.acrossMax);
    if (!e.across)
        return unanswered(SettingsEntry::Across, across);
    if (*e.across < limits.acrossMin || *e.across > limits.acrossMax)
        return refusal(SettingsRule::PerPage, SettingsEntry::Across, across);
    s.acrossCount = static_cast<std::int16_t>(*e.across);
    const std::string down = perPagePrompt("down", limits.downMin, limits.downMax);
    if (!e.down)
        return unanswered(SettingsEntry::Down, down);
    if (*e.down < limits.downMin || *e.down > limits.downMax)
        return refusal(SettingsRule::PerPage, SettingsEntry::Down, down);
    s.downCount = static_cast<std::int16_t>(*e.down);
    if (e.type == ProblemType::Variety) {
        out.questions.mix = true;
        if (!e.mix)
            return unanswered(SettingsEntry::Mix, "Select Mix");
        if (!isAnswer(*e.mix, 1, 4))
            return notAnAnswer(SettingsEntry::Mix, "Select Mix");
        s.typeOption = static_cast<std::int16_t>(*e.mix);
    }
    return std::nullopt;
}

}  // namespace

std::array<std::string_view, 3> rangeRowNames(ProblemType type, bool threeNumbersAdded) {
    // The divisor comes first, so it takes the top's row and slot, and the dividend takes the
    // bottom's.
    if (type == ProblemType::Division)
        return {"Divisor", "Dividend", ""};
    if (threeNumbersAdded)
        return {"Top", "Middle", "Bottom"};
    return {"Top", "Bottom", ""};
}

bool SettingsOutcome::rangesAccepted() const {
    if (refusals.empty())
        return true;
    // Looking at the first refusal is enough, because the field and range checks end the run
    // before a later stage can add one of its own.
    switch (refusals.front().rule) {
        case SettingsRule::DigitCount:
        case SettingsRule::FieldWidth:
        case SettingsRule::SubtractionRule:
        case SettingsRule::DivisionRule:
        case SettingsRule::ZeroMinimum:
        case SettingsRule::MinAboveMax:
            return false;
        case SettingsRule::Unanswered:
        case SettingsRule::NotAnAnswer:
        case SettingsRule::TablesNotOffered:
        case SettingsRule::NoProblems:
        case SettingsRule::PerPage:
            break;
    }
    return true;
}

bool SettingsOutcome::rangesFinished() const {
    if (!rangesAccepted())
        return false;
    if (refusals.empty())
        return true;
    const SettingsRefusal& first = refusals.front();
    // Unanswered comes from both the range questions and the page stage, so the entry decides: an
    // open regrouping question gives false, an open down count gives true.
    return first.rule == SettingsRule::PerPage ||
           (first.rule == SettingsRule::Unanswered &&
            (first.entry == SettingsEntry::Across || first.entry == SettingsEntry::Down ||
             first.entry == SettingsEntry::Mix));
}

SettingsOutcome finishSettings(const WorksheetEntries& entries) {
    SettingsOutcome out;
    out.settings.problemType = entries.type;
    const Rows rows = rowsOf(entries);
    if (auto bad = checkFields(entries, rows)) {
        out.refusals.push_back(std::move(*bad));
        return out;
    }
    out.refusals = checkRanges(entries, rows);
    if (!out.refusals.empty())
        return out;
    if (auto bad = finishRanges(entries, rows, out)) {
        out.refusals.push_back(std::move(*bad));
        return out;
    }
    if (auto bad = finishPage(entries, out))
        out.refusals.push_back(std::move(*bad));
    return out;
}

std::string uniqueCountShown(ProblemType type, int typeOption, int count) {
    // The caps set by countUniqueProblems lie one above these limits, so 300 is shown as it is and
    // 301 turns into "> 300".
    if (type == ProblemType::Division && typeOption == 2) {
        if (count > 300)
            return "> 300";
    } else if (count > 1000) {
        return "> 1000";
    }
    return std::to_string(count);
}

}  // namespace sumcraft
