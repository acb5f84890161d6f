/*
 * Gathers text into a pending line and sends it to the printer or the file as one guarded write
 * when the line ends. Text, numbers and blanks extend only the pending bytes and the column, while
 * ending a line, raw bytes and closing reach the device. A file must be created before anything is
 * flushed to it.
 */
#include "screens/print/output_channel.h"

#include <string>
#include <utility>

#include "platform/number_text.h"
#include "screens/program.h"
#include "ui/error_trap.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

OutputChannel::OutputChannel(Program& program) : program_(program) {}

OutputChannel::OutputChannel(Program& program, Destination destination)
    : program_(program), destination_(destination) {}

OutputChannel::~OutputChannel() {
    if (printerJobOpen_)
        program_.printer.endJob();
}

bool OutputChannel::createFile(const std::filesystem::path& path) {
    destination_ = Destination::File;
    pending_.clear();
    column_ = 1;
    return trapOf(program_, TrapArea::Printing).guard([this, path] {
        return file_.open(path, OpenMode::CreateTruncate);
    });
}

// An unfinished line goes out first; if that is abandoned, a printer job stays marked open for the
// destructor to end.
bool OutputChannel::close() {
    if (!pending_.empty() && !flush())
        return false;
    ErrorTrap trap = trapOf(program_, TrapArea::Printing);
    if (destination_ == Destination::File)
        return trap.guard([this] { return file_.close(); });
    // Cleared before the attempt, so the destructor does not end the job again even when this end
    // is abandoned.
    printerJobOpen_ = false;
    return trap.guard([this] { return program_.printer.endJob(); });
}

bool OutputChannel::text(std::string_view text) {
    pending_ += text;
    column_ += static_cast<int>(text.size());
    return true;
}

bool OutputChannel::writeNumber(long value) {
    return text(integerItem(value));
}

bool OutputChannel::tabTo(int column) {
    // Like a printer's tab: a column already passed is reached on the next line.
    if (column < column_ && !endLine())
        return false;
    // With column 10 reached and 4 asked for, the line has ended, the column is 1 again and 3
    // blanks follow.
    return spaces(column - column_);
}

bool OutputChannel::spaces(int n) {
    if (n <= 0)
        return true;
    return text(std::string(static_cast<std::size_t>(n), ' '));
}

bool OutputChannel::endLine() {
    pending_ += kLineEnd;
    column_ = 1;
    return flush();
}

bool OutputChannel::line(std::string_view text) {
    this->text(text);
    return endLine();
}

bool OutputChannel::raw(std::string_view bytes) {
    // Text still pending goes out ahead of these bytes, and the column count is left alone.
    pending_ += bytes;
    return flush();
}

bool OutputChannel::flush() {
    // One guarded step per line: a retry sends the very same bytes again; an abandoned line
    // is dropped, so the next one does not carry it.
    const std::string bytes = std::move(pending_);
    pending_.clear();
    // Set before the write, so a job whose first write fails is still ended.
    if (destination_ == Destination::Printer)
        printerJobOpen_ = true;
    return trapOf(program_, TrapArea::Printing).guard([this, &bytes] {
        return destination_ == Destination::File ? file_.write(bytes)
                                                 : program_.printer.write(bytes);
    });
}
