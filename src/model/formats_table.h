#pragma once

#include <array>
#include <cstdint>

namespace sumcraft {

// Whether the formats file lags behind the table, and who writes it.
enum class PendingRewrite {
    None,           // the file holds what the table holds
    Now,            // a save changed the table and writes it at once (or, abandoned, the next
                    // save or the exit does)
    OnLeavingList,  // a rename, deletion or sort; written when the user leaves the list
};

// The saved formats in memory: slots 1..100 hold 71-byte records exactly as read or made.
struct FormatsTable {
    static constexpr int kMostFormats = 100;
    static constexpr std::size_t kRecordSize = 71;
    using Record = std::array<std::uint8_t, kRecordSize>;

    std::array<Record, kMostFormats + 1> slots{};  // slot 0 is never used
    int formatCount = 0;                           // formats in slots 1..formatCount
    int currentFormat = 0;                         // the format last selected or found; 0 none
    bool formatsLoaded = false;                    // once the file has been read completely
    PendingRewrite pendingRewrite = PendingRewrite::None;
    // Whole records of the file past the hundredth (another program wrote them): never in the
    // table, never dropped. Every rewrite puts them back after the table's records, byte for
    // byte, and notes where they now start, so that the next one finds them again.
    int recordsPastTable = 0;
    std::uint64_t pastTableOffset = 0;
    // The version (formatsVersion) of the formats the file held when the table was read from it
    // or last written to it: a change made on the table is written only while the file still
    // holds that version, so that what another program wrote meanwhile is never overwritten
    // unseen. 0 before the table was read.
    std::uint64_t fileVersion = 0;
};

// A fingerprint of the formats a table holds: its records in order and how many more the file
// holds past them; two tables of the same formats have the same version, and a change of any
// byte of a record gives another (a 64-bit FNV-1a hash, never 0).
std::uint64_t formatsVersion(const FormatsTable& table);
// The same fingerprint of one record: two records of the same bytes have the same one.
std::uint64_t recordVersion(const FormatsTable::Record& record);

}  // namespace sumcraft
