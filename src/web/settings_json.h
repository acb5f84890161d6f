#pragma once

#include <string>

#include "model/formats_table.h"
#include "model/worksheet_entries.h"
#include "model/worksheet_format.h"
#include "web/json_fields.h"

namespace sumcraft {

// The worksheet settings as the browser's pages send and show them. A format's form is the
// range editor's entries (WorksheetEntries) in flat fields: "type", "topDigits", "middleDigits",
// "bottomDigits", "topMin" ... "bottomMax", the answers "topDigitRule", "divisionAnswers",
// "regrouping", "mix" (the numbers the record stores), "across" and "down". The entries are
// finished by finishSettings, as every front end finishes them.

// The entries a form sends, or why they are none (a missing field, one of the wrong type).
struct EntriesRead {
    WorksheetEntries entries;
    std::string error;
};
EntriesRead entriesFromJson(const Json& form);

// The form of a saved format: the entries that give its settings, the answers it was saved with.
WorksheetEntries entriesOfFormat(const WorksheetFormat& format);
Json entriesToJson(const WorksheetEntries& entries);

// What finishSettings made of a form: whether it is finished, the refusals with their entry
// (named as the form's field) and words, the questions the entries ask, the count as the range
// editor shows it, the rows' names and, once the ranges are finished, the page's limits.
Json outcomeToJson(const WorksheetEntries& entries, const SettingsOutcome& outcome);

// The formats of the table as the formats page lists them, in file order: slot, the record's
// fingerprint (recordVersion, which names the format as it is for a print run), name and type
// (UTF-8, control bytes escaped), across, down, the count as the program shows it and the
// regrouping choice, or for a damaged format why it is damaged; with the table's version.
Json formatsToJson(const FormatsTable& table);

// A version as the pages carry it (16 hexadecimal digits), and back; none for other text.
std::string versionText(std::uint64_t version);
std::optional<std::uint64_t> versionOf(std::string_view text);

}  // namespace sumcraft
