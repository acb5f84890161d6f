#include "screens/print/page_composer.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "output/output_file.h"
#include "output/paper_size.h"
#include "output/pdf_file_output.h"
#include "output/printer_choice.h"
#include "output/text_file_output.h"
#include "platform/printer_device.h"
#include "platform/settings.h"
#include "screens/print/download_status.h"
#include "screens/print/page_title.h"
#include "screens/printer/printer_codes.h"
#include "screens/program.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

constexpr std::string_view kDefaultFileName = "FILENAME.EXT";
constexpr std::string_view kPdfEnding = ".PDF";
// How long a refused file name's message stands before the name is asked again.
constexpr int kRefusalSeconds = 2;

// A name ending in ".PDF", in any case, asks for the pages as a PDF.
bool namesPdf(std::string_view name) {
    if (name.size() < kPdfEnding.size())
        return false;
    const std::string_view ending = name.substr(name.size() - kPdfEnding.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(ending[i])) != kPdfEnding[i])
            return false;
    }
    return true;
}

// Screen places that depend on where the caller's windows stand.
struct Places {
    int windowColumn;  // the destination and answers windows
    LineField nameField;
    int editorClearTop, editorClearLeft;
};

constexpr Places kLeftPlaces{6, kOutputNameRightField, 20, 49};
constexpr Places kRightPlaces{52, kOutputNameField, 15, 5};

// Keeps what the code sender puts on the printer, so that the "Set Page" codes reach the
// printer through the run's channel, in the same job as the pages.
class CodeKeeper final : public PrinterDevice {
  public:
    ErrorNumber write(std::string_view bytes, std::size_t& sent) override {
        kept += bytes;
        sent = bytes.size();
        return errors::kNone;
    }
    ErrorNumber endJob() override { return errors::kNone; }

    std::string kept;
};

class PageComposer {
  public:
    PageComposer(Program& program, const ComposeRequest& request)
        : program_(program),
          console_(program.console),
          request_(request),
          places_(request.callerCode == 2 ? kRightPlaces : kLeftPlaces),
          status_(program, request.callerCode) {}

    ComposeEnding run() {
        if (toFile()) {
            if (const ComposeEnding chosen = chooseFile(); chosen != ComposeEnding::Finished)
                return chosen;
        }
        if (!collectSetPageCodes())
            return ComposeEnding::Stopped;
        WorksheetPrintout& printout = startPrintout();
        if (printout.writeWorksheetPages() == StepOutcome::Abandoned)
            return ComposeEnding::Stopped;
        worksheetsWritten_ = true;
        if (!askForAnswers())
            return ComposeEnding::Stopped;
        if (printout.writeAnswerPages() == StepOutcome::Abandoned)
            return ComposeEnding::Stopped;
        answersWritten_ = true;
        return ComposeEnding::Finished;
    }

    // Ends the printout, then blanks the composer's areas; an abandoned end (a print job or a
    // PDF is sent or written only then, under the "Downloading to" box) stops the run. A run
    // whose worksheet pages all went out is told to the print run.
    ComposeEnding finish(ComposeEnding ending) {
        const bool ended = !printout_ || printout_->close() == StepOutcome::Done;
        if (!ended)
            ending = ComposeEnding::Stopped;
        clearComposerAreas(ending != ComposeEnding::Finished);
        if (ended && worksheetsWritten_ && request_.whenPrinted)
            request_.whenPrinted(pagesDestination(), answersWritten_);
        return ending;
    }

  private:
    bool toFile() const { return request_.printout.destination == Destination::File; }

    // --- choosing the file ---

    ComposeEnding chooseFile() {
        for (;;) {
            LineEdit edit = editFileName();
            if (edit.ending != EditEnding::Enter)
                return ComposeEnding::NameCancelled;
            std::string& name = edit.text;
            if (const OutputRefusal refusal = outputRefusalOf(name, program_.settings)) {
                showRefusal(name, refusal);
                continue;
            }
            writePleaseWait(console_);
            // Looking creates an absent file empty, so a new name is never questioned.
            const OutputFileCheck check = checkOutputFile(name, status_);
            if (check.outcome == StepOutcome::Abandoned)
                return ComposeEnding::Stopped;
            if (check.holdsBytes && !askOverwrite(name))
                continue;
            fileName_ = std::move(name);
            return ComposeEnding::Finished;
        }
    }

    LineEdit editFileName() {
        clearDestinationInside();
        console_.writeAt(20, places_.windowColumn + 2, "Input file name", colors::kWindowText);
        LineEdit edit = lineEditor(console_, places_.nameField, kDefaultFileName);
        clearArea(console_, places_.editorClearTop, places_.editorClearLeft, 1, 30, colors::kBody);
        return edit;
    }

    // Row 25: the text centred in the error line's colours, blanks in the hint bar's.
    void writeAlert(const std::string& text) {
        const int spare = 80 - static_cast<int>(text.size());
        console_.writeAt(25, 1, blankRun(spare / 2), colors::kHintBar);
        console_.writeAt(25, 1 + spare / 2, text, colors::kErrorLine);
        console_.writeAt(25, 1 + spare / 2 + static_cast<int>(text.size()),
                         blankRun(spare - spare / 2), colors::kHintBar);
    }

