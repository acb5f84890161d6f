#pragma once

#include "web/reply.h"

namespace sumcraft {

// GET /api/history: the journal's print runs, newest first, from every front end: when, the
// format (or "settings not saved"), its type and page, every page's mark, the pages, each
// different or all the same, the answers, where they went and the design; and how many damaged
// lines were passed over.
Reply listRuns();

}  // namespace sumcraft
