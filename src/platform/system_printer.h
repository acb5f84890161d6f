#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/printer_device.h"

namespace sumcraft {

// The printer of this machine, chosen by the printer setting: a device or file path that is
// appended to and never created, or "|command args" run without a shell with the bytes on its
// standard input. An empty setting means /dev/lp0 (the print service is chosen above this).
// The device is opened, or the command started, at the first write of a job; every failure is
// " PRINTER NOT READY " (25, or 27 for a device out of paper), except a full disk behind a file
// printer (61).
//
// A command runs in a process group of its own and is never waited for without end: one that
// takes no more bytes, or does not end after its input, within the patience bound is not ready.
// A retry waits again (a write goes on after the bytes already taken); a job whose command
// stalled and was given up is ended by stopping the command's group (SIGTERM, then SIGKILL),
// as is any command still running when the printer goes away. A quit request (Ctrl-C, SIGTERM,
// SIGHUP) ends every wait at once. A command succeeds only when it took every byte of the job
// and ended with status 0: one that ended before reading all (true, head -c 10) failed, whatever
// the timing, as the program keeps the pipe's reading end too and counts what was left in it.
class SystemPrinter final : public PrinterDevice {
  public:
    // How long a print command may keep the program waiting, and what ends a wait early.
    struct Patience {
        // The longest wait for the command to take more bytes or to end after its input.
        std::chrono::milliseconds bound{20000};
        // True once the program is asked to end; checked whenever a wait wakes.
        std::function<bool()> quitPending = [] { return false; };
    };

    // A printer for the setting text; nothing is opened yet.
    explicit SystemPrinter(std::string_view setting) : SystemPrinter(setting, Patience{}) {}
    // The same with its own patience for a print command.
    SystemPrinter(std::string_view setting, Patience patience);
    ~SystemPrinter() override;
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;

    using PrinterDevice::write;
    // Opens the device or starts the command when no job is open, then sends the bytes;
    // `sent` counts those the device or the command took.
    ErrorNumber write(std::string_view bytes, std::size_t& sent) override;
    // Closes the device, or ends the command's input and waits for it to succeed.
    ErrorNumber endJob() override;
    // Why the print command failed ("the print command ended with status 1"); empty for a
    // device.
    std::string failureReason() const override { return reason_; }

    // From now on Ctrl-C, Ctrl-\, SIGTERM and SIGHUP first stop the print command that runs (its
    // group gets SIGTERM, then SIGKILL after a short grace, and it is waited for), then end the
    // program as the signal does. For the command line, which has no other use for them.
    static void stopCommandOnEndSignals();

    // The command's words when the printer is a command, else empty.
    const std::vector<std::string>& command() const { return command_; }
    // The device or file path when the printer is not a command.
    const std::string& devicePath() const { return devicePath_; }

  private:
    enum class WaitEnd { Ready, TimedOut, Quit, CommandEnded };
    using Clock = std::chrono::steady_clock;

    ErrorNumber openJob();
    ErrorNumber startCommand();
    ErrorNumber writeToCommand(std::string_view bytes, std::size_t& sent);
    ErrorNumber finishCommand();
    WaitEnd waitUntilWritable(Clock::time_point deadline);
    WaitEnd waitForExit(Clock::time_point deadline, int& status, bool endOnQuit = true);
    void stopCommand();
    void forgetCommand();
    bool commandEnded() const;
    ErrorNumber failCommand(std::string reason);

    std::vector<std::string> command_;
    std::string devicePath_;
    Patience patience_;
    DataFile device_;
    int pipe_ = -1;
    int readEnd_ = -1;  // the program's own copy of the command's input, to count what is left
    int pidfd_ = -1;    // readable once the command ended, where the system has them
    pid_t child_ = -1;  // also the command's process group
    std::string reason_;
    // The last wait for the command ran out (or was cut short) and nothing has moved since.
    bool stalled_ = false;
};

// The words of a command setting: the text after "|" split on blanks.
std::vector<std::string> splitCommand(std::string_view setting);

}  // namespace sumcraft
