#include "screens/worksheet/option_questions.h"

#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/pick_list.h"

namespace sumcraft {

namespace {

// Shows the list until one of its items is chosen; Esc, Left and Right only show it again.
int askUntilChosen(Console& console, int top, int left, const std::vector<std::string>& items,
                   std::string_view title) {
    for (;;) {
        console.setColors(colors::kBody);
        const Pick pick = pickFromList(console, top, left, items, title, PickMode::QuietList);
        if (pick.chosen())
            return pick.item;
    }
}

}  // namespace

std::optional<VarietyMix> askMix(Console& console) {
    // Each item leads with its number, its hot letter.
    std::vector<std::string> items;
    for (std::size_t mix = 1; mix < kVarietyMixNames.size(); ++mix)
        items.push_back(std::to_string(mix) + " " + std::string(kVarietyMixNames[mix]));
    console.setColors(colors::kBody);
    const Pick pick = pickFromList(console, 11, 25, items, "Select Mix", PickMode::List);
    // The items stand in the order of the mixes' numbers.
    return pick.chosen() ? std::optional<VarietyMix>(static_cast<VarietyMix>(pick.item))
                         : std::nullopt;
}

TopDigitRule askTopDigitRule(Console& console) {
    return static_cast<TopDigitRule>(askUntilChosen(
        console, 13, 25, {std::string(kTopDigitRuleNames[1]), std::string(kTopDigitRuleNames[2])},
        "# of Digits in Top"));
}

DivisionAnswers askDivisionAnswers(Console& console, bool offerTables) {
    std::vector<std::string> items{std::string(kDivisionAnswerNames[1]),
                                   std::string(kDivisionAnswerNames[2])};
    if (offerTables)
        items.emplace_back(kDivisionAnswerNames[3]);
    return static_cast<DivisionAnswers>(
        askUntilChosen(console, offerTables ? 12 : 13, 26, items, "Division Answers"));
}

Regrouping askRegrouping(Console& console) {
    const std::vector<std::string> items(kRegroupingNames.begin(), kRegroupingNames.end());
    // Items count from 1 and the enum from 0, so the second name gives value 1; kRegroupingNames
    // must keep the order of the enum.
    return static_cast<Regrouping>(askUntilChosen(console, 12, 25, items, "Regrouping") - 1);
}

}  // namespace sumcraft
