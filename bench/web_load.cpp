// Many teachers at once: 200 clients ask the real program's server for previews for 30 seconds,
// the server on 2 processors and the clients on others. Each client is a teacher changing a
// setting about once a second: it sends a preview of its own settings (nothing is shared
// between clients, so nothing can be answered from a cache), waits for the sheets, and sends the
// next one a second after the last began. Goals: no error, the 99th percentile of the answer
// times under 100 ms, the server's memory under 40 MB (its peak resident set).
//
//   web_load [--clients N] [--seconds S] [--pace-ms P] (--pace-ms 0: each client asks again at
//   once, which measures how many previews the two processors make in a second)

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "e2e/scratch_folder.h"
#include "e2e/served_program.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// A kilobyte figure of the server's /proc status ("VmHWM:    23456 kB").
long statusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// The settings of one client: a subtraction whose ranges are its own.
Json clientRequest(int client, int round) {
    const Json form = {{"type", "Subtraction"},
                       {"topDigits", 2},
                       {"bottomDigits", 2},
                       {"topMin", 10 + client % 40},
                       {"topMax", 99},
                       {"bottomMin", 0},
                       {"bottomMax", 9 + round % 40},
                       {"regrouping", client % 3},
                       {"across", 5},
                       {"down", 6 + client % 5}};
    return {{"source", {{"entries", form}}},
            {"pages", 1},
            {"design", client % 2 == 0 ? "classroom" : "printer"}};
}

double percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 200;
    int seconds = 30;
    int paceMs = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (name == "--clients")
            clients = value;
        else if (name == "--seconds")
            seconds = value;
        else if (name == "--pace-ms")
            paceMs = value;
    }
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    const bool pinned = processors >= 3;
    const std::vector<int> serverProcessors = pinned ? std::vector<int>{0, 1} : std::vector<int>{};
    ScratchFolder folder("sumcraft-web-load");
    ServedProgram server(folder.path(), {}, {}, serverProcessors);
    if (pinned) {
        cpu_set_t others;
        CPU_ZERO(&others);
        for (long cpu = 2; cpu < processors; ++cpu)
            CPU_SET(static_cast<int>(cpu), &others);
        sched_setaffinity(0, sizeof others, &others);
    }

    std::mutex lock;
    std::vector<double> times;
    std::atomic<int> errors{0};
    std::string firstError;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(clients));
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            std::vector<double> mine;
            // The clients start spread over their first second, as teachers do not all press at
            // one instant.
            std::this_thread::sleep_for(std::chrono::milliseconds(paceMs * client / clients));
            for (int round = 0; Clock::now() < end; ++round) {
                const auto start = Clock::now();
                const HttpAnswer answer =
                    server.send("POST", "/api/preview", clientRequest(client, round).dump());
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (answer.status != 200 || answer.body.find("\"sheets\"") == std::string::npos) {
                    if (errors++ == 0) {
                        const std::lock_guard<std::mutex> guard(lock);
                        firstError =
                            std::to_string(answer.status) + " " + answer.body.substr(0, 200);
                    }
                } else {
                    mine.push_back(ms);
                }
                std::this_thread::sleep_until(start + std::chrono::milliseconds(paceMs));
            }
            const std::lock_guard<std::mutex> guard(lock);
            times.insert(times.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const long peakKb = statusKilobytes(server.pid(), "VmHWM");
    const long threadsRunning = statusKilobytes(server.pid(), "Threads");
    server.stop();

    std::sort(times.begin(), times.end());
    const double answered = static_cast<double>(times.size());
    std::printf(
        "%d clients, %d s, one preview a client every %d ms; server on %s\n", clients, seconds,
        paceMs,
        pinned ? "processors 0 and 1, clients on the others" : "any processor (fewer than 3)");
    std::printf("previews answered: %.0f (%.0f a second), errors: %d%s%s\n", answered,
                answered / seconds, errors.load(),
                firstError.empty() ? "" : ", the first: ", firstError.c_str());
    std::printf("answer time ms: p50 %.1f  p90 %.1f  p99 %.1f  max %.1f  (goal: p99 under 100)\n",
                percentile(times, 0.50), percentile(times, 0.90), percentile(times, 0.99),
                times.empty() ? 0.0 : times.back());
    std::printf("server memory: peak resident %.1f MB with %ld threads (goal: under 40 MB)\n",
                static_cast<double>(peakKb) / 1024.0, threadsRunning);
    const bool met = errors == 0 && percentile(times, 0.99) < 100 && peakKb < 40 * 1024;
    std::printf("%s\n", met ? "goals met" : "goals missed");
    return met ? 0 : 1;
}
