#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "model/formats_table.h"
#include "output/cups_print_service.h"
#include "output/paper_size.h"
#include "output/printer_choice.h"
#include "platform/curses_terminal.h"
#include "platform/random_source.h"
#include "platform/settings.h"
#include "platform/system_printer.h"
#include "platform/version.h"
#include "screens/formats/formats_table_io.h"
#include "screens/program.h"
#include "shell/main_menu.h"
#include "ui/console.h"

namespace {

void printUsage() {
    std::printf(
        "%.*s"
        " - printed arithmetic worksheets in whole numbers\n\n"
        "Usage: sumcraft1 [--help | --version]\n\n"
        "With no argument the program starts full-screen (a terminal of at least 80x25).\n"
        "Addition, subtraction, multiplication, long division and a variety mix, with\n"
        "answer pages, saved worksheet settings, page headers and printer codes.\n\n"
        "%.*s",
        static_cast<int>(kProgramTitle.size()), kProgramTitle.data(),
        static_cast<int>(settingsHelpText().size()), settingsHelpText().data());
}

// The exit status after a text for standard output: 1 when it could not be written (a closed
// pipe, a full disk), so that a script sees the failure.
int standardOutputStatus() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "sumcraft1: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

// Renames, deletions and sorts in the formats list are written when the user leaves the list;
// a program ended by a signal there writes them now, so that they are not lost.
void writePendingFormats(Program& program) {
    if (program.formats.pendingRewrite == PendingRewrite::None)
        return;
    try {
        rewriteFormatsTable(program);
    } catch (const QuitRequested&) {
        // The rewrite failed and its error line waited for a key: the user asked to end.
    }
}

// Ends like the shell's convention for a program ended by a signal.
constexpr int kSignalStatusBase = 128;

int runProgram() {
    // A setting the program cannot use is named first: it is wrong wherever the program runs.
    const Settings settings = Settings::fromEnvironment();
    if (const auto reason = CursesTerminal::whyUnusable()) {
        std::fprintf(stderr, "sumcraft1: %s\n", reason->c_str());
        return 1;
    }
    // A print command that never ends must not keep a signal from ending the program.
    SystemPrinter device(deviceSettingOf(settings.printer),
                         {.quitPending = [] { return CursesTerminal::quitRequested(); }});
    CupsPrintService printService;
    PrinterChoice printer(settings.printer, device, printService, paperFor(settings.paper));
    UniformRandom random;
    FormatsTable formats;
    CursesTerminal terminal;
    Console console(terminal, random);
    Program program{console, printer, settings, formats};
    try {
        runMainMenu(program);
    } catch (const QuitRequested& quit) {
        // Ctrl-C, Ctrl-\, SIGTERM, SIGHUP or a closed window: the terminal is given back as
        // the program ends.
        writePendingFormats(program);
        return kSignalStatusBase + quit.signal;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        // A reader that went away makes the write fail instead of ending the program unseen.
        std::signal(SIGPIPE, SIG_IGN);
        const std::string_view option = argv[1];
        if (option == "--help" || option == "-h") {
            printUsage();
            return standardOutputStatus();
        }
        if (option == "--version") {
            std::printf("%.*s\n", static_cast<int>(kProgramTitle.size()), kProgramTitle.data());
            return standardOutputStatus();
        }
        std::fprintf(stderr, "sumcraft1: unknown option %s (try --help)\n", argv[1]);
        return 2;
    }
    try {
        return runProgram();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sumcraft1: %s\n", failure.what());
        return 1;
    }
}
