/*
 * Translates worksheet settings between the program's structures and the JSON of the browser's
 * pages. A form comes in through entriesFromJson, and what was made of its entries goes back
 * through outcomeToJson; a saved format goes out as a form through entriesOfFormat and then
 * entriesToJson. The list of formats is built apart from these, straight from the table's records.
 * Nothing is kept between calls, but the field names written and read here have to stay the same.
 */
#include "web/settings_json.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>

#include "base/cp437.h"
#include "base/text.h"
#include "model/format_check.h"
#include "model/saved_format.h"

namespace sumcraft {

namespace {

// The widest number a form's number field is read as; the editor's rules refuse what its
// fields cannot hold in its own words.
constexpr int kWidestNumber = 99999;

// Indexed by the value of a SettingsEntry, so the names must stand in the order of its
// enumerators. Apart from "ranges", they are the fields entriesFromJson reads, which lets a page
// tie a refusal to its field.
constexpr std::array<std::string_view, 16> kEntryFields = {
    "topDigits",  "middleDigits", "bottomDigits", "topMin", "topMax",       "middleMin",
    "middleMax",  "bottomMin",    "bottomMax",    "ranges", "topDigitRule", "divisionAnswers",
    "regrouping", "across",       "down",         "mix"};

// Indexed by the value of a SettingsRule, under the same condition on the order.
constexpr std::array<std::string_view, 11> kRuleNames = {
    "digitCount", "fieldWidth",  "subtractionRule",  "divisionRule", "zeroMinimum", "minAboveMax",
    "unanswered", "notAnAnswer", "tablesNotOffered", "noProblems",   "perPage"};

std::string_view fieldOf(SettingsEntry entry) {
    return kEntryFields[static_cast<std::size_t>(entry)];
}

std::string_view ruleName(SettingsRule rule) {
    return kRuleNames[static_cast<std::size_t>(rule)];
}

// A stored text (CP437), trimmed, as a page shows it: UTF-8, control bytes escaped.
std::string shownText(std::string_view stored) {
    return cp437::toUtf8(escapeControls(trimBlanks(stored)));
}

// The slot is used as an index without a check here: the caller keeps it between 1 and
// formatCount.
Json formatJson(const FormatsTable& table, int slot) {
    const FormatRecord& record = table.slots[static_cast<std::size_t>(slot)];
    // A view of the record's own bytes, not a copy: the name comes first, and the problem type
    // follows it directly, each at its fixed width.
    const std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
    const DecodedFormat decoded = decodeFormat(record);
    const WorksheetFormat& format = decoded.settings;
    const FormatCheck check = checkSavedFormat(table, slot);
    Json item = {{"slot", slot},
                 {"record", versionText(recordVersion(record))},
                 {"name", shownText(bytes.substr(0, kFormatNameWidth))},
                 {"type", shownText(bytes.substr(kFormatNameWidth, kProblemTypeWidth))},
                 {"across", format.acrossCount},
                 {"down", format.downCount}};
    // A damaged format keeps its place in the list and gives its reason, but has no "unique" or
    // "regrouping", as its settings did not pass the check.
    if (!check.valid) {
        item["damaged"] = cp437::toUtf8(escapeControls(refusalText(check)));
        return item;
    }
    item["unique"] = uniqueCountShown(format.problemType, format.typeOption, format.uniqueCount);
    item["regrouping"] = offersRegrouping(format.problemType)
                             ? std::string(regroupingName(format.regrouping))
                             : std::string();
    return item;
}

}  // namespace

// Reading goes on after a failure, with fallbacks in place of what could not be read, so the
// entries count only when the error is empty.
EntriesRead entriesFromJson(const Json& form) {
    EntriesRead read;
    WorksheetEntries& e = read.entries;
    JsonFields fields(form);
    const std::optional<std::string> type = fields.text("type", true);
    if (type) {
        const std::optional<ProblemType> known = problemTypeFromName(*type);
        // The comparison with the trimmed text refuses a name with blanks around it, such as "
        // Addition", whatever the lookup makes of it.
        if (known && trimBlanks(*type) == *type)
            e.type = *known;
        else
            fields.fail("type must be Addition, Subtraction, Multiplication, Division or Variety");
    }
    const auto number = [&](std::string_view name, bool required, int fallback) {
        return fields.integer(name, required, -kWidestNumber, kWidestNumber).value_or(fallback);
    };
    e.topDigits = number("topDigits", true, 1);
    e.middleDigits = number("middleDigits", false, 0);
    e.bottomDigits = number("bottomDigits", true, 1);
    e.top = {number("topMin", true, 0), number("topMax", true, 0)};
    // The middle range is required only when there is a middle number: with middleDigits 2 both
    // limits must be sent, while with 0 or no middleDigits they may be left out and become 0.
    const bool middle = e.middleDigits != 0;
    e.middle = {number("middleMin", middle, 0), number("middleMax", middle, 0)};
    e.bottom = {number("bottomMin", true, 0), number("bottomMax", true, 0)};
    // Unlike number, this has no fallback: a question left open stays empty and is not confused
    // with an answer of 0.
    const auto answer = [&](std::string_view name) {
        return fields.integer(name, false, -kWidestNumber, kWidestNumber);
    };
    // The number is kept as sent; it is not compared with the enumerators here.
    if (const auto rule = answer("topDigitRule"))
        e.topDigitRule = static_cast<TopDigitRule>(*rule);
    if (const auto answers = answer("divisionAnswers"))
        e.divisionAnswers = static_cast<DivisionAnswers>(*answers);
    if (const auto regrouping = answer("regrouping"))
        e.regrouping = static_cast<Regrouping>(*regrouping);
    e.across = answer("across");
    e.down = answer("down");
    if (const auto mix = answer("mix"))
        e.mix = static_cast<VarietyMix>(*mix);
    read.error = fields.error();
    return read;
}

// The record's one typeOption means something else for each problem type: the middle number's
// digits in a three-number addition, the top digit rule in a multiplication, the answers in a
// division, the mix in a variety. Each entry therefore takes it only under its own type.
WorksheetEntries entriesOfFormat(const WorksheetFormat& format) {
    WorksheetEntries e;
    const bool three = isThreeNumberAddition(format);
    e.type = format.problemType;
    e.topDigits = format.topDigits;
    e.middleDigits = three ? format.typeOption : 0;
    e.bottomDigits = format.bottomDigits;
    e.top = {format.rangeMin[1], format.rangeMax[1]};
    e.middle = three ? NumberRange{format.rangeMin[2], format.rangeMax[2]} : NumberRange{};
    // The ranges are stored from index 1 in the order of the rows, so the bottom number is at 3
    // when there is a middle one and at 2 when there is not.
    e.bottom = three ? NumberRange{format.rangeMin[3], format.rangeMax[3]}
                     : NumberRange{format.rangeMin[2], format.rangeMax[2]};
    // A question the editor did not ask keeps its first item, as its list starts there.
    const bool ruleAsked = format.problemType == ProblemType::Multiplication &&
                           (format.typeOption == 1 || format.typeOption == 2);
    e.topDigitRule = ruleAsked ? static_cast<TopDigitRule>(format.typeOption)
                               : TopDigitRule::MustBeAtLeastBottom;
    e.divisionAnswers = format.problemType == ProblemType::Division
                            ? static_cast<DivisionAnswers>(format.typeOption)
                            : DivisionAnswers::Remainders;
    e.regrouping = format.regrouping;
    e.across = format.acrossCount;
    e.down = format.downCount;
    e.mix = format.problemType == ProblemType::Variety ? static_cast<VarietyMix>(format.typeOption)
                                                       : VarietyMix::AddSubtract;
    return e;
}

Json entriesToJson(const WorksheetEntries& e) {
    Json form = {{"type", std::string(problemTypeName(e.type))},
                 {"topDigits", e.topDigits},
                 {"middleDigits", e.middleDigits},
                 {"bottomDigits", e.bottomDigits},
                 {"topMin", e.top.low},
                 {"topMax", e.top.high},
                 {"middleMin", e.middle.low},
                 {"middleMax", e.middle.high},
                 {"bottomMin", e.bottom.low},
                 {"bottomMax", e.bottom.high}};
    // Serves the optional enumerations and the optional integers alike. An open answer is left out
    // rather than written as a number, so the form reads back with the same question open.
    const auto put = [&](std::string_view name, const auto& answer) {
        if (answer)
            form[std::string(name)] = static_cast<int>(*answer);
    };
    put("topDigitRule", e.topDigitRule);
    put("divisionAnswers", e.divisionAnswers);
    put("regrouping", e.regrouping);
    put("across", e.across);
    put("down", e.down);
    put("mix", e.mix);
    return form;
}

// The entries serve only to name the rows; they must be the ones the outcome was made from, or the
// names would not fit it.
Json outcomeToJson(const WorksheetEntries& entries, const SettingsOutcome& outcome) {
    Json refusals = Json::array();
    for (const SettingsRefusal& refusal : outcome.refusals)
        refusals.push_back({{"rule", std::string(ruleName(refusal.rule))},
                            {"entry", std::string(fieldOf(refusal.entry))},
                            {"message", refusal.message}});
    const SettingsQuestions& q = outcome.questions;
    Json rows = Json::array();
    // Only an addition with a middle number has the third row; names that come back empty are
    // skipped.
    for (const std::string_view row : rangeRowNames(
             entries.type, entries.type == ProblemType::Addition && entries.middleDigits > 0))
        if (!row.empty())
            rows.push_back(std::string(row));
    Json reply = {{"finished", outcome.finished()},
                  {"rangesAccepted", outcome.rangesAccepted()},
                  {"rangesFinished", outcome.rangesFinished()},
                  {"refusals", refusals},
                  {"questions",
                   {{"topDigitRule", q.topDigitRule},
                    {"divisionAnswers", q.divisionAnswers},
                    {"divisionTables", q.divisionTables},
                    {"regrouping", q.regrouping},
                    {"mix", q.mix}}},
                  {"unique", outcome.uniqueCountShown},
                  {"rows", rows}};
    // The limits depend on the digit counts in the finished settings, so before the ranges are
    // finished the reply has no "limits" at all.
    if (outcome.rangesFinished()) {
        const WorksheetFormat& s = outcome.settings;
        const PerPageLimits limits = perPageLimits(
            s.problemType, s.topDigits, s.typeOption, s.bottomDigits,
            largestDigitCount(s.problemType, s.topDigits, s.typeOption, s.bottomDigits));
        reply["limits"] = {{"acrossMin", limits.acrossMin},
                           {"acrossMax", limits.acrossMax},
                           {"downMin", limits.downMin},
                           {"downMax", limits.downMax}};
    }
    return reply;
}

Json formatsToJson(const FormatsTable& table) {
    Json formats = Json::array();
    // Slots count from 1, so the last one is formatCount itself.
    for (int slot = 1; slot <= table.formatCount; ++slot)
        formats.push_back(formatJson(table, slot));
    return {{"version", versionText(table.fileVersion)},
            {"most", FormatsTable::kMostFormats},
            {"formats", formats}};
}

// Sent as text because a browser's numbers are exact only up to 2^53. Leading zeros keep the
// length fixed, so 255 becomes "00000000000000ff"; the 17th character is the closing null.
std::string versionText(std::uint64_t version) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(version));
    return text;
}

std::optional<std::uint64_t> versionOf(std::string_view text) {
    std::uint64_t version = 0;
    // Sixteen hexadecimal digits fill 64 bits exactly, so a text of this length cannot overflow; a
    // short one such as "ff" is refused.
    if (text.size() != 16)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version, 16);
    // The end is compared because a text such as "0x" and 14 digits stops at the x after a valid
    // 0. Capital digits are accepted.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return version;
}

}  // namespace sumcraft
