/*
 * Has cairo write the PDF into bytes_ through a callback. The constructor opens the surface and
 * its one context, and finish() closes both and hands the bytes over, so it must be the last call.
 */
#include "pdf_module/pdf_stream.h"

#include <cairo-pdf.h>

#include <utility>

#include "pdf_module/cairo_bytes.h"

namespace sumcraft {

PdfStream::PdfStream(const PaperSize& paper, std::string_view title)
    : surface_(cairo_pdf_surface_create_for_stream(&appendCairoBytes, &bytes_, paper.width,
                                                   paper.height),
               &cairo_surface_destroy),
      cairo_(nullptr, &cairo_destroy) {
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE,
                                   std::string(title).c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR,
                                   "SUM-CRAFT 1 v" SUMCRAFT_VERSION);
    cairo_.reset(cairo_create(surface_.get()));
}

PdfRendering PdfStream::finish(int pages) {
    PdfRendering rendering;
    // The order matters: the context lets go of the surface, finishing writes out the rest of the
    // document, and only then are the status and bytes_ final.
    cairo_.reset();
    cairo_surface_finish(surface_.get());
    if (const cairo_status_t status = cairo_surface_status(surface_.get());
        status != CAIRO_STATUS_SUCCESS) {
        rendering.failure =
            std::string("the PDF could not be made: ") + cairo_status_to_string(status);
        return rendering;
    }
    rendering.bytes = std::move(bytes_);
    rendering.pages = pages;
    return rendering;
}

}  // namespace sumcraft
