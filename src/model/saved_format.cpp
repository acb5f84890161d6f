/*
 * Reads saved formats by decoding their records anew on each call, so a name match or a validity
 * result reflects the bytes the table holds at that moment.
 */
#include "model/saved_format.h"

#include <cstddef>

#include "model/worksheet_format.h"
#include "platform/text.h"

FormatCheck checkSavedFormat(const FormatsTable& table, int slot) {
    if (slot < 1 || slot > table.formatCount)
        return FormatCheck{false, "slot", "There is no saved format in this place."};
    return validateFormat(decodeFormat(table.slots[static_cast<std::size_t>(slot)]));
}

FormatMatch findFormatByName(const FormatsTable& table, std::string_view name) {
    // Decoded names come back trimmed, so an untrimmed wanted name would never match.
    const std::string wanted = trimBlanks(name);
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        if (decodeFormat(table.slots[static_cast<std::size_t>(slot)]).formatName == wanted)
            return FormatMatch{true, slot};
    }
    return FormatMatch{};
}
