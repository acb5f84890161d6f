/*
 * Sorts the records in slots 1 to formatCount in place with a Shell sort, building both keys
 * afresh from the fixed-width fields for each comparison. The result tells whether any records
 * changed places.
 */
#include "model/formats_sort.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/text.h"
#include "model/worksheet_format.h"

namespace sumcraft {

namespace {

// The key of a record: its name or its type field, trimmed, letters in upper case.
std::string sortKey(const FormatRecord& record, FormatSortKey by) {
    const bool byName = by == FormatSortKey::Name;
    const auto start = record.begin() + (byName ? 0 : static_cast<long>(kFormatNameWidth));
    const std::size_t width = byName ? kFormatNameWidth : kProblemTypeWidth;
    std::string key = trimBlanks(std::string(start, start + static_cast<long>(width)));
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// True when key a comes after key b, character by character by code.
bool after(const std::string& a, const std::string& b) {
    // Swapping the arguments makes this a strict "greater than": equal keys give false, without
    // which the passes below would exchange them forever.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

bool sortFormatsTable(FormatsTable& table, FormatSortKey by) {
    auto& slots = table.slots;
    const int count = table.formatCount;
    bool exchanged = false;
    // Five records are sorted with spans 2 and 1; with none or one the loop never runs.
    for (int span = count / 2; span > 0; span /= 2) {
        int limit = count - span;
        int lastSwap = 0;
        do {
            lastSwap = 0;
            for (int r = 1; r <= limit; ++r) {
                const auto low = static_cast<std::size_t>(r);
                const auto high = static_cast<std::size_t>(r + span);
                if (after(sortKey(slots[low], by), sortKey(slots[high], by))) {
                    std::swap(slots[low], slots[high]);
                    lastSwap = r;
                    exchanged = true;
                }
            }
            // Pairs above lastSwap - span are already in order, since nothing moved after the last
            // exchange. With span 2 and a last exchange at 5, the next pass ends at 3.
            limit = lastSwap - span;
        } while (lastSwap != 0);
    }
    return exchanged;
}

}  // namespace sumcraft
