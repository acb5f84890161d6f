// Speed of the worksheet engine: the unique-problem count for the ranges that make each of its
// loops run longest, and the generation of five full pages for every type and option, dealt
// from a list and drawn at random; both also for the regrouping choices over the widest ranges.
// A sweep then walks the regrouping choices over ranges a user can set and measures the slowest
// settings it finds (skipped when a filter names no "sweep" benchmark).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "model/format_check.h"
#include "model/problem_generator.h"
#include "model/regrouping_space.h"
#include "model/unique_count.h"

namespace sumcraft {

namespace {

using Slots = std::array<std::int16_t, 4>;

struct CountCase {
    std::string_view name;
    ProblemType type;
    int option;
    Slots rangeMin;
    Slots rangeMax;
    Regrouping regrouping = Regrouping::Any;
};

// Ranges that keep each count below its early stop for as long as possible.
const std::vector<CountCase> kCountCases = {
    {"Subtraction/one bottom over every top",
     ProblemType::Subtraction,
     0,
     {0, 0, 9999, 0},
     {0, 9999, 9999, 0}},
    {"Multiplication rule 1/no bottom fits",
     ProblemType::Multiplication,
     1,
     {0, 0, 1000, 0},
     {0, 999, 9999, 0}},
    {"Addition three numbers/widest",
     ProblemType::Addition,
     4,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999}},
    {"Multiplication/widest", ProblemType::Multiplication, 2, {0, 0, 0, 0}, {0, 9999, 9999, 0}},
    {"Variety/widest", ProblemType::Variety, 0, {0, 0, 0, 0}, {0, 9999, 9999, 0}},
    {"Division remainders/one divisor",
     ProblemType::Division,
     1,
     {0, 9999, 1, 0},
     {0, 9999, 9999, 0}},
    {"Division integer/one dividend",
     ProblemType::Division,
     2,
     {0, 1, 9999, 0},
     {0, 9999, 9999, 0}},
    {"Division integer/no multiples",
     ProblemType::Division,
     2,
     {0, 5000, 1, 0},
     {0, 9999, 4999, 0}},
    {"Division tables/one dividend", ProblemType::Division, 3, {0, 1, 9999, 0}, {0, 9999, 9999, 0}},
    // Column by column over the widest ranges, every digit of every number free.
    {"Addition no regrouping/widest",
     ProblemType::Addition,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 0},
     Regrouping::None},
    {"Addition every problem regrouping/widest",
     ProblemType::Addition,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 0},
     Regrouping::EveryProblem},
    {"Addition three numbers no regrouping/widest",
     ProblemType::Addition,
     4,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::None},
    {"Addition three numbers every problem regrouping/widest",
     ProblemType::Addition,
     4,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::EveryProblem},
    {"Subtraction no regrouping/widest",
     ProblemType::Subtraction,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 0},
     Regrouping::None},
    {"Subtraction every problem regrouping/widest",
     ProblemType::Subtraction,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 0},
     Regrouping::EveryProblem},
};

struct GenerateCase {
    std::string_view name;
    ProblemType type;
    int option;
    Slots rangeMin;
    Slots rangeMax;
    Regrouping regrouping = Regrouping::Any;
};

