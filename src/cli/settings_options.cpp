#include "cli/settings_options.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <string_view>

#include "base/cp437.h"
#include "base/text.h"
#include "model/worksheet_entries.h"

namespace sumcraft {

namespace {

OptionSettings refusedWith(std::string line) {
    OptionSettings made;
    made.refusals.push_back(std::move(line));
    return made;
}

std::string typeWord(ProblemType type) {
    std::string word(problemTypeName(type));
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// "an addition", "a subtraction": the type as a refusal names it.
std::string aType(ProblemType type) {
    const std::string word = typeWord(type);
    return (type == ProblemType::Addition ? "an " : "a ") + word;
}

// An option that belongs to one kind of worksheet only, refused for the others.
struct TypeOption {
    std::string_view name;
    bool given;
    bool fits;
    std::string_view forWhat;
};

std::optional<std::string> refusalOfTypeOptions(const SettingsOptions& o, ProblemType type) {
    const std::array<TypeOption, 4> typeOptions = {{
        {"--division-answers", o.divisionAnswers.has_value(), type == ProblemType::Division,
         "a division"},
        {"--top-digits", o.topDigitRule.has_value(), type == ProblemType::Multiplication,
         "a multiplication"},
        {"--mix", o.mix.has_value(), type == ProblemType::Variety, "a variety worksheet"},
        {"--regrouping", o.regrouping.has_value(), offersRegrouping(type),
         "an addition or a subtraction"},
    }};
    for (const TypeOption& option : typeOptions) {
        if (option.given && !option.fits)
            return std::string(option.name) + " is for " + std::string(option.forWhat) +
                   ", not for " + aType(type);
    }
    return std::nullopt;
}

// The range a field of this width starts with in the range editor: all zeros (a division's
// minimum ending in 1) up to all nines.
NumberRange fullWidth(ProblemType type, int digits) {
    if (digits < 1 || digits > 4)
        return {};  // the digit count itself is refused
    return {type == ProblemType::Division ? 1 : 0,
            kLargestOfDigits[static_cast<std::size_t>(digits)]};
}

// The entries of the options: the digit counts and ranges of each number, top first, and the
// answers given.
std::optional<std::string> entriesOf(const SettingsOptions& o, WorksheetEntries& e) {
    const ProblemType type = *o.type;
    e.type = type;
    const bool threeNumbers = o.digits.size() == 3;
    if (threeNumbers && type != ProblemType::Addition)
        return "--digits takes two counts for " + aType(type) +
               ": only an addition has a middle number";
    e.topDigits = o.digits.front();
    e.bottomDigits = o.digits.back();
    e.middleDigits = threeNumbers ? o.digits[1] : 0;
    // A middle number of no digits is none, as at the setup flow's prompt.
    const std::size_t numbers = e.middleDigits > 0 ? 3 : 2;
    if (!o.ranges.empty() && o.ranges.size() != numbers)
        return "--range takes one MIN-MAX for each of the " + std::to_string(numbers) +
               " numbers, top first";
    const auto rangeOf = [&](std::size_t number, int digits) {
        return o.ranges.empty() ? fullWidth(type, digits) : o.ranges[number];
    };
    e.top = rangeOf(0, e.topDigits);
    if (numbers == 3)
        e.middle = rangeOf(1, e.middleDigits);
    e.bottom = rangeOf(numbers - 1, e.bottomDigits);
    e.topDigitRule = o.topDigitRule;
    e.divisionAnswers = o.divisionAnswers;
    e.regrouping = o.regrouping;
    e.mix = o.mix;
    e.across = o.across;
    e.down = o.down;
    return std::nullopt;
}

// A question without an answer given takes the item its list offers first, as the menus' Enter
// does; true when the entry was one of the questions.
bool answerFirstItem(SettingsEntry entry, WorksheetEntries& e) {
    switch (entry) {
        case SettingsEntry::TopDigitRule:
            e.topDigitRule = TopDigitRule::MustBeAtLeastBottom;
            return true;
        case SettingsEntry::DivisionAnswers:
            e.divisionAnswers = DivisionAnswers::Remainders;
            return true;
        case SettingsEntry::Regrouping:
            e.regrouping = Regrouping::Any;
            return true;
        case SettingsEntry::Mix:
            e.mix = VarietyMix::AddSubtract;
            return true;
        default:
            return false;
    }
}

// The line of a refusal: the program's words, and for the problems per page the option they
// concern with the screen's prompt and its limits.
std::string refusalLine(const SettingsRefusal& refusal, const SettingsOptions& o) {
    const bool across = refusal.entry == SettingsEntry::Across;
    if (refusal.rule == SettingsRule::Unanswered)
        return std::string(across ? "--across" : "--down") + " is needed: " + refusal.message;
    if (refusal.rule == SettingsRule::PerPage)
        return std::string(across ? "--across " : "--down ") +
               std::to_string(across ? *o.across : *o.down) + ": " + refusal.message;
    return refusal.message;
}

std::string rangeText(const WorksheetFormat& s, int slot) {
    const auto index = static_cast<std::size_t>(slot);
    return std::to_string(s.rangeMin[index]) + " - " + std::to_string(s.rangeMax[index]);
}

std::string labelled(std::string_view label, const std::string& value) {
    constexpr std::size_t kLabelWidth = 12;
    std::string line(label);
    line.resize(kLabelWidth, ' ');
    return line + value;
}

}  // namespace

OptionSettings settingsOfOptions(const SettingsOptions& options) {
    if (!options.type)
        return refusedWith(
            "--type is needed: addition, subtraction, multiplication, division or "
            "variety");
    if (options.digits.empty())
        return refusedWith(
            "--digits is needed: the digits of each number, top first, such as "
            "2,2");
    if (const auto refusal = refusalOfTypeOptions(options, *options.type))
        return refusedWith(*refusal);
    WorksheetEntries entries;
    if (const auto refusal = entriesOf(options, entries))
        return refusedWith(*refusal);
    SettingsOutcome outcome = finishSettings(entries);
    while (!outcome.finished() && outcome.refusals.front().rule == SettingsRule::Unanswered &&
           answerFirstItem(outcome.refusals.front().entry, entries))
        outcome = finishSettings(entries);
    // The editor asks the top-digit question only where the ranges make it matter; an answer
    // to a question that is never asked would change nothing, which the user should know.
    if (options.topDigitRule && outcome.rangesAccepted() && !outcome.questions.topDigitRule)
        return refusedWith(
            "--top-digits does not apply: with these ranges the menus do not ask "
            "\"# of Digits in Top\" (the top can never have fewer digits than the "
            "bottom, or always has)");
    OptionSettings made;
    made.uniqueCountShown = outcome.uniqueCountShown;
    for (const SettingsRefusal& refusal : outcome.refusals)
        made.refusals.push_back(refusalLine(refusal, options));
    if (!made.refusals.empty())
        return made;
    made.settings = outcome.settings;
    return made;
}

std::string uniqueCountText(const WorksheetFormat& settings) {
    return uniqueCountShown(settings.problemType, settings.typeOption, settings.uniqueCount);
}

std::vector<std::string> settingsLines(const WorksheetFormat& s) {
    const bool threeNumbers = isThreeNumberAddition(s);
    const auto names = rangeRowNames(s.problemType, threeNumbers);
    std::vector<std::string> lines;
    if (!s.formatName.empty())
        lines.push_back(labelled("Format:", cp437::toUtf8(escapeControls(s.formatName))));
    lines.push_back(labelled("Type:", std::string(problemTypeName(s.problemType))));
    lines.push_back(labelled(std::string(names[0]) + ":", rangeText(s, 1)));
    lines.push_back(labelled(std::string(names[1]) + ":", rangeText(s, 2)));
    if (threeNumbers)
        lines.push_back(labelled(std::string(names[2]) + ":", rangeText(s, 3)));
    const auto option = static_cast<std::size_t>(s.typeOption);
    switch (s.problemType) {
        case ProblemType::Multiplication:
            lines.push_back(labelled("Top digits:", option >= 1 && option <= 2
                                                        ? std::string(kTopDigitRuleNames[option])
                                                        : "not asked"));
            break;
        case ProblemType::Division:
            if (option >= 1 && option <= 3)
                lines.push_back(labelled("Answers:", std::string(kDivisionAnswerNames[option])));
            break;
        case ProblemType::Variety:
            if (option >= 1 && option <= 4)
                lines.push_back(labelled("Mix:", std::string(kVarietyMixNames[option])));
            break;
        case ProblemType::Addition:
        case ProblemType::Subtraction:
            lines.push_back(labelled("Regrouping:", std::string(regroupingName(s.regrouping))));
            break;
    }
    lines.push_back(labelled("Per page:", std::to_string(s.acrossCount) + " across, " +
                                              std::to_string(s.downCount) + " down"));
    lines.push_back(labelled("Unique:", uniqueCountText(s)));
    return lines;
}

}  // namespace sumcraft
