#include "screens/utilities/data_file_utilities.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <vector>

#include "base/key.h"
#include "model/help_file.h"
#include "model/installed_printer.h"
#include "model/printer_database.h"
#include "platform/file_io.h"
#include "screens/formats/formats_table_io.h"
#include "screens/program.h"
#include "storage/custom_printer_file.h"
#include "storage/data_file_copy.h"
#include "storage/data_file_removal.h"
#include "storage/formats_file.h"
#include "storage/header_file.h"
#include "storage/program_files.h"
#include "ui/console.h"
#include "ui/error_trap.h"
#include "ui/line_editor.h"
#include "ui/pick_list.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

// The fixed file types of the "File type" list, in its order; "User selected" follows them.
struct FileType {
    std::string_view item;
    std::string_view fileName;
};
constexpr std::array<FileType, 3> kFixedTypes{{
    {"Format", kFormatsFileName},
    {"Header", kHeaderFileName},
    {"Custom printer", kCustomPrinterFile},
}};
constexpr int kUserSelected = 4;
constexpr std::string_view kDefaultTypedName = "FILENAME.EXT";

// The words of the copy messages: the verb and the way ("from" the drive, "to" the drive).
struct CopyWords {
    std::string_view verb;
    std::string_view way;
};
constexpr CopyWords kLoadWords{"Load", "from"};
constexpr CopyWords kBackupWords{"Backup", "to"};

constexpr int kMessageRow = 15;
constexpr ColorPair kMessage = colors::kWindowText;  // black on cyan
constexpr ColorPair kName{1, 3};                     // the file name inside a message
constexpr ColorPair kAlert{7, 4};                    // questions and refusals

// The file chosen on the "File type" list.
struct ChosenFile {
    std::string name;      // as shown in the messages: the list's name or the text as typed
    std::string diskName;  // as named in the folders
    bool isFormatsFile = false;
};

// How row 25 is left: the list bar, or the trap's line after an abandoned close.
enum class Ending { ListBar, TrapLine };

// One call of the utility: what it does, to which file and drive, and how it went.
struct Run {
    Program& program;
    FileOperation operation;
    ChosenFile file;
    char drive = 0;        // 'A' .. 'K' for Load and Backup
    fs::path source{};     // where the file is copied from, once located
    fs::path target{};     // where it is copied to, once located
    bool changed = false;  // the target was replaced or the file deleted
    Ending ending = Ending::ListBar;

    bool sourceOnDrive() const { return operation == FileOperation::LoadFromDrive; }
    bool targetOnDrive() const { return operation == FileOperation::BackupToDrive; }
    const CopyWords& words() const { return sourceOnDrive() ? kLoadWords : kBackupWords; }
};

// Runs one file step under the utilities trap; true when it succeeded.
bool guarded(Program& program, const GuardedStep& step) {
    ErrorTrap trap = trapOf(program, TrapArea::Utilities);
    return runGuarded(trap, step) == StepOutcome::Done;
}

// The column that centres a message of this length in the window's interior.
int centredColumn(std::size_t length) {
    return std::max((60 - static_cast<int>(length)) / 2 + 10, 11);
}

// The column of a message placed by its own rule: (base - length) div 2 + 10.
int placedColumn(int base, std::size_t length) {
    return std::max((base - static_cast<int>(length)) / 2 + 10, 11);
}

struct Piece {
    std::string_view text;
    ColorPair colours;
};

// Writes a message of several colours on the message row from the column.
void writeMessage(Console& console, int column, std::initializer_list<Piece> pieces) {
    console.moveHidden(kMessageRow, column);
    for (const Piece& piece : pieces) {
        console.setColors(piece.colours);
        console.write(piece.text);
    }
}

// Blanks the message row inside the window and shows what the utility is doing; sent to the
// terminal at once, as a slow drive may keep the program busy.
void showStatus(Console& console, int column, std::string_view words) {
    console.writeAt(kMessageRow, 11, blankRun(58), kMessage);
    console.writeAt(kMessageRow, column, words, kMessage);
    console.refresh();
}

void writeEscBar(Console& console) {
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(65));
}

// The bar the utility leaves behind: the list bar with the down and right arrows.
void writeLeavingBar(Console& console) {
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(11) +
                              "Arrow keys (\x19 \x1A) to move" + blankRun(11) + "<Enter> - select" +
                              blankRun(3));
}

