#pragma once

#include "output/paper_size.h"
#include "output/printout_pdf.h"
#include "platform/settings.h"

namespace sumcraft {

// The PDF module's drawings of a printout in its design: as one PDF, and as SVG images of the
// same sheets for the browser's preview. The classroom design draws a worksheet printout from
// its pages; everything else, and every printout in the printer design, shows the printed lines.

// The printout as a PDF (the table's renderPrintout).
PdfRendering renderPrintoutInModule(const PrintoutContent& printout, const PaperSize& paper,
                                    PageDesign design, std::string_view title);
// The printout's sheets as SVG images (the table's renderPreview).
PrintoutPreview renderPreviewInModule(const PrintoutContent& printout, const PaperSize& paper,
                                      PageDesign design);

}  // namespace sumcraft
