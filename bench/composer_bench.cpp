// Speed of the page composer: five worksheet pages and their five answer pages of 10 x 12
// problems, written into a text file through the whole composer (file name, overwrite question,
// titles, answers question), through the print pipeline alone (no terminal), and the pure page
// layout of the same pages.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/random_source.h"
#include "model/formats_table.h"
#include "model/page_layout.h"
#include "output/printer_choice.h"
#include "output/text_file_output.h"
#include "output/worksheet_printout.h"
#include "platform/printer_device.h"
#include "platform/settings.h"
#include "platform/virtual_terminal.h"
#include "screens/print/page_composer.h"
#include "screens/program.h"
#include "ui/console.h"

namespace sumcraft {

namespace {

// The grid builder, the print requests and the layout loop share these sizes, so all the
// benchmarks cover 5 x 10 x 12 = 600 problems. Change them here only, or a request would ask for
// cells that fullGrid never filled.
constexpr int kPages = 5;
constexpr int kAcross = 10;
constexpr int kDown = 12;

// Takes the place of a real device so that a PrinterChoice can be built. Each write reports its
// full length as sent, so a caller sees neither a short write nor an error.
class NoPrinter final : public PrinterDevice {
  public:
    ErrorNumber write(std::string_view bytes, std::size_t& sent) override {
        sent = bytes.size();
        return errors::kNone;
    }
    ErrorNumber endJob() override { return errors::kNone; }
};

// A front end that shows nothing and never meets a fault.
class NoProgress final : public PrintProgress {
  public:
    void showDestination(Destination, int) override {}
    void showPage(int) override {}
    // A fault is answered by giving up rather than by trying again.
    FaultAnswer answer(ErrorNumber) override { return FaultAnswer::Abandon; }
};

// Two-digit problems of every operator, different on every page.
ProblemGrid fullGrid(bool division) {
    ProblemGrid grid;
    UniformRandom random(7.0);
    // Scales a draw to a whole number by cutting off the fraction: a draw of 0.5 with n = 9 gives
    // 4.5 and so 4. For draws from 0 up to but not including 1 the result is 0 to n - 1.
    const auto below = [&](int n) {
        return static_cast<int>(random.unit() * static_cast<float>(n));
    };
    // Pages, rows and columns count from 1 here, as in the layout benchmark's page loop.
    for (int page = 1; page <= kPages; ++page) {
        for (int row = 1; row <= kDown; ++row) {
            for (int col = 1; col <= kAcross; ++col) {
                Problem& p = grid.at(page, row, col);
                // The top is 1 to 9, never 0, because the division branch divides by it.
                p.top = static_cast<std::int16_t>(1 + below(9));
                // Starting from the top keeps the bottom at least as large, so a quotient is at
                // least 1. With a top of 9 the bottom runs from 9 to 98.
                p.bottom = static_cast<std::int16_t>(p.top + below(99 - p.top));
                if (division) {
                    p.opText = "div";
                    // The quotient goes into middle and the remainder into answer: a top of 7 and
                    // a bottom of 45 give 6 and 3.
                    p.middle = static_cast<std::int16_t>(p.bottom / p.top);
                    p.answer = p.bottom % p.top;
                } else {
                    p.opText = "+";
                    p.answer = p.top + p.bottom;
                }
            }
        }
    }
    return grid;
}

// A scratch folder as the current directory for the composer's files.
class ScratchFolder {
  public:
    ScratchFolder() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sumcraft-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so afterwards pattern holds the real
        // folder name. If it fails, path_ stays empty and the current directory is left as it was.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            std::filesystem::current_path(path_);
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        // Leaves the folder before deleting it. Both calls take an error code because an exception
        // thrown from a destructor would end the program.
        std::filesystem::current_path(previous_, error);
        if (!path_.empty())
            std::filesystem::remove_all(path_, error);
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void composeIntoFile(benchmark::State& state, bool division) {
    // Declared first and so destroyed last: the folder outlives every object below that might
    // still use a file in it.
    ScratchFolder folder;
    VirtualTerminal terminal;
    UniformRandom random(1.0);
    Console console(terminal, random);
    Settings settings;
    NoPrinter printer;
    PrinterChoice printers(printer);
    FormatsTable formats;
    Program program{console, printers, settings, formats};
    const ProblemGrid grid = fullGrid(division);
    const ComposeRequest request{
        {.problemType = division ? ProblemType::Division : ProblemType::Addition,
         .grid = grid,
         .acrossCount = kAcross,
         .downCount = kDown,
         .pageCount = kPages,
         .destination = Destination::File}};
    // Each call starts in a new, empty folder, so only its first round meets no earlier file and
    // gets no overwrite question.
    bool fileExists = false;
    for (auto _ : state) {
        // The keys are queued before the composer runs, in the order of its questions, since
        // nothing can press them once composePages has control. A missing or extra key would shift
        // the answers to later questions.
        terminal.press(keys::ordinary(keys::kEnter));  // the offered name
        if (fileExists)
            terminal.press(keys::ordinary('Y'));       // overwrite the last round's file
        terminal.press(keys::ordinary(keys::kEnter));  // answers
        benchmark::DoNotOptimize(composePages(program, request));
        fileExists = true;
    }
}

void BM_ComposeColumnPagesIntoFile(benchmark::State& state) {
    composeIntoFile(state, false);
}
BENCHMARK(BM_ComposeColumnPagesIntoFile)->Unit(benchmark::kMicrosecond);

void BM_ComposeDivisionPagesIntoFile(benchmark::State& state) {
    composeIntoFile(state, true);
}
BENCHMARK(BM_ComposeDivisionPagesIntoFile)->Unit(benchmark::kMicrosecond);

void printIntoFile(benchmark::State& state, bool division) {
    ScratchFolder folder;
    NoProgress progress;
    const ProblemGrid grid = fullGrid(division);
    const PrintoutRequest request{division ? ProblemType::Division : ProblemType::Addition,
                                  grid,
                                  kAcross,
                                  kDown,
                                  0,
                                  kPages,
                                  Destination::File};
    // The output and the printout are made anew each round, so creating and destroying them is
    // part of the measured time. The grid and the request are built once, outside it.
    for (auto _ : state) {
        TextFileOutput file("PAGES.TXT");
        WorksheetPrintout printout(request, file, progress, [] { return std::string(); });
        benchmark::DoNotOptimize(printout.writeWorksheetPages());
        benchmark::DoNotOptimize(printout.writeAnswerPages());
        benchmark::DoNotOptimize(printout.close());
    }
}

void BM_PrintColumnPagesIntoFileWithoutATerminal(benchmark::State& state) {
    printIntoFile(state, false);
}
BENCHMARK(BM_PrintColumnPagesIntoFileWithoutATerminal)->Unit(benchmark::kMicrosecond);

void BM_PrintDivisionPagesIntoFileWithoutATerminal(benchmark::State& state) {
    printIntoFile(state, true);
}
BENCHMARK(BM_PrintDivisionPagesIntoFileWithoutATerminal)->Unit(benchmark::kMicrosecond);

// Needs no scratch folder, because the lines are only laid out in memory. DoNotOptimize keeps the
// compiler from dropping results that nobody reads.
void BM_LayoutColumnPages(benchmark::State& state) {
    const ProblemGrid grid = fullGrid(false);
    const PageShape shape{PageLayout::Column, kAcross, kDown, false, '-'};
    for (auto _ : state) {
        for (int page = 1; page <= kPages; ++page) {
            benchmark::DoNotOptimize(worksheetBodyLines(grid, page, shape));
            benchmark::DoNotOptimize(answerBodyLines(grid, page, shape));
        }
    }
}
BENCHMARK(BM_LayoutColumnPages)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace sumcraft

// Supplies main, which runs the benchmarks that the BENCHMARK lines above registered during static
// initialization.
BENCHMARK_MAIN();
