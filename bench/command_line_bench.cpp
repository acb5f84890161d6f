// The whole command, from the start of the process to its exit: `sumcraft1 print` of five
// 10 x 12 pages with answers into a text file and into a PDF, in a folder of its own. Each
// repetition is one run of the program; the median of 20 is the figure. The time is the wall
// clock's; the CPU time Google Benchmark reports is this process's own, which only waits, so
// the command's is reported beside it: child_cpu_ms, its user and system time together as
// wait4 gives them (the kernel splits a short process's time between the two by its clock
// ticks, of which such a run has few, so only the sum means much).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" char** environ;

namespace {

// A 71-byte record of SUMCRFT1.DAT: name, type, across, down, digits, option, ranges, count.
std::string formatRecord(std::string name, std::string type, std::array<int, 5> layout,
                         std::array<int, 6> ranges, int uniqueCount) {
    std::string record(71, '\0');
    name.resize(20, ' ');
    type.resize(15, ' ');
    record.replace(0, 20, name);
    record.replace(20, 15, type);
    const auto number = [&record](std::size_t offset, int value) {
        record[offset] = static_cast<char>(value & 0xff);
        record[offset + 1] = static_cast<char>((value >> 8) & 0xff);
    };
    for (std::size_t i = 0; i < layout.size(); ++i)
        number(35 + 2 * i, layout[i]);
    for (std::size_t i = 0; i < ranges.size(); ++i)
        number(51 + 2 * i, ranges[i]);
    number(67, uniqueCount);
    return record;
}

// A scratch folder holding the saved formats, removed afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "sumcraft-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
        // Ten across and twelve down take one-digit divisions; the column layout's largest
        // page is ten by eleven.
        std::ofstream(path_ / "SUMCRFT1.DAT", std::ios::binary)
            << formatRecord("Division", "Division", {10, 12, 1, 1, 1}, {1, 9, 1, 9, 1, 9}, 45)
            << formatRecord("Addition", "Addition", {10, 11, 2, 0, 2}, {0, 99, 0, 99, 0, 99}, 1001);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// How a run of the program ended, and the processor time it used.
struct Run {
    int status = -1;  // the exit status; -1 when it did not start or did not exit
    double userMs = 0;
    double systemMs = 0;
};

double millisecondsOf(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Runs the program in the folder with no terminal.
Run runProgram(const std::filesystem::path& folder, std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    arguments.insert(arguments.begin(), SUMCRAFT_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, millisecondsOf(usage.ru_utime),
            millisecondsOf(usage.ru_stime)};
}

// Counts the run's processor time as the repetition's (each repetition is one run).
void countChildTime(benchmark::State& state, const Run& run) {
    state.counters["child_cpu_ms"] = run.userMs + run.systemMs;
}

// Starting the program and ending it, for comparison.
void versionCommand(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        const Run run = runProgram(folder.path(), {"--version"});
        if (run.status != 0) {
            state.SkipWithError("the command failed");
            return;
        }
        countChildTime(state, run);
    }
}

void printCommand(benchmark::State& state, const std::string& format, const std::string& file) {
    BenchFolder folder;
    for (auto _ : state) {
        const Run run = runProgram(
            folder.path(), {"print", format, "--pages", "5", "--answers", "--output", file});
        if (run.status != 0) {
            state.SkipWithError("the command failed");
            return;
        }
        countChildTime(state, run);
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(folder.path() / file) / 1024) + " KB");
}

}  // namespace

int main(int argc, char** argv) {
    struct Case {
        const char* name;
        const char* format;
        const char* file;
    };
    const Case cases[] = {
        {"print/division 10x12/text", "Division", "week1.txt"},
        {"print/division 10x12/pdf", "Division", "week1.pdf"},
        {"print/addition 10x11/text", "Addition", "week1.txt"},
        {"print/addition 10x11/pdf", "Addition", "week1.pdf"},
    };
    std::vector<benchmark::internal::Benchmark*> runs;
    runs.push_back(benchmark::RegisterBenchmark("version", versionCommand));
    for (const Case& c : cases)
        runs.push_back(benchmark::RegisterBenchmark(c.name, printCommand, std::string(c.format),
                                                    std::string(c.file)));
    for (benchmark::internal::Benchmark* run : runs)
        run->Iterations(1)
            ->Repetitions(20)
            ->ComputeStatistics(
                "min",
                [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