// The folder a drive letter stands for: 71 when the letter has no folder, 76 when its folder is
// missing.
ErrorNumber driveFolder(const Run& run, fs::path& folder) {
    const std::string& setting =
        run.program.settings.drives[static_cast<std::size_t>(run.drive - 'A')];
    if (setting.empty())
        return errors::kDiskNotReady;
    folder = setting;
    return checkFolder(folder);
}

// The chosen file in the current directory or in the drive's folder. A typed name that would
// lead anywhere else fails here, as its first file step.
ErrorNumber locate(const Run& run, bool onDrive, fs::path& at) {
    if (const ErrorNumber number = checkTypedFileName(run.file.diskName))
        return number;
    if (!onDrive) {
        at = run.file.diskName;
        return errors::kNone;
    }
    fs::path folder;
    if (const ErrorNumber number = driveFolder(run, folder))
        return number;
    at = folder / run.file.diskName;
    return errors::kNone;
}

// The "File type" list and, for "User selected", the typed name; nothing when the user left.
std::optional<ChosenFile> chooseFile(Program& program) {
    Console& console = program.console;
    std::vector<std::string> items;
    items.reserve(kFixedTypes.size() + 2);
    for (const FileType& type : kFixedTypes)
        items.emplace_back(type.item);
    items.insert(items.end(), {"-", "User selected"});
    const Pick pick = pickFromList(console, 5, 32, items, "File type", PickMode::List);
    const int choice = pick.chosen() ? pick.item : 0;
    if (choice >= 1 && choice <= static_cast<int>(kFixedTypes.size())) {
        const std::string name(kFixedTypes[static_cast<std::size_t>(choice - 1)].fileName);
        return ChosenFile{name, name, name == kFormatsFileName};
    }
    if (choice != kUserSelected)
        return std::nullopt;
    const LineEdit edit = lineEditor(console, kFileNameField, kDefaultTypedName);
    if (edit.ending != EditEnding::Enter || edit.text.empty())
        return std::nullopt;
    const std::string& typed = edit.text;
    clearArea(console, 20, 5, 2, 70, colors::kBody);
    std::string onDisk = diskFileName(typed);
    const bool isFormatsFile = onDisk == kFormatsFileName;
    return ChosenFile{typed, std::move(onDisk), isFormatsFile};
}

// Asks for the drive letter; false on Esc. Extended keys are passed over whole, so that their
// scan codes never count as letters.
bool chooseDrive(Run& run) {
    Console& console = run.program.console;
    writeEscBar(console);
    const CopyWords& words = run.words();
    const std::string lead = std::string(words.verb) + " ";
    const std::string tail = " " + std::string(words.way) + " which drive ?";
    writeMessage(console, centredColumn(lead.size() + run.file.name.size() + tail.size()),
                 {{lead, kMessage}, {run.file.name, kName}, {tail, kMessage}});
    for (;;) {
        const Key key = keys::upper(console.nextKey());
        if (keys::is(key, keys::kEsc))
            return false;
        if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'K') {
            run.drive = key[0];
            return true;
        }
    }
}

// Checks that the source exists and holds data; an empty one is refused with a message that
// stays until Esc.
bool sourceHasData(Run& run) {
    Console& console = run.program.console;
    if (!guarded(run.program, [&] { return locate(run, run.sourceOnDrive(), run.source); }))
        return false;
    ErrorTrap trap = trapOf(run.program, TrapArea::Utilities);
    const CopySource measured = measureCopySource(trap, run.source);
    if (measured.abandonedAtClose)
        run.ending = Ending::TrapLine;
    if (measured.outcome == StepOutcome::Abandoned)
        return false;
    if (measured.length > 0)
        return true;
    writeEscBar(console);
    const std::string where = run.sourceOnDrive() ? std::string(" on drive :") + run.drive + " "
                                                  : std::string(" on current drive ");
    const std::string message = " No data in file" + where;
    console.writeAt(kMessageRow, centredColumn(message.size()), message, kAlert);
    waitForEsc(console);
    return false;
}

bool copyConfirmed(Run& run) {
    const std::string_view way = run.words().way;
    const std::string rest =
        " will be copied " + std::string(way) + " drive " + run.drive + ": Y/N";
    writeMessage(run.program.console, placedColumn(33, way.size() + 1 + run.file.name.size()),
                 {{run.file.name, kName}, {rest, kMessage}});
    return readYesOrNo(run.program.console) == Answer::Yes;
}

