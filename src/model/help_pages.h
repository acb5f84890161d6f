#pragma once

namespace sumcraft {

// The page numbers of the help viewer: the page shown is counted as it is reached, so it is
// right for a help text of any length and for pages of any number of shown lines.

// The page a topic's page number shows: pages below 1 are page 1.
int helpPageSought(int page);
// The page that paging forward from the shown page reaches: the next one, or page 1 after the
// last page the file states (or any page past it). Without a stated count it only goes on.
int helpPageAfter(int shownPage, int pageCount);
// The page that paging back from the shown page reaches; 0 from page 1, where paging back
// leaves the help.
int helpPageBefore(int shownPage);

}  // namespace sumcraft
