// The whole command, from the start of the process to its exit: `sumcraft1 print` of five
// 10 x 12 pages with answers into a text file and into a PDF, of a saved format and of the same
// settings given as options, of one page into a PDF (the fixed cost of a PDF command), and one
// page rebuilt from its mark through the journal, in a folder of its own (the journal grows by
// one run a repetition). Each
// repetition is one run of the program; the median of 20 is the figure. The time is the wall
// clock's; the CPU time Google Benchmark reports is this process's own, which only waits, so
// the command's is reported beside it: child_cpu_ms, its user and system time together as
// wait4 gives them (the kernel splits a short process's time between the two by its clock
// ticks, of which such a run has few, so only the sum means much).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "process_runs.h"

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

// Runs the command once as the repetition's iteration, its processor time as the counter.
bool runCommand(benchmark::State& state, const BenchFolder& folder,
                std::vector<std::string> arguments) {
    double cpuMs = 0;
    if (runProgram(folder.path(), std::move(arguments), nullptr, &cpuMs) != 0) {
        state.SkipWithError("the command failed");
        return false;
    }
    state.counters["child_cpu_ms"] = cpuMs;
    return true;
}

// Starting the program and ending it, for comparison.
void versionCommand(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        if (!runCommand(state, folder, {SUMCRAFT_PROGRAM, "--version"}))
            return;
    }
}

// The same worksheets as the saved formats, given as settings options instead of a name: the
// range editor's rules finish them in the process.
std::vector<std::string> settingsOf(const std::string& format) {
    if (format == "Division")
        return {"--type", "division", "--digits", "1,1", "--across", "10", "--down", "12"};
    return {"--type", "addition", "--digits", "2,2", "--across", "10", "--down", "11"};
}

void printCommand(benchmark::State& state, const std::string& format, const std::string& file,
                  bool wholeSet, bool asOptions) {
    BenchFolder folder;
    std::vector<std::string> arguments = {SUMCRAFT_PROGRAM, "print"};
    if (asOptions) {
        const std::vector<std::string> settings = settingsOf(format);
        arguments.insert(arguments.end(), settings.begin(), settings.end());
    } else {
        arguments.push_back(format);
    }
    arguments.insert(arguments.end(), {"--output", file});
    if (wholeSet)
        arguments.insert(arguments.end(), {"--pages", "5", "--answers"});
    for (auto _ : state) {
        if (!runCommand(state, folder, arguments))
            return;
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(folder.path() / file) / 1024) + " KB");
}

// A page rebuilt from its mark alone: the journal read, its run found, the page written.
void rebuildCommand(benchmark::State& state, const std::string& file) {
    BenchFolder folder;
    if (!runCommand(state, folder,
                    {SUMCRAFT_PROGRAM, "print", "Division", "--pages", "5", "--output", file}))
        return;
    std::string history;
    runProgram(folder.path(), {SUMCRAFT_PROGRAM, "history", "--last", "1"}, &history);
    // The mark of page 5: the last one on the line.
    const std::size_t marks = history.find("  ") + 2;
    const std::string mark = history.substr(marks + 4 * 6, 5);
    for (auto _ : state) {
        if (!runCommand(state, folder,
                        {SUMCRAFT_PROGRAM, "print", "--mark", mark, "--answers", "--output", file}))
            return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    struct Case {
        const char* name;
        const char* format;
        const char* file;
        bool wholeSet = true;    // 5 worksheet and 5 answer pages; else one worksheet page
        bool asOptions = false;  // the format's settings as options instead of its name
    };
    // One page's PDF is the fixed cost of a PDF command (the program, its PDF module and the
    // libraries that brings, the font, the file) and a page's drawing (0.2 ms).
    const Case cases[] = {
        {"print/division 10x12/text", "Division", "week1.txt"},
        {"print/division 10x12/pdf", "Division", "week1.pdf"},
        {"print/addition 10x11/text", "Addition", "week1.txt"},
        {"print/addition 10x11/pdf", "Addition", "week1.pdf"},
        {"print/addition 10x11/pdf of one page", "Addition", "week1.pdf", false},
        {"print options/division 10x12/text", "Division", "week1.txt", true, true},
        {"print options/division 10x12/pdf", "Division", "week1.pdf", true, true},
        {"print options/addition 10x11/text", "Addition", "week1.txt", true, true},
        {"print options/addition 10x11/pdf", "Addition", "week1.pdf", true, true},
    };
    std::vector<benchmark::internal::Benchmark*> runs;
    runs.push_back(benchmark::RegisterBenchmark("version", versionCommand));
    for (const Case& c : cases)
        runs.push_back(benchmark::RegisterBenchmark(c.name, printCommand, std::string(c.format),
                                                    std::string(c.file), c.wholeSet, c.asOptions));
    runs.push_back(benchmark::RegisterBenchmark("print --mark/division 10x12/text", rebuildCommand,
                                                std::string("page.txt")));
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