// Asks before a target with data is replaced; true when the copy may go on.
bool overwriteConfirmed(Run& run) {
    Console& console = run.program.console;
    if (!guarded(run.program, [&] { return locate(run, run.targetOnDrive(), run.target); }))
        return false;
    ErrorTrap trap = trapOf(run.program, TrapArea::Utilities);
    std::uint64_t length = 0;
    if (measureCopyTarget(trap, run.target, length) == StepOutcome::Abandoned)
        return false;
    if (length == 0)
        return true;
    const std::string& name = run.file.name;
    if (run.sourceOnDrive()) {
        console.writeAt(kMessageRow, placedColumn(27, name.size()),
                        " " + name + " already exists - Overwrite Y/N ", kAlert);
    } else {
        console.writeAt(kMessageRow, placedColumn(26, 1 + name.size()),
                        " " + name + " exists on drive " + run.drive + ": Overwrite Y/N ", kAlert);
    }
    return readYesOrNo(console) == Answer::Yes;
}

// Copies the source over the target, which it replaces whole or not at all.
void copyIntoPlace(Run& run) {
    Console& console = run.program.console;
    ErrorTrap trap = trapOf(run.program, TrapArea::Utilities);
    if (refuseCopyOntoItself(trap, run.source, run.target) == StepOutcome::Abandoned)
        return;
    const CopyResult copied = copyDataFile(trap, run.source, run.target,
                                           [&] { showStatus(console, 34, "Copying file"); });
    // The new target is in place whether or not the folder sync was abandoned.
    run.changed = isMade(copied.change);
    if (copied.abandonedAtClose)
        run.ending = Ending::TrapLine;
}

void loadOrBackup(Run& run) {
    Console& console = run.program.console;
    if (!chooseDrive(run))
        return;
    writeHintBar(console, blankRun(80));
    showStatus(console, 32, "Accessing Drive");
    if (!sourceHasData(run) || !copyConfirmed(run))
        return;
    showStatus(console, 32, "Accessing Drive");
    if (!overwriteConfirmed(run))
        return;
    copyIntoPlace(run);
}

void deleteHere(Run& run) {
    Console& console = run.program.console;
    writeHintBar(console, blankRun(80));
    const std::string& name = run.file.name;
    console.writeAt(kMessageRow, placedColumn(37, name.size()),
                    " " + name + " will be deleted: Y/N ", kAlert);
    if (readYesOrNo(console) == Answer::No)
        return;
    showStatus(console, 33, "Deleting file");
    fs::path at;
    if (!guarded(run.program, [&] { return locate(run, false, at); }))
        return;
    ErrorTrap trap = trapOf(run.program, TrapArea::Utilities);
    run.changed = isMade(removeDataFile(trap, at, WhenMissing::IsAFailure));
}

// The table follows the new file. It counts as unread until the reread is complete, so that an
// abandoned reread is repeated by the next formats screen instead of the old table being kept.
void rereadFormats(Program& program) {
    program.formats.formatsLoaded = false;
    loadFormatsTable(program);
}

Ending runOperation(Program& program, FileOperation operation) {
    std::optional<ChosenFile> file = chooseFile(program);
    if (!file)
        return Ending::ListBar;
    drawWindow(program.console, 14, 10, 60, 2, colors::kWindowFrame);
    Run run{program, operation, std::move(*file)};
    if (operation == FileOperation::DeleteHere) {
        deleteHere(run);
    } else {
        loadOrBackup(run);
    }
    if (run.changed && !run.targetOnDrive() && run.file.isFormatsFile)
        rereadFormats(program);
    return run.ending;
}

}  // namespace

void manageDataFile(Program& program, FileOperation operation) {
    if (runOperation(program, operation) == Ending::ListBar)
        writeLeavingBar(program.console);
}

ErrorNumber checkTypedFileName(std::string_view name) {
    const bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 32 || code == 127;
    });
    if (name.empty() || hasControl || name.front() == '.' ||
        name.find_first_of("/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return errors::kBadFileName;
    return errors::kNone;
}

std::string diskFileName(std::string_view typed) {
    std::string upper(typed);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    for (std::string_view own : kProgramFiles) {
        if (upper == own)
            return upper;
    }
    return std::string(typed);
}

}  // namespace sumcraft
