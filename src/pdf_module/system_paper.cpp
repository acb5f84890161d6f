#include "pdf_module/system_paper.h"

#include <paper.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace sumcraft {

namespace {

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

PaperSize libpaperSystemPaper() {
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

}  // namespace sumcraft
