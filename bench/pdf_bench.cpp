// Speed and size of the PDF back end: five worksheet pages and their five answer pages of
// 10 x 12 problems, title lines included, rendered to one PDF in the printer's design and as
// classroom sheets; and the font lookups that come before the first printout, in a process
// that has looked them up before and in a fresh one (as every PDF command is).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_layout.h"
#include "output/paper_size.h"
#include "output/printout_pdf.h"
#include "output/worksheet_page.h"
#include "pdf_module/classroom_font.h"
#include "pdf_module/classroom_pdf.h"
#include "pdf_module/page_font.h"
#include "pdf_module/pdf_printout.h"
#include "process_runs.h"

namespace sumcraft {

namespace {

constexpr int kPages = 5;
constexpr int kAcross = 10;
constexpr int kDown = 12;

// A two-digit problem of the layout that differs from cell to cell and page to page.
Problem problemAt(PageLayout layout, int page, int row, int col) {
    const int top = 1 + (page * 7 + row * 3 + col) % 9;
    const int bottom = top + (page * 31 + row * 17 + col * 13) % 80;
    const auto number = [](int value) { return static_cast<std::int16_t>(value); };
    if (layout == PageLayout::Division)
        return {number(top), number(bottom / top), number(bottom), "div", number(bottom % top)};
    return {number(top), 0, number(bottom), "+", number(top + bottom)};
}

ProblemGrid gridOf(PageLayout layout) {
    ProblemGrid grid;
    for (int page = 1; page <= kPages; ++page)
        for (int row = 1; row <= kDown; ++row)
            for (int col = 1; col <= kAcross; ++col)
                grid.at(page, row, col) = problemAt(layout, page, row, col);
    return grid;
}

// The lines the printer would print: each page's title lines, then its body.
std::vector<std::string> printoutLines(PageLayout layout, char answerLine) {
    const ProblemGrid grid = gridOf(layout);
    const PageShape shape{layout, kAcross, kDown, false, answerLine};
    std::vector<std::string> lines;
    const auto append = [&lines](const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    for (int page = 1; page <= kPages; ++page) {
        append({"", "", "      Mrs Smith's class  12-21-2026", "      437-" + std::to_string(page),
                ""});
        append(worksheetBodyLines(grid, page, shape));
    }
    for (int page = 1; page <= kPages; ++page) {
        append({"", "", "      ANSWER SHEET  437-" + std::to_string(page) + "  Addition", ""});
        append(answerBodyLines(grid, page, shape));
    }
    return lines;
}

void renderPrintout(benchmark::State& state, PageLayout layout, char answerLine = '-') {
    const PageFont font = PageFont::locate();
    const std::vector<std::string> lines = printoutLines(layout, answerLine);
    const PaperSize paper = a4Paper();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const PdfRendering pdf = renderPdf(lines, paper, font, "SUM-CRAFT 1 Addition 437");
        bytes = pdf.bytes.size();
        benchmark::DoNotOptimize(pdf.bytes.data());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_RenderColumnPagesToPdf(benchmark::State& state) {
    renderPrintout(state, PageLayout::Column);
}
BENCHMARK(BM_RenderColumnPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_RenderSolidLinePagesToPdf(benchmark::State& state) {
    renderPrintout(state, PageLayout::Column, '\xC4');
}
BENCHMARK(BM_RenderSolidLinePagesToPdf)->Unit(benchmark::kMillisecond);

void BM_RenderDivisionPagesToPdf(benchmark::State& state) {
    renderPrintout(state, PageLayout::Division);
}
BENCHMARK(BM_RenderDivisionPagesToPdf)->Unit(benchmark::kMillisecond);

// One-digit divisions, each with a remainder: the only problems the range editor allows on a
// page of 10 x 12.
ProblemGrid oneDigitDivisions() {
    ProblemGrid grid;
    for (int page = 1; page <= kPages; ++page)
        for (int row = 1; row <= kDown; ++row)
            for (int col = 1; col <= kAcross; ++col) {
                const int divisor = 2 + (page + row + col) % 4;
                const int dividend = divisor + 1 + (page * 3 + row + col) % (9 - divisor);
                const auto number = [](int value) { return static_cast<std::int16_t>(value); };
                grid.at(page, row, col) = {number(divisor), number(dividend / divisor),
                                           number(dividend), "div", number(dividend % divisor)};
            }
    return grid;
}

// The ten pages of the grid as the classroom design gets them: each page's problems, with its
// mark and header.
std::vector<WorksheetPage> classroomPages(const ProblemGrid& grid, PageLayout layout) {
    const PageShape shape{layout, kAcross, kDown, false};
    PageTitleState marks;
    marks.headerText = "Mrs Smith's class  12-21-2026";
    for (int page = 1; page <= kPages; ++page)
        marks.pageCodes[static_cast<std::size_t>(page)] = 437 + page;
    std::vector<WorksheetPage> pages;
    for (const PageKind kind : {PageKind::Worksheet, PageKind::Answer})
        for (int page = 1; page <= kPages; ++page)
            pages.push_back(
                worksheetPageOf(grid, shape, kind, page, kPages, marks, ProblemType::Addition));
    return pages;
}

void renderClassroom(benchmark::State& state, const ProblemGrid& grid, PageLayout layout) {
    const ClassroomFont font = ClassroomFont::locate();
    const PaperSize paper = a4Paper();
    const double smallest = printerNumeralSize(paper, PageFont::locate());
    const std::vector<WorksheetPage> pages = classroomPages(grid, layout);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const PdfRendering pdf =
            renderClassroomPdf(pages, paper, font, smallest, "SUM-CRAFT 1 Addition 438");
        bytes = pdf.bytes.size();
        benchmark::DoNotOptimize(pdf.bytes.data());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_RenderClassroomColumnPagesToPdf(benchmark::State& state) {
    renderClassroom(state, gridOf(PageLayout::Column), PageLayout::Column);
}
BENCHMARK(BM_RenderClassroomColumnPagesToPdf)->Unit(benchmark::kMillisecond);

// The printer's division pages above: two-digit dividends, wider than a page of 10 x 12 can
// have, each answer in three forms on the key.
void BM_RenderClassroomDivisionPagesToPdf(benchmark::State& state) {
    renderClassroom(state, gridOf(PageLayout::Division), PageLayout::Division);
}
BENCHMARK(BM_RenderClassroomDivisionPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_RenderClassroomOneDigitDivisionPagesToPdf(benchmark::State& state) {
    renderClassroom(state, oneDigitDivisions(), PageLayout::Division);
}
BENCHMARK(BM_RenderClassroomOneDigitDivisionPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_LocateClassroomFont(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ClassroomFont::locate().usable());
}
BENCHMARK(BM_LocateClassroomFont)->Unit(benchmark::kMillisecond);

void BM_LocateFont(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PageFont::locate().usable());
}
BENCHMARK(BM_LocateFont)->Unit(benchmark::kMillisecond);

// Run as a child of its own: the time of the process's first lookup, on standard output.
constexpr std::string_view kTimeFirstLookup = "--time-first-font-lookup";

int timeFirstLookup() {
    const auto start = std::chrono::steady_clock::now();
    const bool usable = PageFont::locate().usable();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.9f\n", took.count());
    return usable ? 0 : 1;
}

// The first lookup of a fresh process: whatever the font library reads before it answers.
void BM_LocateFontInAFreshProcess(benchmark::State& state) {
    for (auto _ : state) {
        std::string seconds;
        if (runProgram(".", {"/proc/self/exe", std::string(kTimeFirstLookup)}, &seconds) != 0) {
            state.SkipWithError("the lookup failed in the child");
            return;
        }
        state.SetIterationTime(std::stod(seconds));
    }
}
BENCHMARK(BM_LocateFontInAFreshProcess)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace sumcraft

int main(int argc, char** argv) {
    using namespace sumcraft;
    if (argc == 2 && argv[1] == kTimeFirstLookup)
        return timeFirstLookup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
