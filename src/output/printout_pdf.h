#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error_numbers.h"
#include "output/paper_size.h"
#include "output/worksheet_page.h"
#include "platform/settings.h"

namespace sumcraft {

// The one place where a printout becomes a PDF, in the page design: the classroom design draws
// a worksheet printout from its pages' problems; a printout that has none (the formats list, a
// header's sample), and every printout in the printer design, shows its printed lines. The pages
// are drawn by the PDF module (output/print_modules.h), loaded at the first PDF.

// What a printout's PDF is made from: its printed lines (CP437, without CR LF, codes left out)
// and, for a worksheet printout, its pages' problems.
struct PrintoutContent {
    std::span<const std::string> lines;
    std::span<const WorksheetPage> pages;
};

// A printout rendered as a PDF: its bytes and pages, or why there are none.
struct PdfRendering {
    std::string bytes;
    int pages = 0;
    std::string failure;  // empty when the PDF was made

    // True when the PDF was made (an empty printout makes one of no bytes and no pages).
    bool ok() const { return failure.empty(); }
};

// The printout's sheets as images for a screen (the browser's preview): one SVG document per
// sheet, drawn by the very drawing of its PDF in the design, or why there are none.
struct PrintoutPreview {
    ErrorNumber failure = errors::kNone;  // 25 without the PDF module; 68 no font, or cairo failed
    std::string reason;                   // the failure in words
    std::vector<std::string> pages;       // the sheets' SVG documents, in order
};

// A printout's PDF, or the failure that stopped it as the number a failed step gives and the
// reason in words.
struct PdfDocument {
    ErrorNumber failure = errors::kNone;
    std::string bytes;
    std::string reason;
};

// The printout in the design, titled `title` in the PDF's information; when the PDF module
// cannot be loaded, no PDF and the reason, which names the module.
PdfRendering renderPrintoutPdf(const PrintoutContent& printout, const PaperSize& paper,
                               PageDesign design, std::string_view title);
// The same as a document: 25 (" PRINTER NOT READY ") when the PDF module cannot be loaded, 68
// when no font can be found or cairo fails.
PdfDocument printoutPdfOf(const PrintoutContent& printout, const PaperSize& paper,
                          PageDesign design, std::string_view title);
// The same sheets as images, drawn in the PDF module as its PDF is: what the PDF of the printout
// shows, sheet by sheet.
PrintoutPreview printoutPreviewOf(const PrintoutContent& printout, const PaperSize& paper,
                                  PageDesign design);

}  // namespace sumcraft
