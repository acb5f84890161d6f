#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_io.h"

struct Program;

// Where worksheet pages go.
enum class Destination { Printer = 1, File = 2 };

// The printer or a text file, written line by line with column positioning and number items.
// Both get exactly the same bytes (CP437 text, CR LF line ends). Each completed line is one
// write guarded by the printing area's error trap; a write the user abandons sets abandonFlag
// to 1 and makes the operation return false; the caller then stops producing output.
class OutputChannel {
  public:
    // A channel to the program's printer.
    explicit OutputChannel(Program& program);
    // A channel meant for the destination; a file channel writes nothing until createFile.
    OutputChannel(Program& program, Destination destination);
    // Ends a printer job the caller left unclosed (after an abandon), without the trap, so
    // that a print command is not left waiting for more input.
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;
    // A channel to a text file created anew (truncated); false when the open was abandoned.
    bool createFile(const std::filesystem::path& path);
    // Closes the file, or ends the printer job; false when a failure was abandoned.
    bool close();

    Destination destination() const { return destination_; }
    // The column the next character falls in, 1 at the start of a line.
    int column() const { return column_; }

    // Writes the text unchanged.
    bool text(std::string_view text);
    // Writes a non-negative whole number as a blank, its digits and a blank.
    bool writeNumber(long value);
    // Writes blanks until the next character falls in column n (nothing when already there).
    bool tabTo(int column);
    // Writes n blanks.
    bool spaces(int n);
    // Ends the line with CR LF; the column returns to 1.
    bool endLine();
    // Writes the text and ends the line.
    bool line(std::string_view text);
    // Sends bytes as they are (printer control codes), with nothing around them.
    bool raw(std::string_view bytes);

  private:
    bool flush();

    Program& program_;
    Destination destination_ = Destination::Printer;
    DataFile file_;
    std::string pending_;
    int column_ = 1;
    bool printerJobOpen_ = false;
};
