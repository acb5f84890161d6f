#include "output/printout_pdf.h"

#include <utility>

#include "output/classroom_pdf.h"
#include "output/page_sink.h"
#include "output/pdf_stream.h"
#include "output/sheet_frame.h"
#include "output/svg_pages.h"

namespace sumcraft {

namespace {

// True when the printout is drawn from its pages' problems rather than its lines.
bool drawnFromPages(const PrintoutContent& printout, PageDesign design) {
    return design == PageDesign::Classroom && !printout.pages.empty();
}

// How many sheets the printout makes in the design.
int sheetCount(const PrintoutContent& printout, PageDesign design) {
    if (drawnFromPages(printout, design))
        return static_cast<int>(printout.pages.size());
    return static_cast<int>((printout.lines.size() + kPageLines - 1) / kPageLines);
}

// Draws the printout's sheets in the design into the sink; why it could not, in words.
std::string drawPrintout(const PrintoutContent& printout, const PaperSize& paper, PageDesign design,
                         PageSink& sink) {
    const PageFont pageFont = PageFont::locate();
    if (!pageFont.usable())
        return pageFont.failure();
    if (!drawnFromPages(printout, design)) {
        drawPrinterPages(printout.lines, paper, pageFont, sink);
        return {};
    }
    const ClassroomFont font = ClassroomFont::locate();
    if (!font.usable())
        return font.failure();
    drawClassroomPages(printout.pages, paper, font, printerNumeralSize(paper, pageFont), sink);
    return {};
}

}  // namespace

double printerNumeralSize(const PaperSize& paper, const PageFont& font) {
    return sheetFrameFor(paper).scale * kCellWidth / font.metrics().advance;
}

PdfRendering renderPrintoutPdf(const PrintoutContent& printout, const PaperSize& paper,
                               PageDesign design, std::string_view title) {
    // An empty printout gives no PDF at all: a job or file of no pages is never wanted.
    const int sheets = sheetCount(printout, design);
    if (sheets == 0) {
        const PageFont pageFont = PageFont::locate();
        return {{}, 0, pageFont.usable() ? std::string() : pageFont.failure()};
    }
    PdfStream pdf(paper, title);
    if (std::string failure = drawPrintout(printout, paper, design, pdf); !failure.empty())
        return {{}, 0, std::move(failure)};
    return pdf.finish(sheets);
}

PdfDocument printoutPdfOf(const PrintoutContent& printout, const PaperSize& paper,
                          PageDesign design, std::string_view title) {
    PdfRendering rendering = renderPrintoutPdf(printout, paper, design, title);
    if (!rendering.ok())
        return {errors::kDeviceUnavailable, {}};
    return {errors::kNone, std::move(rendering.bytes)};
}

PrintoutPreview printoutPreviewOf(const PrintoutContent& printout, const PaperSize& paper,
                                  PageDesign design) {
    SvgPages svg(paper);
    PrintoutPreview preview;
    preview.reason = drawPrintout(printout, paper, design, svg);
    if (preview.reason.empty())
        preview.pages = svg.take(preview.reason);
    if (!preview.reason.empty()) {
        preview.failure = errors::kDeviceUnavailable;
        preview.pages.clear();
    }
    return preview;
}

}  // namespace sumcraft
