#pragma once

struct Program;

// How an operation of the format menu ended, as the formats list takes it: Done rebuilds the
// list from page 1, Cancel shows it again as it was, Found shows the located format, NotFound
// says so on row 25.
enum class ListResult { Done, Cancel, Found, NotFound };

// The saved formats as a paged list of ten with a menu for the chosen one; reads the formats
// file first if needed (an abandoned read leaves at once). Renames, deletions and sorts are
// written to the file when the user leaves the list with Esc.
void showFormatsList(Program& program);

// The "Format" menu for the format in slot currentFormat, shown again after every operation
// that was cancelled; closes with the operation's result (Cancel on Esc) and blanks its place.
ListResult formatMenu(Program& program);

// Shows the settings of slot currentFormat; Enter hands them to the print run at the right
// (a damaged record is refused with its bad field named on row 25). Done after a print run,
// Cancel after Esc, which blanks the view.
ListResult viewFormat(Program& program);

// Asks for a search text: the first format whose name begins with it, else the first whose
// name contains it (case-sensitive), becomes currentFormat (Found); NotFound or Cancel on Esc.
ListResult locateFormat(Program& program);

// Edits the name of slot currentFormat and, after a Y, writes it into the table; a name that
// another format has is refused with the offer to choose again. Done marks the file for a
// rewrite on leaving the list; Cancel changes nothing.
ListResult renameFormat(Program& program);

// Removes slot currentFormat after two Y answers, moving the later formats down one slot. Done
// marks the file for a rewrite on leaving the list; Cancel changes nothing.
ListResult deleteFormat(Program& program);

// Sorts the table by name or by type, ignoring case, after a Y. Done when records moved (the
// file is marked for a rewrite on leaving the list); Cancel when nothing changed.
ListResult sortFormats(Program& program);
