// Start-up and memory of the real program side by side with whiptail (Debian's whiptail, the
// lightest full-screen peer), in one run on one machine:
// - exec to the first full frame: from the fork of a pseudo-terminal's program (80x25,
//   TERM=xterm-256color, read through libvterm) to the moment its screen first shows all that it
//   shows at rest; the program's main menu against a whiptail menu of the same size, with as
//   many entries as the menu bar and its first pull-down list together;
// - the resident memory at rest there (VmRSS of /proc/PID/status once the screen is idle), and
//   the shared objects mapped (/proc/PID/maps);
// - `sumcraft1 --version` and `sumcraft1 list` (ten saved formats) from process start to exit,
//   beside `whiptail --version`, without a terminal.
// Every figure is the median of its runs.
// Usage: startup_measure [program]   (exit status 1 when a goal is missed)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"
#include "process_runs.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kFrameRuns = 20;
constexpr int kProcessRuns = 100;
constexpr double kRssGoal = 1.3;        // times whiptail's
constexpr double kVersionGoalMs = 2.0;  // sumcraft1 --version
constexpr auto kQuiet = 300ms;          // no output for this long: the screen is at rest

const std::string kWhiptail = "/usr/bin/whiptail";

// A full-screen whiptail menu: a box of 25 x 80 with 11 entries, the program's menu bar and
// its first list.
const std::vector<std::string> kWhiptailMenu = {"--title",
                                                "SUM-CRAFT 1",
                                                "--menu",
                                                "Choose an entry",
                                                "25",
                                                "80",
                                                "11",
                                                "1",
                                                "Worksheets",
                                                "2",
                                                "Files",
                                                "3",
                                                "Utilitys",
                                                "4",
                                                "Help",
                                                "5",
                                                "Register",
                                                "6",
                                                "Setup a new worksheet",
                                                "7",
                                                "Print worksheets",
                                                "8",
                                                "Saved formats",
                                                "9",
                                                "Headers",
                                                "10",
                                                "Printer",
                                                "11",
                                                "Exit"};

struct Program {
    std::string name;
    std::string path;
    std::vector<std::string> arguments;
};

struct AtRest {
    std::vector<TerminalCell> cells;
    double rssMb = 0;
    int sharedObjects = 0;
};

double rssMbOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

int sharedObjectsOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> objects;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            objects.insert(line.substr(path));
    }
    return static_cast<int>(objects.size());
}

// The screen once the program has gone quiet, and what it holds then.
std::optional<AtRest> atRest(const Program& program, const std::filesystem::path& folder) {
    PtyScreen pty(program.path, program.arguments, folder, PtyOptions{});
    if (!pty.settle(kQuiet) || pty.waitForExit(0ms))
        return std::nullopt;
    return AtRest{pty.picture().cells, rssMbOf(pty.pid()), sharedObjectsOf(pty.pid())};
}

// From the fork to the first moment the screen shows the picture at rest; none when it did not
// within the time (the program's clock may have moved on: the picture is then taken again).
std::optional<double> firstFullFrameMs(const Program& program, const std::filesystem::path& folder,
                                       const std::vector<TerminalCell>& rest) {
    const auto start = Clock::now();
    PtyScreen pty(program.path, program.arguments, folder, PtyOptions{});
    const bool drawn = pty.waitUntil(
        [&rest](const PtyScreen& screen) { return screen.picture().cells == rest; }, 2s);
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    if (!drawn)
        return std::nullopt;
    return took.count();
}

struct Startup {
    double frameMs = -1;
    AtRest rest;
};

std::optional<Startup> measureStartup(const Program& program, const std::filesystem::path& folder) {
    std::optional<AtRest> rest = atRest(program, folder);
    if (!rest)
        return std::nullopt;
    std::vector<double> frames;
    for (int tries = 0; static_cast<int>(frames.size()) < kFrameRuns && tries < 2 * kFrameRuns;
         ++tries) {
        if (const auto ms = firstFullFrameMs(program, folder, rest->cells)) {
            frames.push_back(*ms);
        } else if (!(rest = atRest(program, folder))) {
            return std::nullopt;
        }
    }
    if (static_cast<int>(frames.size()) < kFrameRuns)
        return std::nullopt;
    std::vector<double> rss;
    for (int run = 0; run < 5; ++run)
        if (const auto again = atRest(program, folder))
            rss.push_back(again->rssMb);
    rest->rssMb = median(rss);
    return Startup{median(frames), *rest};
}

// The median milliseconds of a command's runs; negative when one failed.
double commandMs(const std::filesystem::path& folder, const std::vector<std::string>& command) {
    std::vector<double> runs;
    for (int run = 0; run < kProcessRuns; ++run) {
        const double seconds = runSeconds(folder, command);
        if (seconds < 0)
            return -1;
        runs.push_back(seconds * 1000);
    }
    return median(runs);
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : SUMCRAFT_PROGRAM;
    if (!std::filesystem::exists(kWhiptail)) {
        std::fprintf(stderr, "%s is missing: scripts/ensure_packages.sh test installs it\n",
                     kWhiptail.c_str());
        return 2;
    }
    const ScratchFolder folder("sumcraft-startup");
    std::ofstream(folder.path() / "SUMCRFT1.DAT", std::ios::binary) << subtractionRecords(10);
    const Program program{"sumcraft1", path, {}};
    const Program whiptail{"whiptail", kWhiptail, kWhiptailMenu};
    const auto ours = measureStartup(program, folder.path());
    const auto theirs = measureStartup(whiptail, folder.path());
    if (!ours || !theirs) {
        std::fprintf(stderr, "%s did not come to rest on its screen\n",
                     ours ? "whiptail" : "the program");
        return 2;
    }
    const double versionMs = commandMs(folder.path(), {path, "--version"});
    const double listMs = commandMs(folder.path(), {path, "list"});
    const double whiptailVersionMs = commandMs(folder.path(), {kWhiptail, "--version"});
    if (versionMs < 0 || listMs < 0 || whiptailVersionMs < 0) {
        std::fprintf(stderr, "a command failed\n");
        return 2;
    }

    const bool frameMet = ours->frameMs <= theirs->frameMs;
    const bool rssMet = ours->rest.rssMb <= kRssGoal * theirs->rest.rssMb;
    const bool versionMet = versionMs < kVersionGoalMs;
    std::printf("%-40s %10s %10s   %s\n", "", "sumcraft1", "whiptail", "goal");
    std::printf("%-40s %7.2f ms %7.2f ms   at most whiptail's: %s\n",
                "exec to the first full frame (median)", ours->frameMs, theirs->frameMs,
                verdict(frameMet));
    std::printf("%-40s %7.2f MB %7.2f MB   at most %.1f times whiptail's: %s\n",
                "resident memory at rest (median)", ours->rest.rssMb, theirs->rest.rssMb, kRssGoal,
                verdict(rssMet));
    std::printf("%-40s %10d %10d\n", "shared objects mapped", ours->rest.sharedObjects,
                theirs->rest.sharedObjects);
    std::printf("%-40s %7.2f ms %7.2f ms   under %.0f ms: %s\n",
                "--version, start to exit (median)", versionMs, whiptailVersionMs, kVersionGoalMs,
                verdict(versionMet));
    std::printf("%-40s %7.2f ms\n", "list of 10 formats, start to exit (median)", listMs);
    std::printf("(%d runs for each frame, %d for each command)\n", kFrameRuns, kProcessRuns);
    return frameMet && rssMet && versionMet ? 0 : 1;
}
