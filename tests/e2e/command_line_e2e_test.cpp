#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    std::string output;
    int status = -1;
};

// Runs the program with the arguments (and environment settings before them, as a shell takes
// them), standard output and standard error read through a pipe.
ProgramRun runProgram(const std::string& arguments, const std::string& environment = "") {
    ProgramRun run;
    const std::string command = environment + " '" + SUMCRAFT_PROGRAM + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
    EXPECT_EQ(run.output, "SUM-CRAFT 1 v2.51\n");
}

TEST(CommandLineE2E, AnUnknownOptionIsRefused) {
    const ProgramRun run = runProgram("--colour");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown option"), std::string::npos);
}

TEST(CommandLineE2E, AnUnknownPaperIsRefusedAtStartUpWithOneLine) {
    const ProgramRun run = runProgram("", "SUMCRAFT_PAPER=a5 TERM=xterm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "sumcraft1: SUMCRAFT_PAPER=a5 is not a paper it knows: use a4 or letter\n");
}

}  // namespace
