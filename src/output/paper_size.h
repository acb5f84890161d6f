#pragma once

#include <string>

#include "platform/settings.h"

namespace sumcraft {

// A sheet of paper as PDF pages are laid out for it, in points (1/72 inch).
struct PaperSize {
    std::string name;  // "a4", "letter", or the system's name for another paper
    double width = 0;
    double height = 0;
};

// ISO A4, 210 x 297 mm, exactly.
PaperSize a4Paper();
// US Letter, 8.5 x 11 inches.
PaperSize letterPaper();

// The system's default paper as libpaper names it (the PAPERSIZE variable, /etc/papersize, or
// libpaper's own default): A4 and Letter exactly, another paper libpaper knows at its size, and
// A4 when libpaper names nothing it knows. libpaper is asked in the PDF module; A4 when that
// cannot be loaded (the PDF then fails for that reason).
PaperSize systemPaper();

// The paper of a SUMCRAFT_PAPER setting: the one it names, else the system's default (asked only
// here, so only when a printout is laid out on it).
PaperSize paperFor(PaperSetting setting);

}  // namespace sumcraft