// For each type and option: a space of at most 200 problems (dealt from the list), one just above
// 200 (drawn, with many duplicates) and the widest ranges.
const std::vector<GenerateCase> kGenerateCases = {
    {"Addition/list 200", ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 19, 9, 9}},
    {"Addition/random 210", ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 20, 9, 9}},
    {"Addition/random widest", ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 9999, 9999, 9999}},
    {"Addition three/list 200", ProblemType::Addition, 1, {0, 0, 0, 0}, {0, 4, 9, 3}},
    {"Addition three/random 250", ProblemType::Addition, 1, {0, 0, 0, 0}, {0, 4, 9, 4}},
    {"Addition three/random widest", ProblemType::Addition, 4, {0, 0, 0, 0}, {0, 9999, 9999, 9999}},
    {"Subtraction/list 190", ProblemType::Subtraction, 0, {0, 0, 0, 0}, {0, 18, 18, 18}},
    {"Subtraction/random 210", ProblemType::Subtraction, 0, {0, 0, 0, 0}, {0, 19, 19, 19}},
    {"Subtraction/random widest", ProblemType::Subtraction, 0, {0, 0, 0, 0}, {0, 9999, 9999, 9999}},
    {"Multiplication/list 200", ProblemType::Multiplication, 0, {0, 0, 0, 0}, {0, 19, 9, 9}},
    {"Multiplication/random 210", ProblemType::Multiplication, 0, {0, 0, 0, 0}, {0, 20, 9, 9}},
    {"Multiplication/random widest",
     ProblemType::Multiplication,
     0,
     {0, 1000, 0, 0},
     {0, 9999, 9999, 9999}},
    {"Multiplication rule 1/list 191",
     ProblemType::Multiplication,
     1,
     {0, 1, 1, 1},
     {0, 19, 11, 11}},
    {"Multiplication rule 1/random 201",
     ProblemType::Multiplication,
     1,
     {0, 1, 1, 1},
     {0, 19, 12, 12}},
    {"Multiplication rule 1/random widest",
     ProblemType::Multiplication,
     1,
     {0, 1, 1, 1},
     {0, 9999, 9999, 9999}},
    {"Multiplication rule 2/list 200",
     ProblemType::Multiplication,
     2,
     {0, 0, 0, 0},
     {0, 9, 19, 19}},
    {"Multiplication rule 2/random widest",
     ProblemType::Multiplication,
     2,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999}},
    {"Division remainders/list 45", ProblemType::Division, 1, {0, 1, 1, 1}, {0, 9, 9, 9}},
    {"Division remainders/list 198", ProblemType::Division, 1, {0, 1, 1, 1}, {0, 9, 26, 26}},
    {"Division remainders/random 207", ProblemType::Division, 1, {0, 1, 1, 1}, {0, 9, 27, 27}},
    {"Division remainders/random widest",
     ProblemType::Division,
     1,
     {0, 1, 1, 1},
     {0, 9999, 9999, 9999}},
    {"Division integer/list 195", ProblemType::Division, 2, {0, 1, 1, 1}, {0, 9, 70, 70}},
    {"Division integer/random 209", ProblemType::Division, 2, {0, 1, 1, 1}, {0, 9, 75, 75}},
    {"Division integer/random widest",
     ProblemType::Division,
     2,
     {0, 1, 1, 1},
     {0, 9999, 9999, 9999}},
    // Few divisors with few multiples each: lists of many dividends to search.
    {"Division integer/list 198 of divisors 100-101",
     ProblemType::Division,
     2,
     {0, 100, 100, 100},
     {0, 101, 9999, 9999}},
    {"Division integer/list 200 of divisors 3334-3433",
     ProblemType::Division,
     2,
     {0, 3334, 3334, 3334},
     {0, 3433, 9999, 9999}},
    {"Division integer/list 191 of divisors 5000-5190",
     ProblemType::Division,
     2,
     {0, 5000, 5000, 5000},
     {0, 5190, 9999, 9999}},
    {"Division tables/list 99", ProblemType::Division, 3, {0, 1, 1, 1}, {0, 9, 99, 99}},
    {"Variety mix 1/list 200", ProblemType::Variety, 1, {0, 0, 0, 0}, {0, 19, 9, 9}},
    {"Variety mix 1/random widest", ProblemType::Variety, 1, {0, 0, 0, 0}, {0, 9999, 9999, 9999}},
    {"Variety mix 2/list 200", ProblemType::Variety, 2, {0, 0, 0, 0}, {0, 19, 9, 9}},
    {"Variety mix 2/random widest", ProblemType::Variety, 2, {0, 0, 0, 0}, {0, 9999, 9999, 9999}},
    {"Variety mix 3/list 200", ProblemType::Variety, 3, {0, 0, 0, 0}, {0, 19, 9, 9}},
    {"Variety mix 3/random widest", ProblemType::Variety, 3, {0, 0, 0, 0}, {0, 9999, 9999, 9999}},
    {"Variety mix 4/list 200", ProblemType::Variety, 4, {0, 0, 0, 0}, {0, 19, 9, 9}},
    {"Variety mix 4/random widest", ProblemType::Variety, 4, {0, 0, 0, 0}, {0, 9999, 9999, 9999}},
    // Regrouping choices: drawn over the widest ranges, and a list of the few problems without a
    // carry among 10^8 x 9 triples.
    {"Addition no regrouping/random widest",
     ProblemType::Addition,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::None},
    {"Addition every problem regrouping/random widest",
     ProblemType::Addition,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::EveryProblem},
    {"Addition three no regrouping/random widest",
     ProblemType::Addition,
     4,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::None},
    {"Addition three every problem regrouping/random widest",
     ProblemType::Addition,
     4,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::EveryProblem},
    {"Addition three no regrouping/list 165",
     ProblemType::Addition,
     4,
     {0, 0, 0, 9991},
     {0, 9999, 9999, 9999},
     Regrouping::None},
    {"Subtraction no regrouping/random widest",
     ProblemType::Subtraction,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::None},
    {"Subtraction every problem regrouping/random widest",
     ProblemType::Subtraction,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     Regrouping::EveryProblem},
    // Ranges whose draws mostly miss the choice: every cell draws by rank after its misses.
    {"Addition three no regrouping/random 85-89 4-34 9-989",
     ProblemType::Addition,
     4,
     {0, 85, 4, 9},
     {0, 89, 34, 989},
     Regrouping::None},
    {"Addition no regrouping/random 0-6519 992-999",
     ProblemType::Addition,
     0,
     {0, 0, 992, 992},
     {0, 6519, 999, 999},
     Regrouping::None},
};

