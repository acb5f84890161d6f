#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "base/text.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "model/formats_table.h"
#include "output/cups_print_service.h"
#include "output/print_modules.h"
#include "output/printer_choice.h"
#include "platform/curses_terminal.h"
#include "platform/settings.h"
#include "platform/system_printer.h"
#include "screens/formats/formats_table_io.h"
#include "screens/program.h"
#include "shell/main_menu.h"
#include "ui/console.h"
#include "web/web_module.h"

namespace sumcraft {

namespace {

// A change of the formats that is not in the file yet (a rename, deletion or sort waits until
// the user leaves the list; a save's own write may have been abandoned) is written when a
// signal ends the program, so that it is not lost.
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

// A C stream (standard output, standard error) as the commands' C++ streams write to it, as
// std::cout does with the C streams: a failed write or flush fails the stream, errno telling
// why. Made only when a command runs, because <iostream> sets up the library's streams and
// locale as the program loads (half a megabyte, most of the C++ runtime's pages touched), also
// for the full-screen program, which never writes through them.
class CStreamBuffer final : public std::streambuf {
  public:
    explicit CStreamBuffer(std::FILE* file) : file_(file) {}

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        return static_cast<std::streamsize>(
            std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_));
    }
    int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

  private:
    std::FILE* file_;
};

int runCommandLine(const CommandLine& command) {
    // A signal that ends a command ends its print command too, never leaving it behind.
    SystemPrinter::stopCommandOnEndSignals();
    CStreamBuffer outBuffer(stdout);
    CStreamBuffer errorBuffer(stderr);
    std::ostream out(&outBuffer);
    std::ostream messages(&errorBuffer);
    return exitCodeOf(runCommand(command, out, messages));
}

// `sumcraft1 serve`: the browser's server, a module of its own (web/web_module.h) that no other
// start of the program loads. A module that is missing or of another build is named, exit 1.
int runServeModule(std::span<const std::string_view> arguments) {
    const ModuleAccess<ModuleHead> loaded = loadModule(modulePath(kWebModuleKind), kWebModuleKind);
    if (!loaded) {
        std::fprintf(stderr, "sumcraft1: %s\n", escapeControls(loaded.failure).c_str());
        return 1;
    }
    // The head is the table's first member: its address is the table's.
    const auto* module = reinterpret_cast<const WebModule*>(loaded.table);
    std::vector<std::string> words(arguments.begin(), arguments.end());
    std::vector<const char*> pointers;
    pointers.reserve(words.size());
    for (const std::string& word : words)
        pointers.push_back(word.c_str());
    return module->serve(static_cast<int>(pointers.size()), pointers.data());
}

int runProgram() {
    // A setting the program cannot use is named first: it is wrong wherever the program runs.
    const Settings settings = Settings::fromEnvironment();
    if (const auto reason = CursesTerminal::whyUnusable()) {
        std::fprintf(stderr, "sumcraft1: %s\n", escapeControls(*reason).c_str());
        return 1;
    }
    // A print command that never ends must not keep a signal from ending the program.
    SystemPrinter device(deviceSettingOf(settings.printer),
                         {.quitPending = [] { return CursesTerminal::quitRequested(); }});
    CupsPrintService printService;
    PrinterChoice printer(settings.printer, device, printService, settings.paper, settings.design);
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

}  // namespace sumcraft

int main(int argc, char** argv) {
    using namespace sumcraft;
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    // A reader that went away (of standard output, of a FIFO written as a file) and a file past
    // the size limit make the write fail, reported as any failure, instead of ending the
    // program unseen with a part written.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const CommandLine command = parseCommandLine(arguments);
    if (command.kind == CommandKind::Serve)
        return runServeModule(std::span(arguments).subspan(1));
    if (!command.accepted() || command.kind != CommandKind::FullScreen)
        return runCommandLine(command);
    try {
        return runProgram();
    } catch (const std::exception& failure) {
        // A setting's value is in the words: escaped, it cannot act on the terminal.
        std::fprintf(stderr, "sumcraft1: %s\n", escapeControls(failure.what()).c_str());
        return 1;
    }
}
