#pragma once

#include <array>
#include <cstdint>

// The saved formats in memory: slots 1..100 hold 71-byte records exactly as read or made.
struct FormatsTable {
    static constexpr int kMostFormats = 100;
    static constexpr std::size_t kRecordSize = 71;
    using Record = std::array<std::uint8_t, kRecordSize>;

    std::array<Record, kMostFormats + 1> slots{};  // slot 0 is never used
    int formatCount = 0;                           // formats in slots 1..formatCount
    int currentFormat = 0;                         // the format last selected or found; 0 none
    int formatsLoaded = 0;                         // 1 once the file has been read completely
    int pendingRewrite = 0;  // 0 file matches; 56 rewrite now; 55 rewrite on leaving the list
};