// The settings of a case on the largest page its type allows (10 x 12 for one-digit divisions).
WorksheetFormat settingsOf(const GenerateCase& c) {
    WorksheetFormat s;
    s.problemType = c.type;
    s.typeOption = static_cast<std::int16_t>(c.option);
    s.rangeMin = c.rangeMin;
    s.rangeMax = c.rangeMax;
    const bool threeNumbers = isThreeNumberAddition(s);
    if (!threeNumbers) {
        s.rangeMin[3] = s.rangeMin[2];
        s.rangeMax[3] = s.rangeMax[2];
    }
    s.topDigits = static_cast<std::int16_t>(digitCount(s.rangeMax[1]));
    s.bottomDigits = static_cast<std::int16_t>(digitCount(s.rangeMax[3]));
    if (threeNumbers)
        s.typeOption = static_cast<std::int16_t>(digitCount(s.rangeMax[2]));
    const int maxDigits =
        largestDigitCount(s.problemType, s.topDigits, s.typeOption, s.bottomDigits);
    const PerPageLimits limits =
        perPageLimits(s.problemType, s.topDigits, s.typeOption, s.bottomDigits, maxDigits);
    s.acrossCount = static_cast<std::int16_t>(limits.acrossMax);
    s.downCount = static_cast<std::int16_t>(limits.downMax);
    const bool variety = s.problemType == ProblemType::Variety;
    s.regrouping = c.regrouping;
    s.uniqueCount = static_cast<std::int16_t>(countUniqueProblems(
        s.problemType, variety ? 0 : s.typeOption, s.rangeMin, s.rangeMax, s.regrouping));
    return s;
}

