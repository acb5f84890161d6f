#include "screens/print/page_composer.h"

#include <string>
#include <vector>

#include "model/page_layout.h"
#include "platform/file_io.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "screens/print/page_title.h"
#include "screens/printer/printer_codes.h"
#include "screens/program.h"
#include "ui/console.h"
#include "ui/error_trap.h"
#include "ui/line_editor.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace {

constexpr std::string_view kDefaultFileName = "FILENAME.EXT";

// How a run of the composer ended.
enum class Ending {
    Finished,       // the worksheet and the answer pages written
    NameCancelled,  // Esc in the file-name entry
    Stopped,        // an abandoned step or Esc at the answers question
};

// Screen places that depend on where the caller's windows stand.
struct Places {
    int windowColumn;  // the destination and answers windows
    int statusColumn;  // "   Page " inside the status box
    int editorMode;
    int editorClearTop, editorClearLeft;
};

constexpr Places kLeftPlaces{6, 9, OutputNameFieldRight, 20, 49};
constexpr Places kRightPlaces{52, 55, OutputNameField, 15, 5};

class PageComposer {
  public:
    PageComposer(Program& program, const ComposeRequest& request)
        : program_(program),
          console_(program.console),
          request_(request),
          places_(request.callerCode == 2 ? kRightPlaces : kLeftPlaces),
          shape_{layoutOf(request.grid), request.acrossCount, request.downCount,
                 hasMiddleLine(request.problemType, request.typeOption), request.lineStyle},
          channel_(program, request.destination) {}

    Ending run() {
        if (toFile()) {
            if (const Ending chosen = chooseFile(); chosen != Ending::Finished)
                return chosen;
            if (!prepareFile())
                return Ending::Stopped;
        }
        if (!writeWorksheetPass())
            return Ending::Stopped;
        if (!askForAnswers()) {
            program_.abandonFlag = 1;
            return Ending::Stopped;
        }
        return writeAnswerPass() ? Ending::Finished : Ending::Stopped;
    }

    void finish(Ending ending) {
        clearComposerAreas(ending != Ending::Finished || program_.abandonFlag != 0);
        probe_.close();
        if (channelUsed_)
            channel_.close();
    }

  private:
    bool toFile() const { return request_.destination == Destination::File; }

    // --- choosing the file ---

    Ending chooseFile() {
        for (;;) {
            std::string name = editFileName();
            if (name == kCancelMarker)
                return Ending::NameCancelled;
            writePleaseWait(console_);
            if (!openForCheck(name))
                return Ending::Stopped;
            std::uint64_t length = 0;
            if (!guard([&] { return probe_.size(length); }))
                return Ending::Stopped;
            if (length > 0 && !askOverwrite(name)) {
                probe_.close();
                continue;
            }
            probe_.close();
            fileName_ = std::move(name);
            return Ending::Finished;
        }
    }

    std::string editFileName() {
        clearDestinationInside();
        console_.writeAt(20, places_.windowColumn + 2, "Input file name", colors::kWindowText);
        std::string name(kDefaultFileName);
        int mode = places_.editorMode;
        lineEditor(console_, name, mode);
        clearArea(console_, places_.editorClearTop, places_.editorClearLeft, 1, 30, 0, 7);
        return name;
    }

    // Opening without truncating creates an absent file, so a new name is never questioned.
    bool openForCheck(const std::string& name) {
        return guard([&] { return probe_.open(name, OpenMode::ReadWrite); });
    }

    // True for Y; only Y or N end the question.
    bool askOverwrite(const std::string& name) {
        const std::string question = " " + name + " already exists - Overwrite Y/N ";
        const int spare = 80 - static_cast<int>(question.size());
        console_.writeAt(25, 1, blankRun(spare / 2), colors::kHintBar);
        console_.writeAt(25, 1 + spare / 2, question, colors::kErrorLine);
        console_.writeAt(25, 1 + spare / 2 + static_cast<int>(question.size()),
                         blankRun(spare - spare / 2), colors::kHintBar);
        console_.flushKeys();
        return readYesOrNo(console_);
    }

    // The "Set Page" codes, page 1's status box, page codes and header, and the file itself.
    bool prepareFile() {
        if (sendPrinterCodes(program_, CodeSendMode::CollectSetPage, setPageCodes_) ==
            CodeSendOutcome::SendAbandoned)
            return false;
        program_.abandonFlag = 0;
        if (!writePageTitle(program_, titles_, channel_, request_.problemType, 1,
                            PageKind::Worksheet, request_.callerCode))
            return false;
        program_.abandonFlag = 0;
        if (!channel_.createFile(fileName_))
            return false;
        channelUsed_ = true;
        return true;
    }

