#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

#include "output/paper_size.h"
#include "output/printout_pdf.h"
#include "pdf_module/page_sink.h"

namespace sumcraft {

// A PDF made in memory through cairo, on the paper, with the title and the program's name in
// its information: the pages are drawn one after the other on its one context.
class PdfStream final : public PageSink {
  public:
    PdfStream(const PaperSize& paper, std::string_view title);
    PdfStream(const PdfStream&) = delete;
    PdfStream& operator=(const PdfStream&) = delete;

    // The context to draw the pages on.
    cairo_t* context() const { return cairo_.get(); }
    cairo_t* beginPage() override { return cairo_.get(); }
    void endPage() override { cairo_show_page(cairo_.get()); }
    // Ends the document of that many pages: its bytes, or why cairo could not make it.
    PdfRendering finish(int pages);

  private:
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

    std::string bytes_;
    Surface surface_;
    Context cairo_;
};

}  // namespace sumcraft
