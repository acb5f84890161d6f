/*
 * Makes a separate SVG document of each sheet: beginPage opens a new surface that writes into
 * bytes_, and endPage closes it and moves the text to pages_.
 */
#include "pdf_module/svg_pages.h"

#include <cairo-svg.h>

#include <utility>

#include "pdf_module/cairo_bytes.h"

namespace sumcraft {

SvgPages::~SvgPages() {
    cairo_.reset();
    surface_.reset();
}

cairo_t* SvgPages::beginPage() {
    bytes_.clear();
    surface_.reset(cairo_svg_surface_create_for_stream(&appendCairoBytes, &bytes_, paper_.width,
                                                       paper_.height));
    cairo_svg_surface_set_document_unit(surface_.get(), CAIRO_SVG_UNIT_PT);
    cairo_.reset(cairo_create(surface_.get()));
    // The sheet is white, as paper is, whatever the page it is shown on.
    cairo_set_source_rgb(cairo_.get(), 1, 1, 1);
    cairo_paint(cairo_.get());
    cairo_set_source_rgb(cairo_.get(), 0, 0, 0);
    return cairo_.get();
}

void SvgPages::endPage() {
    cairo_.reset();
    cairo_surface_finish(surface_.get());
    // Only the first failure is kept; later pages are still drawn, but take() then returns none of
    // them.
    if (const cairo_status_t status = cairo_surface_status(surface_.get());
        status != CAIRO_STATUS_SUCCESS && failure_.empty())
        failure_ = std::string("the preview could not be made: ") + cairo_status_to_string(status);
    // The surface writes into bytes_, so it is let go before the buffer is moved away.
    surface_.reset();
    pages_.push_back(std::move(bytes_));
    bytes_.clear();
}

std::vector<std::string> SvgPages::take(std::string& failure) {
    failure = failure_;
    if (!failure_.empty())
        return {};
    return std::move(pages_);
}

}  // namespace sumcraft
