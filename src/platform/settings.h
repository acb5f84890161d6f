#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// The program's settings, read once at start-up from the environment.
struct Settings {
    // SUMCRAFT_PRINTER: a device or file path, or "|command args"; empty for the default.
    std::string printer;
    // SUMCRAFT_DRIVE_A .. SUMCRAFT_DRIVE_K: the folder of each drive letter; empty when unset.
    std::array<std::string, 11> drives;
    // The folder the delivered files (printer database, help text) were installed in.
    std::filesystem::path installedDataDir;

    // The settings of this process: its environment and the folder of its program file.
    static Settings fromEnvironment();
};

// The path of a delivered file: in the current directory when present there, else in the
// folder the program was installed with when present there, else in the current directory.
std::filesystem::path deliveredFile(const Settings& settings, std::string_view name);

// The text `--help` prints about the settings.
std::string_view settingsHelpText();