void countBench(benchmark::State& state, const CountCase& c) {
    // The timed loop and the label share this call, so the label shows the result of exactly what
    // was measured. The label's own call comes after the loop and is not timed.
    const auto count = [&c] {
        return countUniqueProblems(c.type, c.option, c.rangeMin, c.rangeMax, c.regrouping);
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(count());
    state.SetLabel("count " + std::to_string(count()));
}

constexpr int kPagesGenerated = 5;

void generateBench(benchmark::State& state, const GenerateCase& c) {
    const WorksheetFormat settings = settingsOf(c);
    const FormatCheck check = validateFormat(settings);
    if (!check.valid) {
        state.SkipWithError(refusalText(check).c_str());
        return;
    }
    UniformRandom random;
    double seconds = 40000.0;
    const PageSeeds timeOfDay = [&seconds](int) { return seconds += 0.37; };
    for (auto _ : state)
        benchmark::DoNotOptimize(
            generateProblems(settings, kPagesGenerated, kEachPageDifferent, random, timeOfDay));
    // The time of one page, which the goals are set in.
    state.counters["page"] =
        benchmark::Counter(static_cast<double>(kPagesGenerated * state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(settings.acrossCount) + "x" + std::to_string(settings.downCount) +
                   " unique " + std::to_string(settings.uniqueCount));
}

// The sweep: the regrouping choices of additions of two and three numbers and of subtractions,
// over ranges whose limits sit at the edges of every digit count (and a few whose top digits
// leave little room for a carry), each on the largest page its digits allow.
struct SweepCase {
    std::string name;
    GenerateCase settings;
    double seconds = 0;  // one run of five pages, as first timed
};

constexpr std::array<int, 24> kEdgeValues = {0,   1,    5,    8,    9,    10,   11,   50,
                                             89,  98,   99,   100,  101,  500,  899,  998,
                                             999, 1000, 1001, 5000, 8999, 9990, 9998, 9999};
// How many of the slowest settings are measured again as benchmarks of their own.
constexpr std::size_t kSlowestShown = 8;

std::vector<NumberRange> edgeRanges() {
    std::vector<NumberRange> ranges;
    for (const int low : kEdgeValues)
        for (const int high : kEdgeValues)
            if (low <= high)
                ranges.push_back({low, high});
    return ranges;
}

std::string rangeText(NumberRange range) {
    return std::to_string(range.low) + "-" + std::to_string(range.high);
}

// The settings of one sweep case; empty of a type when they would not pass the format check.
std::optional<SweepCase> sweepCase(ProblemType type, bool threeNumbers, Regrouping choice,
                                   NumberRange top, NumberRange middle, NumberRange bottom) {
    const auto value = [](int number) { return static_cast<std::int16_t>(number); };
    SweepCase c;
    c.settings = {"",
                  type,
                  threeNumbers ? 4 : 0,
                  {0, value(top.low), value(middle.low), value(bottom.low)},
                  {0, value(top.high), value(middle.high), value(bottom.high)},
                  choice};
    if (!threeNumbers) {
        c.settings.rangeMin[2] = value(bottom.low);
        c.settings.rangeMax[2] = value(bottom.high);
    }
    if (!validateFormat(settingsOf(c.settings)).valid)
        return std::nullopt;
    c.name = std::string(problemTypeName(type)) + (threeNumbers ? " three " : " ") +
             std::string(regroupingName(choice)) + " " + rangeText(top) +
             (threeNumbers ? " " + rangeText(middle) : "") + " " + rangeText(bottom);
    return c;
}

std::vector<SweepCase> sweepCases() {
    const std::vector<NumberRange> ranges = edgeRanges();
    const std::size_t n = ranges.size();
    std::vector<SweepCase> cases;
    const auto add = [&cases](std::optional<SweepCase> c) {
        if (c)
            cases.push_back(std::move(*c));
    };
    for (const Regrouping choice : {Regrouping::None, Regrouping::EveryProblem}) {
        // Two numbers: one pair of ranges in eight, spread over every top and every bottom.
        for (std::size_t top = 0; top < n; ++top)
            for (std::size_t bottom = top % 8; bottom < n; bottom += 8) {
                add(sweepCase(ProblemType::Addition, false, choice, ranges[top], {},
                              ranges[bottom]));
                add(sweepCase(ProblemType::Subtraction, false, choice, ranges[top], {},
                              ranges[bottom]));
            }
        // Three numbers: a fixed pseudo-random walk through the triples.
        std::uint32_t walk = 12345;
        const auto next = [&walk, n] {
            walk = walk * 1664525u + 1013904223u;
            return static_cast<std::size_t>(walk >> 8) % n;
        };
        for (int i = 0; i < 3000; ++i) {
            const std::size_t top = next();
            const std::size_t middle = next();
            add(sweepCase(ProblemType::Addition, true, choice, ranges[top], ranges[middle],
                          ranges[next()]));
        }
    }
    return cases;
}

// The time of one run of five pages.
double runSeconds(const WorksheetFormat& settings, UniformRandom& random) {
    double seconds = 40000.0;
    const PageSeeds timeOfDay = [&seconds](int) { return seconds += 0.37; };
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        generateProblems(settings, kPagesGenerated, kEachPageDifferent, random, timeOfDay));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times every sweep case once and keeps the slowest for a full measurement.
std::vector<SweepCase> slowestSweepCases() {
    std::vector<SweepCase> cases = sweepCases();
    UniformRandom random;
    for (SweepCase& c : cases)
        c.seconds = runSeconds(settingsOf(c.settings), random);
    std::sort(cases.begin(), cases.end(),
              [](const SweepCase& a, const SweepCase& b) { return a.seconds > b.seconds; });
    std::fprintf(stderr, "sweep: %zu regrouping settings timed once; the slowest follow\n",
                 cases.size());
    cases.resize(std::min(cases.size(), kSlowestShown));
    return cases;
}

// The sweep runs unless a filter is given that names no sweep benchmark.
bool sweepWanted() {
    const std::string filter = benchmark::GetBenchmarkFilter();
    return filter.empty() || filter == "." || filter == "all" ||
           filter.find("sweep") != std::string::npos;
}

}  // namespace

}  // namespace sumcraft

int main(int argc, char** argv) {
    using namespace sumcraft;
    for (const CountCase& c : kCountCases)
        benchmark::RegisterBenchmark(("count/" + std::string(c.name)).c_str(), countBench, c)
            ->Unit(benchmark::kMicrosecond);
    for (const GenerateCase& c : kGenerateCases)
        benchmark::RegisterBenchmark(("generate5/" + std::string(c.name)).c_str(), generateBench, c)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The cases stay in place for as long as the run that measures them.
    static std::vector<SweepCase> slowest;
    if (sweepWanted())
        slowest = slowestSweepCases();
    for (std::size_t i = 0; i < slowest.size(); ++i)
        benchmark::RegisterBenchmark(
            ("sweep/slowest " + std::to_string(i + 1) + "/" + slowest[i].name).c_str(),
            generateBench, slowest[i].settings)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
