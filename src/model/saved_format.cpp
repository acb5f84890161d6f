#include "model/saved_format.h"

#include <cstddef>

#include "model/worksheet_format.h"

FormatCheck checkSavedFormat(const FormatsTable& table, int slot) {
    if (slot < 1 || slot > table.formatCount)
        return FormatCheck{false, "slot", "There is no saved format in this place."};
    return validateFormat(decodeFormat(table.slots[static_cast<std::size_t>(slot)]));
}

bool isUsableFormat(const FormatsTable& table, int slot) {
    return checkSavedFormat(table, slot).valid;
}
