#pragma once

#include <filesystem>
#include <string>

#include "output/output_back_end.h"
#include "output/output_file.h"
#include "output/paper_size.h"
#include "output/printout_lines.h"
#include "output/worksheet_page.h"
#include "platform/file_io.h"
#include "platform/settings.h"

namespace sumcraft {

// A PDF file as a back end, written as an OutputFile: its scratch file is created when the
// printout starts (so a bad name or a protected disk fails where a text file would), the
// printout's lines are collected, the printer's codes are dropped, and at the end the pages are
// rendered in the design, written and put in place. The printout must be the printer's line
// stream (66-line worksheet pages), which the printer design cuts into sheets; the classroom
// design draws a worksheet printout from its pages' problems.
class PdfFileOutput final : public OutputBackEnd {
  public:
    // A back end for the file at `path`, on `paper`, with `title` in the PDF's information.
    PdfFileOutput(std::filesystem::path path, PaperSize paper, std::string title,
                  PageDesign design = PageDesign::Printer);
    // The same, with the title asked when the pages are rendered (a worksheet's page code is
    // drawn once its first page has started).
    PdfFileOutput(std::filesystem::path path, PaperSize paper, PrintoutTitle title,
                  PageDesign design = PageDesign::Printer);
    // Creates the scratch file (or opens the device) and forgets earlier lines and pages.
    ErrorNumber start() override;
    // Collects the text.
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override;
    // Drops the codes: they mean nothing on a PDF page.
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override;
    // Collects the page's problems.
    void takePage(const WorksheetPage& page) override { pages_.push_back(page); }
    // Renders the pages, writes them and puts the file in place; a retry after a failure goes
    // on where it stopped. 25 when the PDF module cannot be loaded, 68 when no monospaced font
    // can be found.
    ErrorNumber finish() override;
    // Why the PDF could not be made.
    std::string failureReason() const override { return reason_; }

  private:
    PaperSize paper_;
    PrintoutTitle title_;
    PageDesign design_;
    PrintoutLines lines_;
    std::vector<WorksheetPage> pages_;
    OutputFile file_;
    std::string document_;  // rendered once, at the first finish
    bool rendered_ = false;
    std::size_t sent_ = 0;  // bytes of the document already in the file
    std::string reason_;
};

}  // namespace sumcraft
