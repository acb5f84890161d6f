// A record of SUMCRFT1.DAT as any file may hold it: decoded, checked, and, when the check passes,
// counted, generated from and laid out on pages; when it does not, refused by the generator too.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_checks.h"
#include "model/format_check.h"
#include "model/problem_generator.h"
#include "model/saved_format.h"
#include "model/worksheet_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FormatRecord record{};
    std::memcpy(record.data(), data, std::min(size, record.size()));
    fuzz::Input input(data + std::min(size, record.size()), size - std::min(size, record.size()));

    const DecodedFormat decoded = decodeFormat(record);
    const WorksheetFormat& settings = decoded.settings;
    if (decoded.type)
        fuzz::require(decodeFormat(encodeFormat(settings)).settings == settings,
                      "a decoded record encodes to the same settings");

    const FormatCheck check = checkFormatRecord(record);
    if (!check.valid) {
        fuzz::require(check.badField != FormatField::None && !check.message.empty(),
                      "a refusal names the field and says why");
        // Row 25 shows it after " Damaged format: ".
        fuzz::require(refusalText(check).size() <= 62, "a refusal that fits row 25");
        // Without a type there are no settings to hand the generator.
        if (decoded.type) {
            UniformRandom random;
            const ProblemGrid grid =
                generateProblems(settings, 5, kEachPageDifferent, random, [](int) { return 1.0; });
            fuzz::require(grid.at(1, 1, 1) == Problem{}, "refused settings generate nothing");
        }
        return 0;
    }
    fuzz::requireGoodWorksheets(settings, input);
    return 0;
}
