/*
 * Collects a printout's lines and pages in memory and turns them into a PDF file at the end. start
 * opens the file and resets the progress marks rendered_ and sent_; finish reads them to skip what
 * an earlier try completed.
 */
#include "output/pdf_file_output.h"

#include <utility>
#include <vector>

#include "output/printout_pdf.h"

namespace sumcraft {

PdfFileOutput::PdfFileOutput(std::filesystem::path path, PaperSize paper, std::string title,
                             PageDesign design)
    : PdfFileOutput(std::move(path), std::move(paper),
                    PrintoutTitle([title = std::move(title)] { return title; }), design) {}

PdfFileOutput::PdfFileOutput(std::filesystem::path path, PaperSize paper, PrintoutTitle title,
                             PageDesign design)
    : paper_(std::move(paper)), title_(std::move(title)), design_(design), file_(std::move(path)) {}

ErrorNumber PdfFileOutput::start() {
    lines_.clear();
    pages_.clear();
    document_.clear();
    rendered_ = false;
    sent_ = 0;
    return file_.open();
}

ErrorNumber PdfFileOutput::writeText(std::string_view bytes, std::size_t& written) {
    lines_.add(bytes);
    written = bytes.size();
    return errors::kNone;
}

ErrorNumber PdfFileOutput::writeCodes(std::string_view bytes, std::size_t& written) {
    // Counts the dropped codes as taken, so that the caller sees no short write.
    written = bytes.size();
    return errors::kNone;
}

ErrorNumber PdfFileOutput::finish() {
    // rendered_ is set only after a render without failure, so a failed one is done again at the
    // next finish, with the title asked anew.
    if (!rendered_) {
        const std::vector<std::string> lines = lines_.lines();
        PdfDocument pdf =
            printoutPdfOf({lines, pages_}, paper_, design_, title_ ? title_() : std::string());
        reason_ = std::move(pdf.reason);
        if (pdf.failure != errors::kNone)
            return pdf.failure;
        document_ = std::move(pdf.bytes);
        rendered_ = true;
    }
    while (sent_ < document_.size()) {
        std::size_t written = 0;
        const ErrorNumber number = file_.write(std::string_view(document_).substr(sent_), written);
        // Counted before the error check: if 400 of 1000 bytes were taken before a failure, the
        // next finish goes on at byte 400.
        sent_ += written;
        if (number != errors::kNone)
            return number;
    }
    return file_.close();
}

}  // namespace sumcraft
