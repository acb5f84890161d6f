/*
 * Hands each printout to the PDF module for drawing and turns a module that cannot be loaded into
 * the failure form of the result type asked for. The module is requested anew in each function,
 * before anything else.
 */
#include "output/printout_pdf.h"

#include <utility>

#include "output/print_modules.h"

namespace sumcraft {

PdfRendering renderPrintoutPdf(const PrintoutContent& printout, const PaperSize& paper,
                               PageDesign design, std::string_view title) {
    const ModuleAccess<PdfModule> module = pdfModule();
    if (!module)
        return {{}, 0, module.failure};
    return module->renderPrintout(printout, paper, design, title);
}

PdfDocument printoutPdfOf(const PrintoutContent& printout, const PaperSize& paper,
                          PageDesign design, std::string_view title) {
    const ModuleAccess<PdfModule> module = pdfModule();
    if (!module)
        return {errors::kPrinterFault, {}, module.failure};
    PdfRendering rendering = module->renderPrintout(printout, paper, design, title);
    // Here the module was loaded but the drawing failed, hence a different number from the one
    // above.
    if (!rendering.ok())
        return {errors::kDeviceUnavailable, {}, std::move(rendering.failure)};
    return {errors::kNone, std::move(rendering.bytes), {}};
}

PrintoutPreview printoutPreviewOf(const PrintoutContent& printout, const PaperSize& paper,
                                  PageDesign design) {
    const ModuleAccess<PdfModule> module = pdfModule();
    if (!module)
        return {errors::kPrinterFault, module.failure, {}};
    // The preview already carries its own error number and reason, so it goes back unchanged.
    return module->renderPreview(printout, paper, design);
}

}  // namespace sumcraft
