#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "output/paper_size.h"
#include "pdf_module/page_sink.h"

namespace sumcraft {

// Pages drawn as SVG images through cairo, one document each, on the paper: what a browser shows
// of a printout. The glyphs go in as outlines, so that the images need no font where they are
// shown.
class SvgPages final : public PageSink {
  public:
    explicit SvgPages(const PaperSize& paper) : paper_(paper) {}
    SvgPages(const SvgPages&) = delete;
    SvgPages& operator=(const SvgPages&) = delete;
    ~SvgPages() override;

    cairo_t* beginPage() override;
    void endPage() override;

    // The pages' images in order; empty, with the failure in words, when cairo could not make
    // one of them.
    std::vector<std::string> take(std::string& failure);

  private:
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

    PaperSize paper_;
    std::string bytes_;
    Surface surface_{nullptr, &cairo_surface_destroy};
    Context cairo_{nullptr, &cairo_destroy};
    std::vector<std::string> pages_;
    std::string failure_;
};

}  // namespace sumcraft
