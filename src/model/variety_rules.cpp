/*
 * Gives the operations a Variety mix draws from and then adjusts a drawn problem's operator by a
 * table of rules. The table is searched from the top, and the first rule that passes the drawn
 * operation, the mix, the left neighbour and the size condition sets operator and answer; when
 * none passes, the problem stays as it was. Both functions use the mix as an index, so they turn
 * away values outside 1 to 4 first.
 */
#include "model/variety_rules.h"

#include <array>
#include <cstddef>

#include "model/worksheet_format.h"

namespace sumcraft {

namespace {

// Variety operation bounds by mix 1..4 (1 "Add + Subtract" ... 4 "Add + Sub + Mult").
struct TypeBounds {
    int low;
    int high;
};
// The array is indexed by the mix itself, so entry 0 is a filler. Mix 2 spans 1 to 3, and
// varietyDrawsOf adds the flag that marks it as the one without subtraction.
constexpr std::array<TypeBounds, 5> kVarietyBounds = {{{1, 3}, {1, 2}, {1, 3}, {2, 3}, {1, 3}}};
constexpr int kMixWithoutSubtraction = 2;

// How a drawn Variety problem changes its operator; the first rule that fits applies.
enum class Condition { BottomAtMostTop, BottomAboveTop, BottomFewerDigits, BottomMoreDigits };
struct VarietyRule {
    Operation drawn;
    std::array<bool, 5> mixes;       // by mix 1..4
    std::string_view leftMustNotBe;  // the operator of the cell to the left; empty: no condition
    Condition condition;
    Operation becomes;
};
constexpr bool T = true;
constexpr bool F = false;
// Order matters where two rules share a drawn operation and a mix: in mix 4 a drawn addition with
// 7 over 3 becomes a subtraction, but to the right of a "-" cell the first rule is passed over and
// the second makes it a multiplication.
constexpr std::array<VarietyRule, 8> kVarietyRules = {{
    {Operation::Addition, {F, T, F, F, T}, "-", Condition::BottomAtMostTop, Operation::Subtraction},
    {Operation::Addition,
     {F, F, F, F, T},
     "x",
     Condition::BottomAtMostTop,
     Operation::Multiplication},
    {Operation::Addition,
     {F, F, T, F, F},
     "x",
     Condition::BottomFewerDigits,
     Operation::Multiplication},
    {Operation::Subtraction,
     {F, F, F, T, F},
     "",
     Condition::BottomAboveTop,
     Operation::Multiplication},
    {Operation::Subtraction, {F, T, T, F, T}, "", Condition::BottomAboveTop, Operation::Addition},
    {Operation::Multiplication,
     {F, F, F, T, F},
     "-",
     Condition::BottomAtMostTop,
     Operation::Subtraction},
    {Operation::Multiplication,
     {F, F, T, F, F},
     "",
     Condition::BottomMoreDigits,
     Operation::Addition},
    {Operation::Multiplication,
     {F, F, F, F, T},
     "",
     Condition::BottomMoreDigits,
     Operation::Addition},
}};

bool conditionHolds(Condition condition, const Problem& p) {
    switch (condition) {
        case Condition::BottomAtMostTop:
            return p.bottom <= p.top;
        case Condition::BottomAboveTop:
            return p.bottom > p.top;
        case Condition::BottomFewerDigits:
            return digitCount(p.bottom) < digitCount(p.top);
        case Condition::BottomMoreDigits:
            return digitCount(p.bottom) > digitCount(p.top);
    }
    return false;
}

}  // namespace

VarietyDraws varietyDrawsOf(int mix) {
    if (mix < 1 || mix > 4)
        return {};
    const TypeBounds& bounds = kVarietyBounds[static_cast<std::size_t>(mix)];
    return {bounds.low, bounds.high, mix == kMixWithoutSubtraction};
}

void applyVarietyRules(Problem& p, Operation drawn, int mix, std::string_view left) {
    if (mix < 1 || mix > 4)
        return;
    for (const VarietyRule& rule : kVarietyRules) {
        if (rule.drawn != drawn || !rule.mixes[static_cast<std::size_t>(mix)])
            continue;
        if (!rule.leftMustNotBe.empty() && left == rule.leftMustNotBe)
            continue;
        if (!conditionHolds(rule.condition, p))
            continue;
        setOperatorAndAnswer(p, rule.becomes, false);
        return;
    }
}

}  // namespace sumcraft
