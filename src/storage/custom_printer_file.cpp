#include "storage/custom_printer_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/file_io.h"

namespace {

std::string withoutTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

}  // namespace

std::vector<std::string> splitCustomRecords(std::string_view bytes) {
    std::vector<std::string> records;
    constexpr auto kSize = CustomPrinterFile::kRecordSize;
    for (std::size_t offset = 0; offset + kSize <= bytes.size(); offset += kSize)
        records.emplace_back(bytes.substr(offset, kSize));
    return records;
}

ErrorNumber readCustomRecords(DataFile& file, std::vector<std::string>& records) {
    std::uint64_t length = 0;
    if (const ErrorNumber number = file.size(length))
        return number;
    // Records past the eleventh are never used, so a longer file is not read past them.
    constexpr std::uint64_t kMostBytes =
        CustomPrinterFile::kMostRecords * CustomPrinterFile::kRecordSize;
    const std::uint64_t whole = length - length % CustomPrinterFile::kRecordSize;
    const auto wanted = static_cast<std::size_t>(std::min(whole, kMostBytes));
    std::string bytes;
    if (const ErrorNumber number = file.readAt(0, wanted, bytes))
        return number;
    if (bytes.size() != wanted)
        return errors::kDiskMediaError;  // the file shrank while it was read
    records = splitCustomRecords(bytes);
    return errors::kNone;
}

std::vector<std::string> customInstallLines(const std::vector<std::string>& records) {
    if (records.empty())
        return {"Custom"};
    std::vector<std::string> lines;
    const auto count = std::min(records.size(), CustomPrinterFile::kMostRecords);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(withoutTrailingBlanks(records[i]));
    return lines;
}
