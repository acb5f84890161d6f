#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What a finished command did: its exit status (-1 when it did not exit normally) and what it
// wrote to standard output and standard error together.
struct CommandRun {
    int status = -1;
    std::string output;
};

// Extra environment for a command, on top of this process's own.
using Environment = std::vector<std::pair<std::string, std::string>>;

// The words as exec takes them: pointers into the words (which must outlive them), then null.
std::vector<char*> pointersTo(std::vector<std::string>& words);

// Runs a command (searched on the PATH, no shell) to its end and collects its output.
CommandRun runCommand(const std::vector<std::string>& argv, const Environment& extra = {});

// A program running in the background for a test, its output going to a log file. It is ended
// (SIGTERM, then SIGKILL) when the object goes, and also when the test process dies.
class BackgroundProcess {
  public:
    // Starts the program; running() tells whether it started.
    BackgroundProcess(const std::vector<std::string>& argv, const std::filesystem::path& log,
                      const Environment& extra = {});
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // True while the program runs.
    bool running();
    // Ends the program and waits for it.
    void stop();

  private:
    pid_t pid_ = -1;
};
