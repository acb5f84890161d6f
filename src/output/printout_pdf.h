#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/page_font.h"
#include "output/paper_size.h"
#include "output/pdf_printout.h"
#include "output/worksheet_page.h"
#include "platform/settings.h"

namespace sumcraft {

// The one place where a printout becomes a PDF, in the page design: the classroom design draws
// a worksheet printout from its pages' problems; a printout that has none (the formats list, a
// header's sample), and every printout in the printer design, shows its printed lines.

// What a printout's PDF is made from: its printed lines (CP437, without CR LF, codes left out)
// and, for a worksheet printout, its pages' problems.
struct PrintoutContent {
    std::span<const std::string> lines;
    std::span<const WorksheetPage> pages;
};

// The size of the printer design's numerals on the paper, in points: its page scaled onto the
// sheet, each digit filling its tenth of an inch.
double printerNumeralSize(const PaperSize& paper, const PageFont& font);

// The printout's pages as images for a screen (the browser's preview): one SVG document per
// sheet, drawn by the very drawing of its PDF in the design, or why there are none.
struct PrintoutPreview {
    ErrorNumber failure = errors::kNone;  // 68 when no font can be found or cairo fails
    std::string reason;                   // the failure in words
    std::vector<std::string> pages;       // the sheets' SVG documents, in order
};

// The printout in the design, titled `title` in the PDF's information.
PdfRendering renderPrintoutPdf(const PrintoutContent& printout, const PaperSize& paper,
                               PageDesign design, std::string_view title);
// The same as a document: 68 when no font can be found or cairo fails.
PdfDocument printoutPdfOf(const PrintoutContent& printout, const PaperSize& paper,
                          PageDesign design, std::string_view title);
// The same sheets as images: what the PDF of the printout would show, sheet by sheet.
PrintoutPreview printoutPreviewOf(const PrintoutContent& printout, const PaperSize& paper,
                                  PageDesign design);

}  // namespace sumcraft
