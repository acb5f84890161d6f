/*
 * Answers the browser's requests about formats and headers with JSON, reading the files anew for
 * each request that needs them. A change checks its fields first, then hands updateFormatsFile a
 * lambda that edits the table and returns true to have it written. The lambda reports through the
 * captured `refusal` and `slot`, and updated() turns these and the file's outcome into the reply.
 * Names are compared and stored in CP437 and turned into UTF-8 only for the reply.
 */
#include "web/formats_api.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "model/formats_table.h"
#include "model/saved_format.h"
#include "model/worksheet_entries.h"
#include "storage/formats_file.h"
#include "storage/header_file.h"
#include "web/settings_json.h"

namespace sumcraft {

namespace {

// saveFormat also compares a refusal with this text to tell a full table from a name that is
// taken.
constexpr std::string_view kLimitReached = "You have reached the maximum of 100 formats";

// The menus' words for a name that another format has: "Name <Week 1> already exists".
std::string nameTaken(std::string_view shown) {
    return "Name <" + std::string(shown) + "> already exists";
}

// Control codes are escaped while the text is still CP437, before the conversion to UTF-8.
std::string shownName(std::string_view stored) {
    return cp437::toUtf8(escapeControls(trimBlanks(stored)));
}

// A failure of the file's steps: 503 while another program holds the lock, 500 otherwise.
Reply fileFailure(const RequestFaults& faults) {
    return errorReply(faults.number() == errors::kDiskNotReady ? 503 : 500,
                      faults.words() + " (" + std::string(kFormatsFileName) + ")");
}

// The answer to an update of the formats file.
struct ChangeRefusal {
    // 409 suits a clash with the stored formats; a change that names a slot past the last format
    // sets 400 instead.
    int status = 409;
    std::string message;
};

// Maps each outcome of the file update to one reply. A write that was not synced still counts as
// done, and a refusal without a message means that nothing had to change, so both answer with the
// table and not with an error.
Reply updated(FormatsUpdate update, const RequestFaults& faults, const FormatsTable& table,
              const ChangeRefusal& refusal, int slot) {
    switch (update) {
        case FormatsUpdate::Written:
        case FormatsUpdate::WrittenUnsynced: {
            Json reply = formatsToJson(table);
            reply["slot"] = slot;
            return jsonReply(reply);
        }
        case FormatsUpdate::ChangedElsewhere:
            return errorReply(409, kChangedElsewhere, {{"changedElsewhere", true}});
        case FormatsUpdate::Refused:
            if (refusal.message.empty()) {  // nothing to change: the formats as they are
                Json reply = formatsToJson(table);
                reply["slot"] = slot;
                return jsonReply(reply);
            }
            return errorReply(refusal.status, refusal.message);
        case FormatsUpdate::NotWritten:
            break;
    }
    return fileFailure(faults);
}

// The version a change names, or why it names none.
std::optional<std::uint64_t> seenVersion(JsonFields& fields) {
    // Both ways to fail leave their reason in `fields`, so a caller must test fields.ok() before
    // it uses the returned value.
    const std::optional<std::string> text = fields.text("version", true);
    if (!text)
        return std::nullopt;
    const std::optional<std::uint64_t> version = versionOf(*text);
    if (!version)
        fields.fail("version must be the formats' version as the list gave it");
    return version;
}

}  // namespace

FormatName formatNameOf(std::string_view typed) {
    const std::optional<std::string> codes = cp437::fromUtf8(typed);
    if (!codes)
        return {{}, "A format's name can hold only the characters the program can show"};
    const bool control = std::any_of(codes->begin(), codes->end(), [](char c) {
        // Where char is signed, codes from 128 up are negative and would pass for control
        // characters without this cast.
        const auto code = static_cast<unsigned char>(c);
        return code < 32 || code == 127;
    });
    if (control)
        return {{}, "A format's name cannot hold a control character"};
    std::string stored = trimBlanks(*codes);
    if (stored.empty())
        return {{}, "A format's name cannot be blank"};
    // The length is counted after the conversion, when each character is one byte: an é takes two
    // bytes in UTF-8 but only one here.
    if (stored.size() > kFormatNameWidth)
        return {{}, "A format's name has at most 20 characters"};
    return {std::move(stored), {}};
}

Reply listFormats() {
    RequestFaults faults;
    FormatsTable table;
    if (readFormatsFile(faults, table) == StepOutcome::Abandoned)
        return fileFailure(faults);
    return jsonReply(formatsToJson(table));
}

Reply openFormat(std::string_view slotText) {
    RequestFaults faults;
    FormatsTable table;
    if (readFormatsFile(faults, table) == StepOutcome::Abandoned)
        return fileFailure(faults);
    int slot = 0;
    for (const char c : slotText) {
        // Stopping once the number is past the limit keeps it from overflowing: "12345" reaches
        // 123 and is given up at the 4. An empty text leaves 0, which the test below refuses like
        // -1, as slots count from 1.
        if (c < '0' || c > '9' || slot > FormatsTable::kMostFormats) {
            slot = -1;
            break;
        }
        slot = slot * 10 + (c - '0');
    }
    if (slot < 1 || slot > table.formatCount)
        return errorReply(404, "There is no such format: the formats may have changed, reload");
    const FormatRecord& record = table.slots[static_cast<std::size_t>(slot)];
    // The record is checked before decodeFormat sees it, so a damaged one is answered with its
    // name and the reason and is not decoded.
    const FormatCheck check = checkSavedFormat(table, slot);
    const std::string name = shownName(formatNameOf(record));
    if (!check.valid)
        return errorReply(409, "The format \"" + name + "\" is damaged: " +
                                   cp437::toUtf8(escapeControls(refusalText(check))));
    const WorksheetEntries entries = entriesOfFormat(decodeFormat(record).settings);
    // Versions travel as text, and seenVersion reads them back as text: a JavaScript number holds
    // whole numbers exactly only up to 2^53, less than 64 bits can need.
    return jsonReply({{"version", versionText(table.fileVersion)},
                      {"slot", slot},
                      {"record", versionText(recordVersion(record))},
                      {"name", name},
                      {"entries", entriesToJson(entries)},
                      {"outcome", outcomeToJson(entries, finishSettings(entries))}});
}

Reply checkEntries(const Json& request) {
    JsonFields fields(request);
    const Json* form = fields.object("entries", true);
    if (!fields.ok())
        return errorReply(400, fields.error());
    const EntriesRead read = entriesFromJson(*form);
    if (!read.error.empty())
        return errorReply(400, read.error);
    // A form that cannot be finished is no error here: its refusals go back inside the outcome,
    // whereas saveFormat answers the same form with 400.
    return jsonReply(outcomeToJson(read.entries, finishSettings(read.entries)));
}

// Fields, name, entries and finished settings are checked in this order before the file is
// touched, so a bad request does not reach updateFormatsFile.
Reply saveFormat(const Json& request) {
    JsonFields fields(request);
    const std::optional<std::uint64_t> seen = seenVersion(fields);
    const std::optional<std::string> typed = fields.text("name", true);
    const Json* form = fields.object("entries", true);
    const bool replace = fields.flag("replace", false).value_or(false);
    // `seen`, `typed` and `form` are dereferenced further down without another test, which relies
    // on this return.
    if (!fields.ok())
        return errorReply(400, fields.error());
    const FormatName name = formatNameOf(*typed);
    if (!name.refusal.empty())
        return errorReply(400, name.refusal, {{"entry", "name"}});
    const EntriesRead read = entriesFromJson(*form);
    if (!read.error.empty())
        return errorReply(400, read.error);
    const SettingsOutcome outcome = finishSettings(read.entries);
    // The first refusal becomes the message, and the whole outcome goes along with it.
    if (!outcome.finished())
        return errorReply(400, outcome.refusals.front().message,
                          {{"outcome", outcomeToJson(read.entries, outcome)}});
    const WorksheetFormat& settings = outcome.settings;

    RequestFaults faults;
    FormatsTable table;
    ChangeRefusal refusal;
    int slot = 0;
    const FormatsUpdate update = updateFormatsFile(faults, *seen, table, [&](FormatsTable& t) {
        const FormatMatch match = findFormatByName(t, name.stored);
        // As in the menus: at 100 formats even a format of the same name is not replaced.
        if (t.formatCount >= FormatsTable::kMostFormats) {
            refusal.message = std::string(kLimitReached);
            return false;
        }
        if (match.found && !replace) {
            refusal.message = nameTaken(shownName(name.stored));
            return false;
        }
        // A replaced format keeps its slot and takes only new settings; a new one goes in last, so
        // its slot is the count after the addition.
        if (match.found) {
            replaceSettings(t, match.index, settings);
            slot = match.index;
        } else {
            addFormat(t, name.stored, settings);
            slot = t.formatCount;
        }
        return true;
    });
    // The lambda refuses for two reasons only, a full table or a taken name. The taken name gets a
    // reply of its own with "exists", by which the page can tell it from the full table; both have
    // status 409.
    Reply reply = updated(update, faults, table, refusal, slot);
    // The page asks "It will be replaced Y/N" and sends the save again with "replace".
    if (update == FormatsUpdate::Refused && refusal.message != kLimitReached)
        reply = errorReply(409, refusal.message, {{"exists", true}});
    return reply;
}

Reply renameFormat(const Json& request) {
    JsonFields fields(request);
    const std::optional<std::uint64_t> seen = seenVersion(fields);
    // This range only keeps the number within the table. Whether the slot is in use is known once
    // the file has been read, so the lambda tests it against formatCount.
    const std::optional<int> slot = fields.integer("slot", true, 1, FormatsTable::kMostFormats);
    const std::optional<std::string> typed = fields.text("name", true);
    if (!fields.ok())
        return errorReply(400, fields.error());
    const FormatName name = formatNameOf(*typed);
    if (!name.refusal.empty())
        return errorReply(400, name.refusal, {{"entry", "name"}});
    RequestFaults faults;
    FormatsTable table;
    ChangeRefusal refusal;
    const FormatsUpdate update = updateFormatsFile(faults, *seen, table, [&](FormatsTable& t) {
        if (*slot > t.formatCount) {
            refusal = {400, "There is no format " + std::to_string(*slot)};
            return false;
        }
        FormatRecord& record = t.slots[static_cast<std::size_t>(*slot)];
        // This must come before the search below, which would find this very record and refuse the
        // name as taken. The message stays empty, so updated() answers with the formats as they
        // are.
        if (formatNameOf(record) == name.stored)
            return false;  // the same name: nothing to do, as in the menus
        if (findFormatByName(t, name.stored).found) {
            refusal.message = nameTaken(shownName(name.stored));
            return false;
        }
        writeNameInto(record, name.stored);
        return true;
    });
    return updated(update, faults, table, refusal, *slot);
}

Reply deleteFormat(const Json& request) {
    JsonFields fields(request);
    const std::optional<std::uint64_t> seen = seenVersion(fields);
    const std::optional<int> slot = fields.integer("slot", true, 1, FormatsTable::kMostFormats);
    if (!fields.ok())
        return errorReply(400, fields.error());
    RequestFaults faults;
    FormatsTable table;
    ChangeRefusal refusal;
    const FormatsUpdate update = updateFormatsFile(faults, *seen, table, [&](FormatsTable& t) {
        if (*slot > t.formatCount) {
            refusal = {400, "There is no format " + std::to_string(*slot)};
            return false;
        }
        // The later formats move down one slot, in order, as the menus delete.
        for (int at = *slot; at < t.formatCount; ++at)
            t.slots[static_cast<std::size_t>(at)] = t.slots[static_cast<std::size_t>(at) + 1];
        // Deleting slot 2 of 5 copies slots 3, 4 and 5 into 2, 3 and 4 and leaves a count of 4.
        // Slot 5 keeps its old content but now lies past the count. For the last slot nothing is
        // copied and only the count drops.
        --t.formatCount;
        return true;
    });
    // The slot in the reply is the deleted one's number. It now belongs to the format that
    // followed, or to none when the last was deleted.
    return updated(update, faults, table, refusal, *slot);
}

Reply listHeaders() {
    std::vector<HeaderRecord> records;
    // Taking an error code keeps exists() from throwing; a path that cannot be examined counts as
    // absent and gives an empty list.
    std::error_code unknown;
    // A server makes no data file: without the header file there are no headers.
    if (std::filesystem::exists(kHeaderFileName, unknown)) {
        RequestFaults faults;
        if (readHeaderFile(faults, records) == StepOutcome::Abandoned)
            return errorReply(500, faults.words() + " (" + std::string(kHeaderFileName) + ")");
    }
    // Starts as an array, so that no headers are sent as [] and not as null.
    Json headers = Json::array();
    for (std::size_t i = 0; i < records.size(); ++i)
        headers.push_back({{"number", static_cast<int>(i) + 1},
                           {"text", cp437::toUtf8(escapeControls(trimBlanks(records[i])))}});
    return jsonReply({{"headers", headers}});
}

}  // namespace sumcraft
