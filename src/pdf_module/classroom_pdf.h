#pragma once

#include <span>
#include <string_view>

#include "output/paper_size.h"
#include "output/printout_pdf.h"
#include "output/worksheet_page.h"
#include "pdf_module/classroom_font.h"

namespace sumcraft {

class PageSink;

// A worksheet printout's pages as classroom pages, one sheet of the paper each, in the type:
// the layout of each page (classroom_layout.h) drawn through cairo, the answers of a key in
// their own tone, the division brackets as paths. Numerals never go below `smallestNumeral`
// (the printer design's). No pages give no PDF (no bytes, no pages), as an empty printout does.
PdfRendering renderClassroomPdf(std::span<const WorksheetPage> pages, const PaperSize& paper,
                                const ClassroomFont& font, double smallestNumeral,
                                std::string_view title);

// The same pages drawn into the sink, one sheet each. The font must be usable.
void drawClassroomPages(std::span<const WorksheetPage> pages, const PaperSize& paper,
                        const ClassroomFont& font, double smallestNumeral, PageSink& sink);

}  // namespace sumcraft
