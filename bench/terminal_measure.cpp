// Measures the real program at its main menu in a pseudo-terminal: the CPU time it uses while
// idle with its clock running, and the bytes it writes to the terminal for one Right key.
// Usage: terminal_measure [program]   (exit status 1 when a goal is missed)

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kIdleTime = 10s;
constexpr double kIdleGoalMs = 10.0;
constexpr std::size_t kRightKeyGoalBytes = 100;
constexpr int kRightKeyPresses = 9;
constexpr std::string_view kRight = "\033OC";  // xterm in keypad mode
constexpr int kBarRow = 2;
constexpr std::array kEntryColumns{8, 25, 37, 52, 63};

// CPU time the process has run, in nanoseconds: the first field of /proc/PID/schedstat.
long long cpuNanoseconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long runNs = -1;
    schedstat >> runNs;
    return runNs;
}

double idleCpuMs(PtyScreen& pty) {
    const long long before = cpuNanoseconds(pty.pid());
    pty.pump(kIdleTime);  // keeps reading, so the program never blocks on a full terminal
    const long long after = cpuNanoseconds(pty.pid());
    return static_cast<double>(after - before) / 1e6;
}

// Bytes written for each Right key, once the highlight has moved and the output gone quiet.
std::vector<std::size_t> rightKeyBytes(PtyScreen& pty) {
    std::vector<std::size_t> sizes;
    for (int press = 1; press <= kRightKeyPresses; ++press) {
        const std::size_t before = pty.bytesWritten();
        pty.sendKeys(kRight);
        const int col = kEntryColumns[static_cast<std::size_t>(press) % kEntryColumns.size()];
        if (!pty.waitForColors(kBarRow, col, CellColors{7, 4}))
            break;
        pty.settle(200ms);
        sizes.push_back(pty.bytesWritten() - before);
    }
    return sizes;
}

const char* verdict(bool met) {
    return met ? "ok" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : SUMCRAFT_PROGRAM;
    std::string folder = (std::filesystem::temp_directory_path() / "sumcraft-measure-XXXXXX");
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    int status = 0;
    {
        PtyScreen pty(program, folder);
        if (!pty.waitForText(1, 30, " SUM-CRAFT 1 v2.51 ") ||
            !pty.waitForColors(kBarRow, kEntryColumns[0], CellColors{7, 4})) {
            std::fprintf(stderr, "the main menu did not come up\n");
            status = 2;
        } else {
            pty.settle(500ms);
            const double cpuMs = idleCpuMs(pty);
            std::vector<std::size_t> sizes = rightKeyBytes(pty);
            if (sizes.size() != static_cast<std::size_t>(kRightKeyPresses)) {
                std::fprintf(stderr, "the highlight did not follow the Right key\n");
                status = 2;
            } else {
                std::sort(sizes.begin(), sizes.end());
                const std::size_t median = sizes[sizes.size() / 2];
                const bool cpuMet = cpuMs <= kIdleGoalMs;
                const bool bytesMet = median <= kRightKeyGoalBytes;
                std::printf(
                    "idle CPU at the main menu: %.1f ms in %lld s (goal: at most %.0f ms) %s\n",
                    cpuMs, static_cast<long long>(kIdleTime.count()), kIdleGoalMs, verdict(cpuMet));
                std::printf(
                    "bytes written for one Right key: %zu (median of %d; least %zu, most "
                    "%zu; goal: at most %zu) %s\n",
                    median, kRightKeyPresses, sizes.front(), sizes.back(), kRightKeyGoalBytes,
                    verdict(bytesMet));
                status = cpuMet && bytesMet ? 0 : 1;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
