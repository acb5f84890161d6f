#include "model/regrouping.h"

// A carry or a borrow only comes into a column from a column below that regrouped, so the lowest
// column that regroups has nothing coming in: a problem regroups exactly when some column's own
// digits do (add up to 10 or more, or have the top digit below the bottom one).

namespace {

// The places of the four digits a number of the worksheets can have.
constexpr std::array<int, 4> kPlaces = {1, 10, 100, 1000};

int digitAt(int value, int place) {
    return value / place % 10;
}

}  // namespace

std::string_view regroupingName(Regrouping choice) {
    const auto value = static_cast<int>(choice);
    if (value < 0 || value >= static_cast<int>(kRegroupingNames.size()))
        return "";
    return kRegroupingNames[static_cast<std::size_t>(value)];
}

bool additionRegroups(std::span<const int> addends) {
    for (const int place : kPlaces) {
        int column = 0;
        for (const int addend : addends)
            column += digitAt(addend, place);
        if (column >= 10)
            return true;
    }
    return false;
}

bool subtractionRegroups(int top, int bottom) {
    for (const int place : kPlaces)
        if (digitAt(top, place) < digitAt(bottom, place))
            return true;
    return false;
}

bool keepsRegrouping(Regrouping choice, bool regroups) {
    switch (choice) {
        case Regrouping::None:
            return !regroups;
        case Regrouping::EveryProblem:
            return regroups;
        case Regrouping::Any:
            break;
    }
    return true;
}
