#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder that is the current directory while the object lives (the program keeps its
// data files in the current directory); removed afterwards.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file of the folder with exactly these bytes.
    void writeFile(std::string_view name, std::string_view bytes) const;
    // The bytes of a file of the folder; empty when it is missing.
    std::string readFile(std::string_view name) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
