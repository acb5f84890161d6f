/*
 * Answers the editor's questions about its slots and builds the records to write as changed
 * copies, so the list itself stays as it was read.
 */
#include "model/header_list.h"

#include <algorithm>

namespace sumcraft {

int HeaderList::slotCount() const {
    return std::min(static_cast<int>(records.size()) + 1, HeaderFile::kMostHeaders);
}

bool HeaderList::full() const {
    return static_cast<int>(records.size()) >= HeaderFile::kMostHeaders;
}

std::string HeaderList::slotText(int slot) const {
    if (slot >= 1 && slot <= static_cast<int>(records.size()))
        return records[static_cast<std::size_t>(slot - 1)];
    return headerRecordOf(kBlankHeader);
}

int HeaderList::previous(int slot) const {
    return slot <= 1 ? slotCount() : slot - 1;
}

int HeaderList::next(int slot) const {
    return slot >= slotCount() ? 1 : slot + 1;
}

std::vector<HeaderRecord> HeaderList::withSaved(int slot, std::string_view text) const {
    std::vector<HeaderRecord> result = records;
    // slotCount() is at least 1, so the limits are in order even for an empty list.
    slot = std::clamp(slot, 1, slotCount());
    // With 3 records, slot 4 is the add-new slot and needs a fourth record first.
    if (slot > static_cast<int>(result.size()))
        result.emplace_back();
    result[static_cast<std::size_t>(slot - 1)] = headerRecordOf(text);
    return result;
}

std::vector<HeaderRecord> HeaderList::withActive(int slot) const {
    std::vector<HeaderRecord> result = withSaved(slot, slotText(1));
    // slotText reads the unchanged list, so the text is still the slot's old one. For the add-new
    // slot it is the blank header.
    result[0] = headerRecordOf(slotText(slot));
    return result;
}

}  // namespace sumcraft
