#include "output/printout_pdf.h"

#include <utility>

#include "output/classroom_pdf.h"
#include "output/sheet_frame.h"

namespace sumcraft {

double printerNumeralSize(const PaperSize& paper, const PageFont& font) {
    return sheetFrameFor(paper).scale * kCellWidth / font.metrics().advance;
}

PdfRendering renderPrintoutPdf(const PrintoutContent& printout, const PaperSize& paper,
                               PageDesign design, std::string_view title) {
    const PageFont pageFont = PageFont::locate();
    if (design == PageDesign::Classroom && !printout.pages.empty()) {
        if (!pageFont.usable())
            return {{}, 0, pageFont.failure()};
        const ClassroomFont font = ClassroomFont::locate();
        return renderClassroomPdf(printout.pages, paper, font, printerNumeralSize(paper, pageFont),
                                  title);
    }
    return renderPdf(printout.lines, paper, pageFont, title);
}

PdfDocument printoutPdfOf(const PrintoutContent& printout, const PaperSize& paper,
                          PageDesign design, std::string_view title) {
    PdfRendering rendering = renderPrintoutPdf(printout, paper, design, title);
    if (!rendering.ok())
        return {errors::kDeviceUnavailable, {}};
    return {errors::kNone, std::move(rendering.bytes)};
}

}  // namespace sumcraft
