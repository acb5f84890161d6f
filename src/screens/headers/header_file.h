#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/header_record.h"

struct Program;

// SUMCRFT1.HDR, the page headers, and TEMP.HDR, the scratch file of its rewrite.
inline constexpr std::string_view kHeaderFileName = "SUMCRFT1.HDR";
inline constexpr std::string_view kHeaderScratchFileName = "TEMP.HDR";

// Reads the first 20 records of SUMCRFT1.HDR (a missing file is created empty), every step under
// the utilities trap; false when the user abandoned a step (abandonFlag is 1).
bool readHeaderFile(Program& program, std::vector<HeaderRecord>& records);
// Writes the records as records 1, 2, ... over SUMCRFT1.HDR through TEMP.HDR, so that the file
// is at every moment either the old one or the new one; bytes of the old file past the written
// records stay as they were. False when a step was abandoned; the old file is then unchanged.
bool writeHeaderFile(Program& program, const std::vector<HeaderRecord>& records);
// Deletes SUMCRFT1.HDR (a file already gone counts as deleted); false when abandoned.
bool deleteHeaderFile(Program& program);
