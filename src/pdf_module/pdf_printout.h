#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/paper_size.h"
#include "output/printout_pdf.h"
#include "pdf_module/page_font.h"

namespace sumcraft {

class PageSink;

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

// The size of the printer design's numerals on the paper, in points: its page scaled onto the
// sheet, each digit filling its tenth of an inch.
double printerNumeralSize(const PaperSize& paper, const PageFont& font);

}  // namespace sumcraft
