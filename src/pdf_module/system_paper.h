#pragma once

#include "output/paper_size.h"

namespace sumcraft {

// The system's default paper as libpaper names it (the PAPERSIZE variable, /etc/papersize, or
// libpaper's own default): A4 and Letter exactly, another paper libpaper knows at its size, and
// A4 when libpaper names nothing it knows.
PaperSize libpaperSystemPaper();

}  // namespace sumcraft
