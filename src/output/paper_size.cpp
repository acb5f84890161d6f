/*
 * Gives paper sizes in points: A4 is converted from millimetres, Letter from inches, and the
 * system's paper is asked of the PDF module, with A4 when that cannot be loaded.
 */
#include "output/paper_size.h"

#include "output/print_modules.h"

namespace sumcraft {

namespace {

// An inch is 72 points and 25.4 mm, so A4's 210 mm become about 595.28 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

}  // namespace

PaperSize a4Paper() {
    return {"a4", 210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

PaperSize letterPaper() {
    return {"letter", 8.5 * 72, 11 * 72};
}

PaperSize systemPaper() {
    const ModuleAccess<PdfModule> module = pdfModule();
    return module ? module->systemPaper() : a4Paper();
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
