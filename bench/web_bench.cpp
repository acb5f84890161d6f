// The browser server's time for its two heavy answers, through HTTP to the real program's server
// pinned to one processor: the preview of one page after a change of the settings (a new count,
// a new run: nothing of the last answer can be reused), and the PDF of 5 worksheet pages and
// their 5 answer sheets of 10 x 12 problems, in both page designs. Goal: under 20 ms each. Also
// the weight of the pages a browser loads (HTML, CSS and JavaScript), against its goal of 100 KB.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/scratch_folder.h"
#include "e2e/served_program.h"

namespace {

using Json = nlohmann::json;

// The server, started once for every benchmark, on the processor this benchmark does not use.
ServedProgram& server() {
    static ScratchFolder folder("sumcraft-web-bench");
    static const int processor = sched_getcpu() == 0 ? 1 : 0;
    static ServedProgram served(folder.path(), {}, {}, {processor});
    return served;
}

// A division of one-digit divisors and dividends, the only problems that take 10 across and
// 12 down.
Json divisionForm(int divisorMax) {
    return {{"type", "Division"},   {"topDigits", 1}, {"bottomDigits", 1}, {"topMin", 1},
            {"topMax", divisorMax}, {"bottomMin", 1}, {"bottomMax", 9},    {"divisionAnswers", 1},
            {"across", 10},         {"down", 12}};
}

void check(benchmark::State& state, const HttpAnswer& answer) {
    if (answer.status != 200)
        state.SkipWithError(("the server answered " + std::to_string(answer.status) + ": " +
                             answer.body.substr(0, 200))
                                .c_str());
}

void previewOfOnePageAfterAChange(benchmark::State& state, const char* design) {
    int change = 0;
    for (auto _ : state) {
        // Every preview is of other settings: its count and its problems are made anew.
        const Json request = {{"source", {{"entries", divisionForm(2 + change++ % 8)}}},
                              {"pages", 1},
                              {"design", design}};
        const HttpAnswer answer = server().send("POST", "/api/preview", request.dump());
        check(state, answer);
        benchmark::DoNotOptimize(answer.body.data());
        state.counters["bytes"] = static_cast<double>(answer.body.size());
    }
}
BENCHMARK_CAPTURE(previewOfOnePageAfterAChange, classroom, "classroom")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(previewOfOnePageAfterAChange, printer, "printer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void pdfOfFivePagesAndTheirAnswers(benchmark::State& state, const char* design) {
    int run = 100;
    for (auto _ : state) {
        const Json request = {{"source", {{"entries", divisionForm(9)}}},
                              {"run", run++ % 900 + 100},
                              {"pages", 5},
                              {"answers", true},
                              {"design", design},
                              {"kind", "pdf"}};
        const HttpAnswer answer = server().send("POST", "/api/download", request.dump());
        check(state, answer);
        benchmark::DoNotOptimize(answer.body.data());
        state.counters["bytes"] = static_cast<double>(answer.body.size());
    }
}
BENCHMARK_CAPTURE(pdfOfFivePagesAndTheirAnswers, classroom, "classroom")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(pdfOfFivePagesAndTheirAnswers, printer, "printer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a browser loads of the pages: every page, its style sheet and its scripts.
void pageWeight() {
    std::size_t weight = 0;
    for (const char* path : {"/", "/format", "/history", "/style.css", "/common.js", "/formats.js",
                             "/format.js", "/history.js", "/favicon.svg"})
        weight += server().send("GET", path).body.size();
    std::printf("The pages' weight (HTML + CSS + JS + icon): %.1f KB (goal: under 100 KB)\n",
                static_cast<double>(weight) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    pageWeight();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
