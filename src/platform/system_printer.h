#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/printer_device.h"

// The printer of this machine, chosen by the printer setting: a device or file path that is
// appended to and never created, or "|command args" run without a shell with the bytes on its
// standard input. An empty setting means /dev/lp0 (the print service is chosen above this).
// The device is opened, or the command started, at the first write of a job; every failure is
// " PRINTER NOT READY " (25, or 27 for a device out of paper), except a full disk behind a file
// printer (61).
class SystemPrinter final : public PrinterDevice {
  public:
    // A printer for the setting text; nothing is opened yet.
    explicit SystemPrinter(std::string_view setting);
    ~SystemPrinter() override;
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;

    using PrinterDevice::write;
    // Opens the device or starts the command when no job is open, then sends the bytes;
    // `sent` counts those the device or the command took.
    ErrorNumber write(std::string_view bytes, std::size_t& sent) override;
    // Closes the device, or ends the command's input and waits for it to succeed.
    ErrorNumber endJob() override;

    // The command's words when the printer is a command, else empty.
    const std::vector<std::string>& command() const { return command_; }
    // The device or file path when the printer is not a command.
    const std::string& devicePath() const { return devicePath_; }

  private:
    ErrorNumber openJob();
    ErrorNumber startCommand();
    ErrorNumber writeToCommand(std::string_view bytes, std::size_t& sent);
    ErrorNumber finishCommand();

    std::vector<std::string> command_;
    std::string devicePath_;
    DataFile device_;
    int pipe_ = -1;
    pid_t child_ = -1;
};

// The words of a command setting: the text after "|" split on blanks.
std::vector<std::string> splitCommand(std::string_view setting);
// True when an executable of that name is found on the PATH.
bool executableOnPath(std::string_view name);
