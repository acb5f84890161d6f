#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "output/print_progress.h"

namespace sumcraft {

// The front end of a command: nothing is drawn, every failure is one line on standard error in
// the program's own words followed by what the command was doing ("sumcraft1: DISK IS FULL
// writing week1.txt"), and no step is tried again.
class ErrorReport final : public PrintProgress {
  public:
    // A report that writes its lines to `out`.
    explicit ErrorReport(std::ostream& out) : out_(out) {}

    // What the command does from now on, as the end of a failure's line: "writing week1.txt".
    void doing(std::string what) { doing_ = std::move(what); }
    // Writes the failure's line and abandons the step.
    FaultAnswer answer(ErrorNumber number) override;
    // Writes the failure's line with the reason the step gave ("... printing to queue:office:
    // queue office stopped: Out of paper") and abandons the step.
    FaultAnswer answerWithReason(ErrorNumber number, std::string_view reason) override;
    // Writes a line of the command's own.
    void say(std::string_view line);

    // Nothing is shown while pages are written.
    void showDestination(Destination, int) override {}
    void showPage(int) override {}

  private:
    std::ostream& out_;
    std::string doing_;
};

// The failures of a file that a command can do without (the headers, the installed printer):
// each one line on standard error that says what the command goes on without ("sumcraft1: BAD
// FILE NAME reading SUMCRFT1.HDR: SUMCRFT1.HDR is a folder, not a file; the pages have no
// header"), and the step is given up, never tried again.
class GoingWithout final : public FaultHandler {
  public:
    // Failures reading (or, as `doing` says, writing) `file` go to the report, each followed
    // by `without`.
    GoingWithout(ErrorReport& report, std::string_view file, std::string_view without,
                 std::string_view doing = "reading")
        : report_(report), file_(file), without_(without), doing_(doing) {}

    FaultAnswer answer(ErrorNumber number) override;
    FaultAnswer answerWithReason(ErrorNumber number, std::string_view reason) override;

  private:
    ErrorReport& report_;
    std::string file_;
    std::string without_;
    std::string doing_;
};

}  // namespace sumcraft
