// The PDF module's entry point: its table (output/print_modules.h).

#include "output/print_modules.h"
#include "pdf_module/classroom_font.h"
#include "pdf_module/classroom_pdf.h"
#include "pdf_module/page_font.h"
#include "pdf_module/pdf_printout.h"
#include "pdf_module/system_paper.h"

namespace sumcraft {

namespace {

// The classroom design draws a worksheet printout from its pages; everything else, and every
// printout in the printer design, shows the printed lines. The classroom numerals never go below
// the printer design's, so its font is found for both.
PdfRendering renderPrintout(const PrintoutContent& printout, const PaperSize& paper,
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

constexpr PdfModule kTable{kThisBuildsHead, &renderPrintout, &libpaperSystemPaper};

}  // namespace

}  // namespace sumcraft

SUMCRAFT_MODULE_ENTRY const sumcraft::ModuleHead* sumcraft1_pdf_module() {
    return &sumcraft::kTable.head;
}
