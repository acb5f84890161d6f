#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Program;

// SUMCRFT1.HDR, the page headers, and TEMP.HDR, the scratch file of its rewrite.
inline constexpr std::string_view kHeaderFileName = "SUMCRFT1.HDR";
inline constexpr std::string_view kHeaderScratchFileName = "TEMP.HDR";
// What the editor shows and stores for an empty header; printing takes it as no header.
inline constexpr std::string_view kBlankHeader = " Blank header";

// One stored header: exactly 70 bytes, the text padded with blanks, no terminator.
using HeaderRecord = std::string;

struct HeaderFile {
    static constexpr std::size_t kRecordSize = 70;
    static constexpr int kMostHeaders = 20;
};

// The whole 70-byte records at the start of the file's bytes, at most 20; a shorter tail and
// records past the twentieth are left out.
std::vector<HeaderRecord> splitHeaderRecords(std::string_view bytes);
// The record that stores an edited text: cut or padded to 70; a blank text becomes " Blank
// header".
HeaderRecord headerRecordOf(std::string_view text);

// Reads the first 20 records of SUMCRFT1.HDR (a missing file is created empty), every step under
// the utilities trap; false when the user abandoned a step (abandonFlag is 1).
bool readHeaderFile(Program& program, std::vector<HeaderRecord>& records);
// Writes the records as records 1, 2, ... over SUMCRFT1.HDR through TEMP.HDR, so that the file
// is at every moment either the old one or the new one; bytes of the old file past the written
// records stay as they were. False when a step was abandoned; the old file is then unchanged.
bool writeHeaderFile(Program& program, const std::vector<HeaderRecord>& records);
// Deletes SUMCRFT1.HDR (a file already gone counts as deleted); false when abandoned.
bool deleteHeaderFile(Program& program);
