// A record of SUMCRFT1.DAT as any file may hold it: decoded, checked, and, when the check passes,
// counted, generated from and laid out on pages; when it does not, refused by the generator too.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_checks.h"
#include "model/format_check.h"
#include "model/problem_generator.h"
#include "model/worksheet_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FormatRecord record{};
    std::memcpy(record.data(), data, std::min(size, record.size()));
    fuzz::Input input(data + std::min(size, record.size()), size - std::min(size, record.size()));

    const WorksheetFormat settings = decodeFormat(record);
    fuzz::require(decodeFormat(encodeFormat(settings)) == settings,
                  "a decoded record encodes to the same settings");

    const FormatCheck check = validateFormat(settings);
    if (!check.valid) {
        fuzz::require(!check.badField.empty() && !check.message.empty(),
                      "a refusal names the field and says why");
        // Row 25 shows it after " Damaged format: ", with the field's name when the message
        // does not start with it.
        const std::size_t shown = check.message.starts_with(check.badField)
                                      ? check.message.size()
                                      : check.badField.size() + 2 + check.message.size();
        fuzz::require(shown <= 62, "a refusal that fits row 25");
        UniformRandom random;
        const ProblemGrid grid =
            generateProblems(settings, 5, kEachPageDifferent, random, [](int) { return 1.0; });
        fuzz::require(grid.at(1, 1, 1) == Problem{}, "refused settings generate nothing");
        return 0;
    }
    fuzz::requireGoodWorksheets(settings, input);
    return 0;
}
