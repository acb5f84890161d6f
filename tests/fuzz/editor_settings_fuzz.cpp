// Entries as any front end may make them (the range editor's fields, a command's options, a
// browser's form), finished by the model's rules: finished settings must pass the check (the
// check refuses nothing the rules make) and give sound worksheets, and every refusal must say
// which rule, which entry and in what words.

#include <array>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_checks.h"
#include "model/format_check.h"
#include "model/worksheet_entries.h"

namespace sumcraft {

namespace {

// A value for a field of 1 to 4 digits, often at an edge of its digit count, now and then
// outside the field.
int typedValue(fuzz::Input& input, int digits) {
    const int widest = kLargestOfDigits[static_cast<std::size_t>(digits)];
    const std::uint16_t raw = input.number();
    switch (raw % 10) {
        case 0:
            return 0;
        case 1:
            return widest;
        case 2:
            return kLargestOfDigits[static_cast<std::size_t>(digits - 1)] + 1;
        case 3:
            return static_cast<std::int16_t>(raw);  // anything, even below 0
        default:
            return (raw / 10) % (widest + 1);
    }
}

// An answer now and then missing, now and then a value no question offers.
template <typename Answer>
std::optional<Answer> answer(fuzz::Input& input, int count) {
    const std::uint8_t raw = input.byte();
    if (raw % 8 == 0)
        return std::nullopt;
    return static_cast<Answer>(raw % 16 == 1 ? raw / 16 : 1 + raw % count);
}

}  // namespace

}  // namespace sumcraft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    fuzz::Input input(data, size);
    WorksheetEntries e;
    e.type = static_cast<ProblemType>(input.byte() % 5);
    e.topDigits = 1 + input.byte() % 4;
    e.middleDigits = e.type == ProblemType::Addition ? input.byte() % 5 : 0;
    e.bottomDigits = 1 + input.byte() % 4;
    e.top = {typedValue(input, e.topDigits), typedValue(input, e.topDigits)};
    const int middleWidth = e.middleDigits == 0 ? 1 : e.middleDigits;
    e.middle = {typedValue(input, middleWidth), typedValue(input, middleWidth)};
    e.bottom = {typedValue(input, e.bottomDigits), typedValue(input, e.bottomDigits)};
    e.topDigitRule = answer<TopDigitRule>(input, 2);
    e.divisionAnswers = answer<DivisionAnswers>(input, 3);
    e.regrouping = answer<Regrouping>(input, 3);
    if (e.regrouping)
        e.regrouping = static_cast<Regrouping>(static_cast<int>(*e.regrouping) % 3);
    e.mix = answer<VarietyMix>(input, 4);
    e.across = input.byte() % 13;
    e.down = input.byte() % 14;

    const SettingsOutcome outcome = finishSettings(e);
    for (const SettingsRefusal& refusal : outcome.refusals)
        fuzz::require(!refusal.message.empty(), "a refusal says why");
    if (outcome.rangesFinished())
        fuzz::require(outcome.settings.uniqueCount > 0 && !outcome.uniqueCountShown.empty(),
                      "ranges the editor lets go have problems, and their count is shown");
    if (!outcome.finished())
        return 0;
    const FormatCheck check = validateFormat(outcome.settings);
    if (!check.valid)
        fuzz::require(false,
                      "the check passes what the rules make, but refused " + refusalText(check));
    fuzz::requireGoodWorksheets(outcome.settings, input);
    return 0;
}
