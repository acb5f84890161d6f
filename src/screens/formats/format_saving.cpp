#include "screens/formats/format_saving.h"

#include <string>

#include "model/formats_table.h"
#include "model/saved_format.h"
#include "screens/formats/formats_table_io.h"
#include "screens/program.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

constexpr std::string_view kInitialName = "Format name ?";
constexpr int kLimitSeconds = 2;

void blankRow(Console& console, int row, ColorPair pair) {
    console.writeAt(row, 1, blankRun(80), pair);
}

void blankQuestionRows(Console& console) {
    blankRow(console, 22, colors::kBody);
    blankRow(console, 23, colors::kBody);
}

// The two texts that show a name between "<" and ">", and what their column counts besides it.
struct NameMessage {
    std::string_view lead;
    std::string_view tail;
    int extraWidth;
};
constexpr NameMessage kConfirmMessage{"Format name will be <", "> Y/N ", 28};
constexpr NameMessage kExistsMessage{"Name <", "> already exists", 23};

// The message with the name in its own colour, about centred on the row.
void writeAboutName(Console& console, int row, const NameMessage& message, std::string_view name) {
    const int column = 40 - (static_cast<int>(name.size()) + message.extraWidth) / 2;
    console.writeAt(row, column, message.lead, colors::kBody);
    console.setColors(colors::kNameOnBody);
    console.write(name);
    console.setColors(colors::kBody);
    console.write(message.tail);
}

// The name the user typed, trimmed; empty after Esc.
std::string askName(Console& console) {
    const LineEdit edit = lineEditor(console, kFormatNameField, kInitialName);
    return edit.ending == EditEnding::Enter ? edit.text : std::string();
}

void showLimitReached(Console& console) {
    console.writeAt(25, 1, blankRun(17), colors::kHintBar);
    console.setColors(colors::kErrorLine);
    console.write(" You have reached the maximum of 100 formats ");
    console.setColors(colors::kHintBar);
    console.write(blankRun(18));
    console.pause(kLimitSeconds);
}

// Puts the settings into the table under the name, as a new format or in place of the one
// of that name, unless the table is full; true when they are there.
bool storeFormat(Program& program, std::string_view name, const WorksheetFormat& settings) {
    FormatsTable& table = program.formats;
    const FormatMatch match = findFormatByName(table, name);
    table.currentFormat = match.index;
    if (table.formatCount >= FormatsTable::kMostFormats) {
        showLimitReached(program.console);
        return false;
    }
    if (!match.found) {
        addFormat(table, name, settings);
        return true;
    }
    writeAboutName(program.console, 22, kExistsMessage, name);
    return replaceFormat(program, kReplaceSettings, name, settings);
}

// Asks whether to save under the name and makes sure the table is loaded; false to give up.
bool confirmedAndLoaded(Program& program, std::string_view name) {
    Console& console = program.console;
    blankRow(console, 25, colors::kBlankBar);
    writeAboutName(console, 23, kConfirmMessage, name);
    if (!answeredYes(console))
        return false;
    blankRow(console, 23, colors::kBody);
    return refreshFormatsTable(program) == StepOutcome::Done;
}

}  // namespace

std::optional<std::string> saveFormat(Program& program, const WorksheetFormat& settings) {
    Console& console = program.console;
    blankRow(console, 25, colors::kBlankBar);
    const std::string name = askName(console);
    bool stored = false;
    if (!name.empty() && confirmedAndLoaded(program, name)) {
        stored = storeFormat(program, name, settings);
        // Also after a refusal at the limit: a change left by an abandoned rewrite is written
        // here, since with 100 formats no later save could ever write it. A save refused
        // because another program changed the formats meanwhile is no save: it left nothing
        // pending.
        if (program.formats.pendingRewrite == PendingRewrite::Now)
            rewriteFormatsTable(program);
        stored = stored && findFormatByName(program.formats, name).found;
    }
    blankQuestionRows(console);
    if (!stored)
        return std::nullopt;
    return name;
}

bool replaceFormat(Program& program, int mode, std::string_view newName,
                   const WorksheetFormat& settings) {
    Console& console = program.console;
    FormatsTable& table = program.formats;
    blankRow(console, 25, colors::kBlankBar);
    bool yes = true;
    if (mode == kReplaceSettings) {
        blankRow(console, 23, colors::kBody);
        console.moveCursor(23, 28, true);
        console.write("It will be replaced Y/N ");
        yes = answeredYes(console);
    }
    blankQuestionRows(console);
    const int slot = table.currentFormat;
    // A No keeps an earlier change that is still waiting to be written marked as such.
    if (!yes || slot < 1 || slot > table.formatCount)
        return false;
    if (mode == kReplaceSettings) {
        replaceSettings(table, slot, settings);
        return true;
    }
    writeNameInto(table.slots[static_cast<std::size_t>(slot)], newName);
    table.pendingRewrite = PendingRewrite::Now;
    return true;
}

}  // namespace sumcraft
