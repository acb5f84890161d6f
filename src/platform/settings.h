#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/page_design.h"

namespace sumcraft {

// The paper PDF pages are laid out for: the system's default paper, or one the user named.
enum class PaperSetting { SystemDefault, A4, Letter };

// The program's settings, read once at start-up from the environment.
struct Settings {
    // SUMCRAFT_PRINTER: "queue:NAME" (a print-service queue), a device or file path, or
    // "|command args"; empty for the default.
    std::string printer;
    // SUMCRAFT_DRIVE_A .. SUMCRAFT_DRIVE_K: the folder of each drive letter; empty when unset.
    std::array<std::string, 11> drives;
    // SUMCRAFT_PAPER: "a4" or "letter" in any case; the system's default paper when unset.
    PaperSetting paper = PaperSetting::SystemDefault;
    // SUMCRAFT_DESIGN: "printer" or "classroom" in any case; the printer's pages when unset.
    PageDesign design = PageDesign::Printer;
    // The folder the delivered files (printer database, help text) were installed in.
    std::filesystem::path installedDataDir;

    // The settings of this process: its environment and the folder of its program file. Throws
    // std::invalid_argument, with a one-line message, for a setting value it cannot use.
    static Settings fromEnvironment();
};

// The path of a delivered file: in the current directory when present there, else in the
// folder the program was installed with when present there, else in the current directory.
std::filesystem::path deliveredFile(const Settings& settings, std::string_view name);
// What the user is told when a delivered file is in neither place: its name and the folders
// it was sought in ("SUMCRFT1.HLP is neither here nor in /usr/share/sumcraft1"); empty once
// the file is there.
std::string deliveredFileMissing(const Settings& settings, std::string_view name);

// The paper a SUMCRAFT_PAPER value names ("a4" or "letter", any case; empty for the system's
// default); nothing for any other value.
std::optional<PaperSetting> paperSettingOf(std::string_view value);

// The design a SUMCRAFT_DESIGN value or a --design option names ("printer" or "classroom", any
// case; empty for the printer's pages); nothing for any other value.
std::optional<PageDesign> pageDesignOf(std::string_view value);

// The text `--help` prints about the settings.
std::string_view settingsHelpText();

}  // namespace sumcraft
