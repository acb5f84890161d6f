#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// One stored page header: exactly 70 bytes, the text padded with blanks, no terminator.
using HeaderRecord = std::string;

// The shape of the header file's records and the texts that have a meaning in them.
struct HeaderFile {
    static constexpr std::size_t kRecordSize = 70;
    static constexpr int kMostHeaders = 20;
};

// What the editor shows and stores for an empty header; printing takes it as no header.
inline constexpr std::string_view kBlankHeader = " Blank header";
// At the very start or the very end of a header it stands for the date of printing.
inline constexpr std::string_view kDatePlaceholder = "@DATE----|";

// The whole 70-byte records at the start of the file's bytes, at most 20; a shorter tail and
// records past the twentieth are left out.
std::vector<HeaderRecord> splitHeaderRecords(std::string_view bytes);
// The record that stores an edited text: cut or padded to 70; a blank text becomes " Blank
// header".
HeaderRecord headerRecordOf(std::string_view text);
// The header as printing takes it: " Blank header" (with any trailing blanks) is no header.
std::string printedHeaderOf(std::string_view record);
// The 70-character header with the date placeholder replaced as the worksheet pages show it
// (a blank after a leading date).
std::string replaceDatePlaceholder(std::string_view record, std::string_view date);
// The header with the placeholder replaced as the sample print shows it (no blank after a
// leading date).
std::string replaceDatePlaceholderForSample(std::string_view record, std::string_view date);

}  // namespace sumcraft
