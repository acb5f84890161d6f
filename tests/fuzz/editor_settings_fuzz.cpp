// Ranges as a user may type them into the range editor, with an answer to the regrouping
// question, finished as the editor and the setup flow finish them: the settings must pass the
// check (the check refuses nothing the editor makes) and give sound worksheets.

#include <array>
#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "support/editor_like_settings.h"

namespace {

constexpr std::array<int, 5> kWidest = {0, 9, 99, 999, 9999};

// A value of a field of 1 to 4 digits, often at an edge of its digit count.
std::int16_t typedValue(fuzz::Input& input, int digits) {
    const int widest = kWidest[static_cast<std::size_t>(digits)];
    const std::uint16_t raw = input.number();
    switch (raw % 8) {
        case 0:
            return 0;
        case 1:
            return static_cast<std::int16_t>(widest);
        case 2:
            return static_cast<std::int16_t>(kWidest[static_cast<std::size_t>(digits - 1)] + 1);
        default:
            return static_cast<std::int16_t>((raw / 8) % (widest + 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const auto type = static_cast<ProblemType>(input.byte() % 5);
    // The answers the questions can give: a mix 1..4, a division answer 1..3, a top-digit rule
    // 1..2 (asked only where it fits); for an addition the middle digit count 0..4.
    const std::uint8_t answer = input.byte();
    int option = answer % 5;
    if (type == ProblemType::Variety)
        option = 1 + answer % 4;
    if (type == ProblemType::Division)
        option = 1 + answer % 3;
    if (type == ProblemType::Multiplication)
        option = 1 + answer % 2;
    std::array<std::int16_t, 4> low{};
    std::array<std::int16_t, 4> high{};
    for (std::size_t row = 1; row <= 3; ++row) {
        const int digits = 1 + input.byte() % 4;
        low[row] = typedValue(input, digits);
        high[row] = typedValue(input, digits);
    }
    const int across = input.byte() % 12;
    const int down = input.byte() % 14;
    // The regrouping question's answer; asked only for an addition or a subtraction.
    const auto regrouping = static_cast<Regrouping>(input.byte() % 3);
    const auto settings =
        settingsAsTheEditorLeaves(type, option, low, high, across, down, regrouping);
    if (!settings)
        return 0;
    const FormatCheck check = validateFormat(*settings);
    if (!check.valid)
        fuzz::require(false, "the check passes what the range editor makes, but refused " +
                                 refusalText(check));
    fuzz::requireGoodWorksheets(*settings, input);
    return 0;
}