    // True for Y; only Y or N end the question.
    bool askOverwrite(const std::string& name) {
        writeAlert(" " + name + " already exists - Overwrite Y/N ");
        console_.flushKeys();
        return readYesOrNo(console_) == Answer::Yes;
    }

    // Why the name is not taken, for a moment or until a key.
    void showRefusal(const std::string& name, const OutputRefusal& refusal) {
        std::string why = " is not a file";
        if (refusal.kind == OutputRefusalKind::Folder)
            why = " is a folder";
        else if (refusal.kind == OutputRefusalKind::DataFile)
            why = " would overwrite " + std::string(refusal.dataFile);
        writeAlert(" " + name + why + " - choose another name ");
        console_.flushKeys();
        console_.pause(kRefusalSeconds);
    }

    // --- the printout ---

    // The installed printer's "Set Page" codes: collected for a file; for the printer, what
    // the send puts on it (a code that is no byte stops the send and, after its bytes, the
    // run). False when the run ends here.
    bool collectSetPageCodes() {
        if (toFile()) {
            return sendPrinterCodes(program_, CodeSendMode::CollectSetPage, setPageCodes_) !=
                   CodeSendOutcome::SendAbandoned;
        }
        CodeKeeper keeper;
        PrinterChoice keeperAlone(keeper);
        Program keeping{console_, keeperAlone, program_.settings, program_.formats};
        std::string unused;
        const CodeSendOutcome sent = sendPrinterCodes(keeping, CodeSendMode::SendSetPage, unused);
        setPageCodes_ = std::move(keeper.kept);
        setPageStopped_ = sent == CodeSendOutcome::SendAbandoned;
        return true;
    }

    // Where the pages go: the printer as configured, a text file, or a PDF file (which gets the
    // printer's line stream).
    Destination pagesDestination() const {
        if (!toFile())
            return Destination::Printer;
        return namesPdf(fileName_) ? Destination::PdfFile : Destination::File;
    }

    WorksheetPrintout& startPrintout() {
        const Destination destination = pagesDestination();
        PrintoutTitle title = [this] { return printoutTitle(); };
        if (destination == Destination::File) {
            output_ = std::make_unique<TextFileOutput>(fileName_);
        } else if (destination == Destination::PdfFile) {
            output_ = std::make_unique<PdfFileOutput>(fileName_, paperFor(program_.settings.paper),
                                                      std::move(title), program_.settings.design);
        } else {
            output_ = program_.printer.printout(std::move(title));
        }
        printoutRequest_.emplace(request_.printout);
        printoutRequest_->destination = destination;
        printoutRequest_->setPageCodes = setPageCodes_;
        printoutRequest_->setPageStopped = setPageStopped_;
        printout_.emplace(*printoutRequest_, *output_, status_,
                          [this] { return readActiveHeader(program_); });
        return *printout_;
    }

    // "SUM-CRAFT 1 Subtraction 437": the type and the page code of page 1, once it is drawn.
    std::string printoutTitle() const {
        std::string title =
            "SUM-CRAFT 1 " + std::string(problemTypeName(request_.printout.problemType));
        if (printout_ && printout_->marks().pageCodes[1] != 0)
            title += " " + std::to_string(printout_->marks().pageCodes[1]);
        return title;
    }

    // --- the answers question ---

    // True on Enter, false on Esc.
    bool askForAnswers() {
        const int left = places_.windowColumn;
        const std::string_view word = toFile() ? "file" : "printer";
        writeHintBar(console_, blankRun(80));
        drawWindow(console_, 18, left, 20, 4, colors::kWindowFrame);
        console_.writeAt(19, left + 5, " ANSWERS ", colors::kWindowFrame);
        console_.writeAt(20, left + 2, "<Enter> - output", colors::kWindowText);
        console_.writeAt(21, left + (16 - static_cast<int>(word.size())) / 2,
                         "to " + std::string(word), colors::kWindowText);
        writeHintBar(console_, blankRun(3) + "<Esc> - exit" + blankRun(65));
        console_.flushKeys();
        return readEnterOrEsc(console_);
    }

    // --- screen areas ---

    void clearDestinationInside() {
        clearArea(console_, 19, places_.windowColumn + 1, 2, 18, colors::kWindowText);
    }

    void clearComposerAreas(bool endedEarly) {
        if (request_.callerCode == 2) {
            clearArea(console_, 9, 5, 13, 26, colors::kBody);
            clearArea(console_, 18, 52, 5, 21, colors::kBody);
        } else {
            clearArea(console_, 18, 3, 5, 44, colors::kBody);
        }
        if (endedEarly)
            clearArea(console_, 18, request_.callerCode == 2 ? 33 : 28, 5, 19, colors::kBody);
    }

    Program& program_;
    Console& console_;
    const ComposeRequest& request_;
    const Places& places_;
    DownloadStatus status_;
    std::string fileName_;
    bool worksheetsWritten_ = false;
    bool answersWritten_ = false;
    std::string setPageCodes_;
    bool setPageStopped_ = false;
    std::unique_ptr<OutputBackEnd> output_;
    std::optional<PrintoutRequest> printoutRequest_;
    std::optional<WorksheetPrintout> printout_;
};

}  // namespace

ComposeEnding composePages(Program& program, const ComposeRequest& request) {
    PageComposer composer(program, request);
    return composer.finish(composer.run());
}

}  // namespace sumcraft
