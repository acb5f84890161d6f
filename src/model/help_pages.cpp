/*
 * Works out each page step from its arguments alone and keeps no state, so the caller holds the
 * page shown.
 */
#include "model/help_pages.h"

#include <algorithm>

namespace sumcraft {

int helpPageSought(int page) {
    return std::max(page, 1);
}

int helpPageAfter(int shownPage, int pageCount) {
    if (pageCount >= 1 && shownPage >= pageCount)
        return 1;
    return shownPage + 1;
}

int helpPageBefore(int shownPage) {
    return shownPage > 1 ? shownPage - 1 : 0;
}

}  // namespace sumcraft