    // --- the pages ---

    bool writeWorksheetPass() {
        for (int page = 1; page <= request_.pageCount; ++page) {
            if (!writeWorksheetTitle(page))
                return false;
            if (!writeLines(worksheetBodyLines(request_.grid, page, shape_)))
                return false;
        }
        return true;
    }

    bool writeWorksheetTitle(int page) {
        if (!toFile()) {
            if (page == 1 && !sendSetPageCodes())
                return false;
            channelUsed_ = true;
            program_.abandonFlag = 0;
            return writePageTitle(program_, titles_, channel_, request_.problemType, page,
                                  PageKind::Worksheet, request_.callerCode);
        }
        showPageStatus(page);
        const auto titleLines = worksheetTitleLines(titles_, page);
        return writeLines({page == 1 ? trimBlanks(setPageCodes_) : std::string{},
                           {},
                           titleLines[0],
                           titleLines[1],
                           {}});
    }

    bool sendSetPageCodes() {
        std::string unused;
        return sendPrinterCodes(program_, CodeSendMode::SendSetPage, unused) !=
               CodeSendOutcome::SendAbandoned;
    }

    bool writeAnswerPass() {
        if (toFile()) {
            program_.abandonFlag = 0;
            if (!writePageTitle(program_, titles_, channel_, request_.problemType, 1,
                                PageKind::Answer, request_.callerCode))
                return false;
        }
        for (int page = 1; page <= request_.pageCount; ++page) {
            if (!writeAnswerTitle(page))
                return false;
            if (!writeLines(answerBodyLines(request_.grid, page, shape_)))
                return false;
        }
        return true;
    }

    bool writeAnswerTitle(int page) {
        if (!toFile()) {
            program_.abandonFlag = 0;
            return writePageTitle(program_, titles_, channel_, request_.problemType, page,
                                  PageKind::Answer, request_.callerCode);
        }
        showPageStatus(page);
        return writeLines({{}, {}, answerTitleLine(titles_, page, request_.problemType), {}});
    }

    // Each line is one guarded write; an abandoned one ends the run.
    bool writeLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            program_.abandonFlag = 0;
            if (!channel_.line(line))
                return false;
        }
        return true;
    }

    void showPageStatus(int page) {
        console_.writeAt(21, places_.statusColumn, "   Page ", colors::kWindowText);
        console_.writeAt(21, places_.statusColumn + 8, integerItem(page), colors::kWindowFrame);
    }

    // --- the answers question ---

    // True on Enter, false on Esc.
    bool askForAnswers() {
        const int left = places_.windowColumn;
        const std::string_view word = toFile() ? "file" : "printer";
        writeHintBar(console_, blankRun(80));
        drawWindow(console_, 18, left, 20, 4, 1, 3);
        console_.writeAt(19, left + 5, " ANSWERS ", colors::kWindowFrame);
        console_.writeAt(20, left + 2, "<Enter> - output", colors::kWindowText);
        console_.writeAt(21, left + (16 - static_cast<int>(word.size())) / 2,
                         "to " + std::string(word), colors::kWindowText);
        writeHintBar(console_, blankRun(3) + "<Esc> - exit" + blankRun(65));
        console_.flushKeys();
        for (;;) {
            const Key key = console_.nextKey();
            if (keys::is(key, keys::kEnter))
                return true;
            if (keys::is(key, keys::kEsc))
                return false;
        }
    }

    // --- screen areas ---

    void clearDestinationInside() {
        clearArea(console_, 19, places_.windowColumn + 1, 2, 18, 0, 3);
    }

    void clearComposerAreas(bool endedEarly) {
        if (request_.callerCode == 2) {
            clearArea(console_, 9, 5, 13, 26, 0, 7);
            clearArea(console_, 18, 52, 5, 21, 0, 7);
        } else {
            clearArea(console_, 18, 3, 5, 44, 0, 7);
        }
        if (endedEarly)
            clearArea(console_, 18, request_.callerCode == 2 ? 33 : 28, 5, 19, 0, 7);
    }

    bool guard(const GuardedStep& step) {
        program_.abandonFlag = 0;
        return trapOf(program_, TrapArea::Printing).guard(step);
    }

    Program& program_;
    Console& console_;
    const ComposeRequest& request_;
    const Places& places_;
    PageShape shape_;
    OutputChannel channel_;
    PageTitleState titles_;
    std::string setPageCodes_;
    std::string fileName_;
    DataFile probe_;
    bool channelUsed_ = false;
};

}  // namespace

bool composePages(Program& program, const ComposeRequest& request) {
    PageComposer composer(program, request);
    const Ending ending = composer.run();
    composer.finish(ending);
    return ending == Ending::NameCancelled;
}
