/*
 * Keeps worksheet formats as encoded records in a table numbered from slot 1, and checks a record
 * by decoding it and validating the result. Lookup, adding and replacing share these slots and
 * formatCount; the two that change the table mark it for rewriting but write no file themselves.
 */
#include "model/saved_format.h"

#include <cstddef>

#include "base/text.h"
#include "model/worksheet_format.h"

namespace sumcraft {

FormatCheck checkFormatRecord(const FormatRecord& record) {
    const DecodedFormat decoded = decodeFormat(record);
    // Without a known type the settings are not validated at all.
    if (!decoded.type)
        return FormatCheck{false, FormatField::ProblemType,
                           "\"" + decoded.typeText + "\" is not a problem type"};
    return validateFormat(decoded.settings);
}

FormatCheck checkSavedFormat(const FormatsTable& table, int slot) {
    if (slot < 1 || slot > table.formatCount)
        return FormatCheck{false, FormatField::Slot, "There is no saved format in this place."};
    return checkFormatRecord(table.slots[static_cast<std::size_t>(slot)]);
}

void addFormat(FormatsTable& table, std::string_view name, const WorksheetFormat& settings) {
    WorksheetFormat named = settings;
    named.formatName = trimBlanks(name);
    // The count goes up first because slots start at 1: with 3 formats the new record lands in
    // slot 4.
    ++table.formatCount;
    table.slots[static_cast<std::size_t>(table.formatCount)] = encodeFormat(named);
    table.pendingRewrite = PendingRewrite::Now;
}

void replaceSettings(FormatsTable& table, int slot, const WorksheetFormat& settings) {
    writeSettingsInto(table.slots[static_cast<std::size_t>(slot)], settings);
    table.pendingRewrite = PendingRewrite::Now;
}

FormatMatch findFormatByName(const FormatsTable& table, std::string_view name) {
    const std::string wanted = trimBlanks(name);
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        if (formatNameOf(table.slots[static_cast<std::size_t>(slot)]) == wanted)
            return FormatMatch{true, slot};
    }
    return FormatMatch{};
}

}  // namespace sumcraft
