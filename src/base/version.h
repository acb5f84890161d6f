#pragma once

#include <string_view>

namespace sumcraft {

// The program's name and version as it shows them ("SUM-CRAFT 1 v2.51"); the version number
// is the project's, set once in the build.
inline constexpr std::string_view kProgramVersion = SUMCRAFT_VERSION;
inline constexpr std::string_view kProgramTitle = "SUM-CRAFT 1 v" SUMCRAFT_VERSION;

}  // namespace sumcraft
