#pragma once

#include <string>
#include <string_view>

#include "web/json_fields.h"
#include "web/reply.h"

namespace sumcraft {

// The formats page's and the format page's answers, on SUMCRFT1.DAT of the current folder.
// Every change is one read-modify-write of the file under the data files' lock
// (updateFormatsFile) and names the version of the formats the page showed: when another front
// end changed them since, it is refused with 409 and "The formats were changed elsewhere -
// reload". Bad values are refused with 400 and the editor's words; the menus' limits (100
// formats, a name taken) with 409 and the menus' words.

// A format's name as the browser sends it (UTF-8), as it is stored (CP437, trimmed), or why it
// cannot be one: blank, longer than the 20 characters of the name field, holding a control
// character or a character the program cannot show.
struct FormatName {
    std::string stored;
    std::string refusal;
};
FormatName formatNameOf(std::string_view typed);

// GET /api/formats: the formats as `sumcraft1 list` shows them, with their version.
Reply listFormats();
// GET /api/format?slot=N: the saved format's form, to open it in the editor.
Reply openFormat(std::string_view slot);
// POST /api/check {"entries": form}: what the range editor makes of the form, as it is typed.
Reply checkEntries(const Json& request);
// POST /api/save {"version", "name", "entries", "replace"}: the form's settings saved under the
// name, as the menus save them; a name that exists is replaced only with "replace": true.
Reply saveFormat(const Json& request);
// POST /api/rename {"version", "slot", "name"}.
Reply renameFormat(const Json& request);
// POST /api/delete {"version", "slot"}.
Reply deleteFormat(const Json& request);
// GET /api/headers: the page headers of SUMCRFT1.HDR, record 1 (the active one) first.
Reply listHeaders();

}  // namespace sumcraft
