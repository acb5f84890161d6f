#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/error_numbers.h"
#include "output/page_font.h"
#include "output/paper_size.h"

namespace sumcraft {

class PageSink;

// A printout rendered as a PDF: its bytes and pages, or why there are none.
struct PdfRendering {
    std::string bytes;
    int pages = 0;
    std::string failure;  // empty when the PDF was made

    // True when the PDF was made (an empty printout makes one of no bytes and no pages).
    bool ok() const { return failure.empty(); }
};

// The printout as a PDF, cut into a page every 66 lines as fan-fold paper comes out of the
// printer. `lines` are the printed lines' code-page-437 bytes without their CR LF; printer
// control codes mean nothing on a PDF page, so the caller leaves them out. Every byte shows as
// its glyph in its own cell, except that runs of the solid line (196) and of the overline
// (176, which a laser printer's symbol set prints as an overline) are drawn as one continuous
// rule, the overline at the top of its cells. An empty printout gives no PDF at all (no bytes,
// no pages): a job or file of no pages is never wanted. `title` goes into the PDF's
// information.
PdfRendering renderPdf(std::span<const std::string> lines, const PaperSize& paper,
                       const PageFont& font, std::string_view title);

// The same pages drawn into the sink, one per 66 lines; how many there were. The font must be
// usable.
int drawPrinterPages(std::span<const std::string> lines, const PaperSize& paper,
                     const PageFont& font, PageSink& sink);

// A printout's PDF, or the failure that stopped it as the number a failed step gives.
struct PdfDocument {
    ErrorNumber failure = errors::kNone;
    std::string bytes;
};

}  // namespace sumcraft
