#pragma once

#include <string>
#include <string_view>

#include "base/error_numbers.h"
#include "ui/line_editor.h"

namespace sumcraft {

struct Program;

// The field a data file's name is typed in.
inline constexpr LineField kFileNameField{
    FieldBehaviour::Short, 20, 33, 12, {useEditKeysCaption(20, 33, 12)}};

// What the Files menu's Load, Backup and Delete do with the chosen data file.
enum class FileOperation {
    LoadFromDrive,  // from the chosen drive's folder into the current directory
    BackupToDrive,  // from the current directory into the chosen drive's folder
    DeleteHere,     // the file in the current directory is deleted
};

// Lets the user choose a data file and a drive, then copies or deletes it with every file step
// under the utilities trap; a copy replaces its target whole or not at all. After a Load or
// Delete of the formats file the formats table is read again. Leaves the list bar on row 25
// (the trap's line when a close was abandoned).
void manageDataFile(Program& program, FileOperation operation);

// 0 when a typed name names a file in its folder and nothing else; 64 for an empty name, a name
// with a control character, "/", "\", "..", or a leading ".".
ErrorNumber checkTypedFileName(std::string_view name);

// The name a typed file name has on the disk: the program's own data files in their upper-case
// spelling whatever case was typed (they are one file to the user), any other name as typed.
std::string diskFileName(std::string_view typed);

}  // namespace sumcraft
