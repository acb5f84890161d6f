#include "platform/settings.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "base/text.h"
#include "platform/file_io.h"

namespace sumcraft {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Delivered files stand beside the program in a build folder, or in the share folder of the
// prefix it was installed under.
std::filesystem::path findInstalledDataDir() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto folder = program.parent_path();
        if (fileExists(folder / "SUMCRFT1.PDB"))
            return folder;
        const auto shared = folder.parent_path() / "share" / "sumcraft1";
        if (fileExists(shared / "SUMCRFT1.PDB"))
            return shared;
    }
    return SUMCRAFT_INSTALLED_DATA_DIR;
}

// A paper the program does not know is refused at start-up rather than guessed: a wrong guess
// would only show when the pages come out of the printer.
PaperSetting paperFromEnvironment() {
    const std::string value = environment("SUMCRAFT_PAPER");
    if (const auto paper = paperSettingOf(value))
        return *paper;
    throw std::invalid_argument("SUMCRAFT_PAPER=" + value +
                                " is not a paper it knows: use a4 or letter");
}

// A design is refused at start-up as a paper is: a misspelt one would only show on paper.
PageDesign designFromEnvironment() {
    const std::string value = environment("SUMCRAFT_DESIGN");
    if (const auto design = pageDesignOf(value))
        return *design;
    throw std::invalid_argument("SUMCRAFT_DESIGN=" + value +
                                " is not a page design it knows: use printer or classroom");
}

// A queue setting without a name would only fail at the first printout.
std::string printerFromEnvironment() {
    const std::string value = environment("SUMCRAFT_PRINTER");
    if (value == "queue:")
        throw std::invalid_argument("SUMCRAFT_PRINTER=queue: names no queue: use queue:NAME");
    return value;
}

}  // namespace

Settings Settings::fromEnvironment() {
    Settings settings;
    settings.printer = printerFromEnvironment();
    for (std::size_t i = 0; i < settings.drives.size(); ++i) {
        const std::string name = std::string("SUMCRAFT_DRIVE_") + static_cast<char>('A' + i);
        settings.drives[i] = environment(name.c_str());
    }
    settings.paper = paperFromEnvironment();
    settings.design = designFromEnvironment();
    settings.installedDataDir = findInstalledDataDir();
    return settings;
}

std::filesystem::path deliveredFile(const Settings& settings, std::string_view name) {
    const std::filesystem::path local{std::string(name)};
    const std::filesystem::path installed = settings.installedDataDir / local;
    // A file that is in neither place is sought in the current directory, so that it is
    // reported as a file not found, not as the missing folder of an install the user never
    // named.
    if (fileExists(local) || !fileExists(installed))
        return local;
    return installed;
}

std::string deliveredFileMissing(const Settings& settings, std::string_view name) {
    if (fileExists(deliveredFile(settings, name)))
        return {};
    return std::string(name) + " is neither here nor in " + settings.installedDataDir.string();
}

std::optional<PaperSetting> paperSettingOf(std::string_view value) {
    if (value.empty())
        return PaperSetting::SystemDefault;
    if (equalsIgnoringCase(value, "a4"))
        return PaperSetting::A4;
    if (equalsIgnoringCase(value, "letter"))
        return PaperSetting::Letter;
    return std::nullopt;
}

std::optional<PageDesign> pageDesignOf(std::string_view value) {
    if (value.empty() || equalsIgnoringCase(value, "printer"))
        return PageDesign::Printer;
    if (equalsIgnoringCase(value, "classroom"))
        return PageDesign::Classroom;
    return std::nullopt;
}

std::string_view settingsHelpText() {
    return "Settings (environment variables, read at start-up):\n"
           "  SUMCRAFT_PRINTER     where printed pages go:\n"
           "                       queue:NAME     that queue of the print service (CUPS):\n"
           "                                      a raw queue gets the printer's own\n"
           "                                      bytes, any other queue a PDF\n"
           "                       /dev/usb/lp0   a device or file that must exist\n"
           "                       |command args  a command run without a shell that gets\n"
           "                                      the bytes on its input (|lp -d office)\n"
           "                       Default: the print service's default queue when the\n"
           "                       service answers and has one, else /dev/lp0.\n"
           "  SUMCRAFT_DRIVE_A ... SUMCRAFT_DRIVE_K\n"
           "                       the folder that stands for each drive letter in the\n"
           "                       Files menu.\n"
           "  SUMCRAFT_PAPER       the paper of PDF pages: a4 or letter. Default: the\n"
           "                       system's paper (/etc/papersize).\n"
           "  SUMCRAFT_DESIGN      the look of PDF pages (a .PDF file, a print queue that\n"
           "                       takes PDF): printer, the printer's pages as they come\n"
           "                       out of the printer (the default), or classroom, large\n"
           "                       numerals, a name line, numbered problems and an answer\n"
           "                       key laid out like its sheet.\n"
           "  NO_COLOR             when set and not empty, the screen shows its colours as\n"
           "                       attributes (reverse, bold, underline), as on a terminal\n"
           "                       without colours.\n"
           "A file name ending in .PDF at the file-name entry writes the pages as a PDF.\n"
           "Data files are kept in the current directory.\n";
}

}  // namespace sumcraft
