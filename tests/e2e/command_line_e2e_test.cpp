/*
 * Starts the built program as a child process and checks from outside how it answers its options
 * and settings: exit status, text, and what happens when standard output cannot be written. Most
 * tests go through a shell, whose merged output comes back with an exit code already decoded. The
 * broken-output test spawns the program directly, because it must choose the descriptor and the
 * signal action the child begins with, and gets a raw wait status that it takes apart itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/scratch_folder.h"
#include "support/device_node.h"

// POSIX leaves this declaration to the program; posix_spawn is handed it so that the child gets
// the test's own environment.
extern char** environ;

namespace {

struct ProgramRun {
    std::string output;
    // Stays -1 unless the shell exited normally. Exit codes run from 0 to 255, so -1 cannot be
    // mistaken for one.
    int status = -1;
};

// Runs the program with the arguments (and environment settings before them, as a shell takes
// them), standard output and standard error read through a pipe.
ProgramRun runProgram(const std::string& arguments, const std::string& environment = "") {
    ProgramRun run;
    // The quotes keep a program path with blanks in one piece, while the arguments stay unquoted
    // for the shell to split.
    const std::string command = environment + " '" + SUMCRAFT_PROGRAM + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t got;
    // Reads to the end before pclose, since closing the pipe earlier would lose whatever the
    // program had still to write.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Standard output that refuses every write.
enum class BrokenOutput { FullDisk, ClosedPipe };

// A full disk is a full device made in the folder.
int openBrokenOutput(BrokenOutput output, const std::filesystem::path& folder) {
    // Without O_CREAT a missing device gives -1 instead of an ordinary file, which would accept
    // the writes.
    if (output == BrokenOutput::FullDisk)
        return ::open((folder / "full").c_str(), O_WRONLY | O_CLOEXEC);
    // The read end is closed at once, so a write meets a pipe without readers and raises SIGPIPE
    // or fails with EPIPE.
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    ::close(ends[0]);
    return ends[1];
}

// Runs the program with the option, standard output broken and SIGPIPE at its default action
// (which would end the program), its messages into a file of the folder; returns the wait
// status, -1 when it could not be started.
int runIntoBrokenOutput(const char* option, BrokenOutput output,
                        const std::filesystem::path& folder) {
    const int out = openBrokenOutput(output, folder);
    if (out < 0)
        return -1;
    const std::string messages = (folder / "messages.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 does not carry the close-on-exec flag, so the child keeps its standard
    // output although out itself may close.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, messages.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored across exec. Resetting SIGPIPE keeps a test runner that
    // ignores it from hiding a program that does not handle it; the set takes effect through the
    // SETSIGDEF flag.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string program = SUMCRAFT_PROGRAM;
    std::string argument = option;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number, not -1, hence the comparison with 0 below.
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out);
    int status = -1;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return status;
}

TEST(CommandLineE2E, HelpAndVersionFailWhenTheirOutputCannotBeWritten) {
    const ScratchFolder folder("sumcraft-broken-output");
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    const struct {
        const char* option;
        BrokenOutput output;
    } cases[] = {
        {"--help", BrokenOutput::FullDisk},
        {"--version", BrokenOutput::FullDisk},
        {"--help", BrokenOutput::ClosedPipe},
        {"--version", BrokenOutput::ClosedPipe},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(std::string(broken.option) + (broken.output == BrokenOutput::FullDisk
                                                       ? " to a full disk"
                                                       : " to a closed pipe"));
        const int status = runIntoBrokenOutput(broken.option, broken.output, folder.path());
        // A program ended by SIGPIPE has not exited, so WIFEXITED rules that out before the code
        // is read.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    }
}

TEST(CommandLineE2E, HelpPrintsAShortTextWithoutTouchingTheTerminal) {
    const ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("SUM-CRAFT 1 v2.51"), std::string::npos);
    EXPECT_NE(run.output.find("SUMCRAFT_PRINTER"), std::string::npos);
    EXPECT_NE(run.output.find("SUMCRAFT_DRIVE_A"), std::string::npos);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);  // no terminal control sequences
}

TEST(CommandLineE2E, VersionPrintsTheVersion) {
    const ProgramRun run = runProgram("--version");
    EXPECT_EQ(run.status, 0);
    // Standard error is merged in, so equality also proves that no message came with the version.
    EXPECT_EQ(run.output, "SUM-CRAFT 1 v2.51\n");
}

TEST(CommandLineE2E, AnUnknownOptionIsRefused) {
    const ProgramRun run = runProgram("--colour");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown option"), std::string::npos);
}

TEST(CommandLineE2E, AnUnknownPaperIsRefusedAtStartUpWithOneLine) {
    // No arguments means a normal start. Comparing the whole output shows that nothing was drawn
    // before the refusal.
    const ProgramRun run = runProgram("", "SUMCRAFT_PAPER=a5 TERM=xterm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "sumcraft1: SUMCRAFT_PAPER=a5 is not a paper it knows: use a4 or letter\n");
}

TEST(CommandLineE2E, AnUnknownDesignIsRefusedAtStartUpWithOneLine) {
    const ProgramRun run = runProgram("", "SUMCRAFT_DESIGN=poster TERM=xterm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "sumcraft1: SUMCRAFT_DESIGN=poster is not a page design it knows: use printer or "
              "classroom\n");
}

}  // namespace
