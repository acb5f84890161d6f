#include "pdf_module/printout_drawing.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "output/sheet_frame.h"
#include "pdf_module/classroom_font.h"
#include "pdf_module/classroom_pdf.h"
#include "pdf_module/page_font.h"
#include "pdf_module/page_sink.h"
#include "pdf_module/pdf_printout.h"
#include "pdf_module/pdf_stream.h"
#include "pdf_module/svg_pages.h"

namespace sumcraft {

namespace {

// True when the printout is drawn from its pages' problems rather than its lines.
bool drawnFromPages(const PrintoutContent& printout, PageDesign design) {
    return design == PageDesign::Classroom && !printout.pages.empty();
}

// How many sheets the printout makes in the design.
int sheetCount(const PrintoutContent& printout, PageDesign design) {
    if (drawnFromPages(printout, design))
        return static_cast<int>(printout.pages.size());
    return static_cast<int>((printout.lines.size() + kPageLines - 1) / kPageLines);
}

// The fonts a printout is set in: the page font, and the classroom font once a classroom
// printout needs it.
struct PrintoutFonts {
    PageFont page = PageFont::locate();
    std::optional<ClassroomFont> classroom;
};

// The fonts, located at the first printout and kept for the life of the process, one set for
// each printout drawn at once. A process that draws printout after printout (the browser's
// server) sets them all in the same faces: cairo keeps the glyphs of every face it has seen for a
// while, and a face located afresh for every printout made that hundreds of faces, tens of
// megabytes. Drawings at once are as many as there are processors, at most four; more wait.
class FontShelf {
  public:
    // A set of located fonts, for one drawing; give it back when the drawing is done.
    std::unique_ptr<PrintoutFonts> take() {
        std::unique_lock<std::mutex> hold(lock_);
        free_.wait(hold, [&] { return !shelf_.empty() || made_ < most_; });
        if (!shelf_.empty()) {
            std::unique_ptr<PrintoutFonts> fonts = std::move(shelf_.back());
            shelf_.pop_back();
            return fonts;
        }
        ++made_;
        hold.unlock();
        return std::make_unique<PrintoutFonts>();
    }
    // Keeps the fonts for the next drawing; fonts that could not be found are not kept, so that
    // the next drawing looks for them again.
    void giveBack(std::unique_ptr<PrintoutFonts> fonts) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (fonts->page.usable() && (!fonts->classroom || fonts->classroom->usable()))
                shelf_.push_back(std::move(fonts));
            else
                --made_;
        }
        free_.notify_one();
    }

  private:
    std::mutex lock_;
    std::condition_variable free_;
    std::vector<std::unique_ptr<PrintoutFonts>> shelf_;
    int made_ = 0;
    const int most_ = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
};

FontShelf& fontShelf() {
    static FontShelf shelf;
    return shelf;
}

// Draws the printout's sheets in the design into the sink in the given fonts; why it could not,
// in words.
std::string drawPrintoutIn(PrintoutFonts& fonts, const PrintoutContent& printout,
                           const PaperSize& paper, PageDesign design, PageSink& sink) {
    const PageFont& pageFont = fonts.page;
    if (!pageFont.usable())
        return pageFont.failure();
    if (!drawnFromPages(printout, design)) {
        drawPrinterPages(printout.lines, paper, pageFont, sink);
        return {};
    }
    if (!fonts.classroom)
        fonts.classroom = ClassroomFont::locate();
    if (!fonts.classroom->usable())
        return fonts.classroom->failure();
    drawClassroomPages(printout.pages, paper, *fonts.classroom, printerNumeralSize(paper, pageFont),
                       sink);
    return {};
}

// Draws the printout's sheets in the design into the sink; why it could not, in words.
std::string drawPrintout(const PrintoutContent& printout, const PaperSize& paper, PageDesign design,
                         PageSink& sink) {
    FontShelf& shelf = fontShelf();
    std::unique_ptr<PrintoutFonts> fonts = shelf.take();
    std::string failure = drawPrintoutIn(*fonts, printout, paper, design, sink);
    shelf.giveBack(std::move(fonts));
    return failure;
}

}  // namespace

PdfRendering renderPrintoutInModule(const PrintoutContent& printout, const PaperSize& paper,
                                    PageDesign design, std::string_view title) {
    // An empty printout gives no PDF at all: a job or file of no pages is never wanted.
    const int sheets = sheetCount(printout, design);
    if (sheets == 0) {
        FontShelf& shelf = fontShelf();
        std::unique_ptr<PrintoutFonts> fonts = shelf.take();
        std::string failure = fonts->page.usable() ? std::string() : fonts->page.failure();
        shelf.giveBack(std::move(fonts));
        return {{}, 0, std::move(failure)};
    }
    PdfStream pdf(paper, title);
    if (std::string failure = drawPrintout(printout, paper, design, pdf); !failure.empty())
        return {{}, 0, std::move(failure)};
    return pdf.finish(sheets);
}

PrintoutPreview renderPreviewInModule(const PrintoutContent& printout, const PaperSize& paper,
                                      PageDesign design) {
    SvgPages svg(paper);
    PrintoutPreview preview;
    preview.reason = drawPrintout(printout, paper, design, svg);
    if (preview.reason.empty())
        preview.pages = svg.take(preview.reason);
    if (!preview.reason.empty()) {
        preview.failure = errors::kDeviceUnavailable;
        preview.pages.clear();
    }
    return preview;
}

}  // namespace sumcraft
