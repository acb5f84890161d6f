#pragma once

#include "output/paper_size.h"
#include "platform/settings.h"
#include "web/json_fields.h"
#include "web/reply.h"

namespace sumcraft {

// The print page's answers: one print run of a form's settings, a saved format or one page
// rebuilt from its mark, previewed as the real sheets, downloaded as the PDF or the text file
// the menus write, or sent to the printer as configured. A run is named by its run code: the
// preview draws one, and the downloads and the print of it send it back, so that what was
// previewed is what is downloaded and printed, mark for mark.
//
// A request: {"source": {"entries": form} | {"saved": {"name", "record"}}, "mark": "437-2"
// (one page rebuilt; without a source, from the run the journal holds), "run": 437, "pages":
// 1..5, "same", "answers", "header": 0..20 (0 none, 1 the active one), "design": "classroom" |
// "printer"}, and for a download "kind": "pdf" | "text". Every run sent to an output (a
// preview too, which a teacher may print from the browser) goes into the journal of print runs
// as the other front ends' runs do; a page rebuilt from its mark is no new run.

// What every run needs of the server: its settings (the printer) and the paper.
struct PrintSetup {
    const Settings& settings;
    PaperSize paper;
};

// POST /api/preview: every sheet of the run as an SVG image, with the run code and the marks.
Reply previewRun(const Json& request, const PrintSetup& setup);
// POST /api/download: the run's PDF or text file, to save.
Reply downloadRun(const Json& request, const PrintSetup& setup);
// POST /api/rebuild {"mark", ...}: the page the mark names and its answer sheet, rebuilt as the
// preview draws them; the mark alone names its run in the journal.
Reply rebuildRun(const Json& request, const PrintSetup& setup);
// POST /api/print: the run to the printer as configured; the print service's reason when it
// refuses.
Reply printRun(const Json& request, const PrintSetup& setup);

}  // namespace sumcraft
