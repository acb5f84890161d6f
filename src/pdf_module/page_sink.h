#pragma once

#include <cairo.h>

namespace sumcraft {

// Where drawn pages go, one cairo context per page: the pages of one PDF, or one SVG image each
// (the browser's preview). The page designs draw through it, so that a preview shows the very
// pages a PDF holds.
class PageSink {
  public:
    virtual ~PageSink() = default;
    // The context to draw the next page on, in points from the paper's top left corner.
    virtual cairo_t* beginPage() = 0;
    // Ends the page drawn since beginPage.
    virtual void endPage() = 0;
};

}  // namespace sumcraft
