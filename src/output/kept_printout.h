#pragma once

#include <string>
#include <vector>

#include "output/output_back_end.h"
#include "output/printout_lines.h"
#include "output/worksheet_page.h"

namespace sumcraft {

// A printout kept whole in memory until it is complete, for a back end that sends or writes it
// only then (a print job, a worksheet file put in place whole): the bytes a text file or a raw
// queue gets (text and codes in order), the printed lines a PDF shows (the text alone) and, for a
// worksheet printout, its pages' problems, from which the classroom design draws its pages.
// Taking bytes never fails.
class KeptPrintout final : public OutputBackEnd {
  public:
    // Forgets an earlier printout.
    ErrorNumber start() override;
    // Keeps the text in the bytes and the lines.
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override;
    // Keeps the codes in the bytes only: they mean nothing on a PDF page.
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override;
    // Keeps the page's problems.
    void takePage(const WorksheetPage& page) override { pages_.push_back(page); }
    // Nothing to do: the printout stays kept.
    ErrorNumber finish() override { return errors::kNone; }

    // What a text file of the printout holds.
    const std::string& bytes() const { return bytes_; }
    // The printed lines, without their CR LF.
    std::vector<std::string> lines() const { return lines_.lines(); }
    // The pages' problems, in the order they were printed; none for a printout of no worksheet.
    const std::vector<WorksheetPage>& pages() const { return pages_; }

  private:
    std::string bytes_;
    PrintoutLines lines_;
    std::vector<WorksheetPage> pages_;
};

}  // namespace sumcraft
