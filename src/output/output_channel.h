#pragma once

#include <string>
#include <string_view>

#include "base/fault_handler.h"
#include "output/output_back_end.h"

namespace sumcraft {

// A printout written line by line with column positioning and number items, to any back end
// (the printer and a text file get exactly the same bytes: CP437 text, CR LF line ends). Each
// completed line is one write and the printer's codes another, each guarded by the fault
// handler: a retry goes on where the failed write stopped, so nothing is written twice; an
// abandoned write is dropped, and the caller then stops producing output.
class OutputChannel {
  public:
    // A channel to the back end whose failures go to `faults`.
    OutputChannel(OutputBackEnd& backEnd, FaultHandler& faults)
        : backEnd_(backEnd), faults_(faults) {}
    // Ends a printout the caller left unclosed (after an abandon) without asking the fault
    // handler, so that a print command is not left waiting for more input.
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    // Gets the back end ready for a new printout (a file is created anew).
    StepOutcome start();
    // Ends the printout (closes the file, ends the printer job); Done at once when nothing was
    // started or written.
    StepOutcome close();

    // The column the next character falls in, 1 at the start of a line.
    int column() const { return column_; }

    // Adds the text unchanged to the line.
    void text(std::string_view text);
    // Adds a non-negative whole number as a blank, its digits and a blank.
    void writeNumber(long value);
    // Adds n blanks.
    void spaces(int n);
    // Adds blanks until the next character falls in column n; a column already passed is
    // reached on the next line, as a printer's tab does, which writes the line so far.
    StepOutcome tabTo(int column);
    // Ends the line with CR LF and writes it; the column returns to 1.
    StepOutcome endLine();
    // Adds the text and ends the line.
    StepOutcome line(std::string_view text);
    // Writes printer control codes as they are, with nothing around them; none is no write.
    StepOutcome codes(std::string_view bytes);

  private:
    enum class Kind { Text, Codes };
    StepOutcome send(const std::string& bytes, Kind kind);
    // Runs a step of the back end under the fault handler, telling it the back end's reasons.
    StepOutcome guarded(const GuardedStep& step);

    OutputBackEnd& backEnd_;
    FaultHandler& faults_;
    std::string pending_;
    int column_ = 1;
    bool open_ = false;
};

}  // namespace sumcraft
