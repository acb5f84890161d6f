#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/header_record.h"

namespace sumcraft {

// The editor's working list: the records read from the header file, numbered from 1, and one
// add-new slot after them while the file holds fewer than 20.
struct HeaderList {
    std::vector<HeaderRecord> records;

    // The number of slots: the records plus the add-new slot, at least 1, at most 20.
    int slotCount() const;
    // True when the file holds 20 records, so there is no add-new slot.
    bool full() const;
    // The 70-character text shown for a slot: its record, or " Blank header" padded with blanks
    // for the add-new slot, so that the field's cursor starts after its last cell either way.
    std::string slotText(int slot) const;
    // The slot before `slot`, from slot 1 the last one.
    int previous(int slot) const;
    // The slot after `slot`, from the last one slot 1.
    int next(int slot) const;
    // The records to write when `text` is saved into `slot`; the add-new slot becomes a new
    // last record.
    std::vector<HeaderRecord> withSaved(int slot, std::string_view text) const;
    // The records to write when `slot` becomes the active header: its text and record 1's
    // exchange places.
    std::vector<HeaderRecord> withActive(int slot) const;
};

}  // namespace sumcraft
