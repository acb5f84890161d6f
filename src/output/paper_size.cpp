#include "output/paper_size.h"

#include <paper.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace sumcraft {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// libpaper's sizes are rounded to a few decimals; A4 and Letter are taken exactly.
PaperSize exactOrLibpaperSize(const std::string& name, const paper* info) {
    const std::string lower = lowerCase(name);
    if (lower == "a4")
        return a4Paper();
    if (lower == "letter")
        return letterPaper();
    return {lower, paperpswidth(info), paperpsheight(info)};
}

}  // namespace

PaperSize a4Paper() {
    return {"a4", 210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

PaperSize letterPaper() {
    return {"letter", 8.5 * 72, 11 * 72};
}

PaperSize systemPaper() {
    if (paperinit() != 0)
        return a4Paper();
    // systempapername() hands over a string of its own allocation.
    const std::unique_ptr<char, decltype(&std::free)> system(systempapername(), &std::free);
    const char* name = system ? system.get() : defaultpapername();
    const paper* info = name ? paperinfo(name) : nullptr;
    PaperSize size = info ? exactOrLibpaperSize(name, info) : a4Paper();
    paperdone();
    return size;
}

PaperSize paperFor(PaperSetting setting) {
    switch (setting) {
        case PaperSetting::A4:
            return a4Paper();
        case PaperSetting::Letter:
            return letterPaper();
        case PaperSetting::SystemDefault:
            break;
    }
    return systemPaper();
}

}  // namespace sumcraft
