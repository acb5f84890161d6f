// Speed and size of the PDF back end: five worksheet pages and their five answer pages of
// 10 x 12 problems, title lines included, rendered to one PDF; and the font lookup that comes
// before the first printout, warm (fontconfig already started in the process) and cold (the
// first lookup of a process, as every command that prints a PDF makes it).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "model/page_layout.h"
#include "output/page_font.h"
#include "output/paper_size.h"
#include "output/pdf_printout.h"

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

// The seconds of one lookup made in a new child of this process, which has not started
// fontconfig: this case is registered first, so it runs before any other makes a lookup here.
// Negative when the child failed.
double coldLookupSeconds() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const auto start = std::chrono::steady_clock::now();
        const bool usable = PageFont::locate().usable();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const double seconds = usable ? took.count() : -1;
        const bool sent = write(pipeEnds[1], &seconds, sizeof seconds) == sizeof seconds;
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    double seconds = -1;
    if (child < 0 || read(pipeEnds[0], &seconds, sizeof seconds) != sizeof seconds)
        seconds = -1;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return seconds;
}

void BM_LocateFontCold(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = coldLookupSeconds();
        if (seconds < 0) {
            state.SkipWithError("no usable font, or the child failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LocateFontCold)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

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

void BM_LocateFont(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PageFont::locate().usable());
}
BENCHMARK(BM_LocateFont)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
