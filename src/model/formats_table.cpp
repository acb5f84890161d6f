/*
 * Folds record bytes, and for a table its two counts first, into a 64-bit hash, so that two states
 * can be compared by one number.
 */
#include "model/formats_table.h"

#include <cstddef>

namespace sumcraft {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

void mix(std::uint64_t& hash, std::uint8_t byte) {
    hash = (hash ^ byte) * kFnvPrime;
}

void mixCount(std::uint64_t& hash, int count) {
    const auto value = static_cast<std::uint32_t>(count);
    // Taken by shifts, low byte first, so the result does not depend on the machine's byte order.
    for (int shift = 0; shift < 32; shift += 8)
        mix(hash, static_cast<std::uint8_t>(value >> shift));
}

std::uint64_t finished(std::uint64_t hash) {
    // 0 stands for a table not read yet, so a hash of 0 becomes 1.
    return hash == 0 ? 1 : hash;
}

}  // namespace

std::uint64_t recordVersion(const FormatsTable::Record& record) {
    std::uint64_t hash = kFnvOffset;
    for (const std::uint8_t byte : record)
        mix(hash, byte);
    return finished(hash);
}

std::uint64_t formatsVersion(const FormatsTable& table) {
    std::uint64_t hash = kFnvOffset;
    mixCount(hash, table.formatCount);
    mixCount(hash, table.recordsPastTable);
    // A count above 100 is still hashed as given, but the walk stops at the array's last slot.
    for (int slot = 1; slot <= table.formatCount && slot <= FormatsTable::kMostFormats; ++slot) {
        for (const std::uint8_t byte : table.slots[static_cast<std::size_t>(slot)])
            mix(hash, byte);
    }
    return finished(hash);
}

}  // namespace sumcraft
