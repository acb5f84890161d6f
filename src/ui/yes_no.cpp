#include "ui/yes_no.h"

#include "platform/key.h"
#include "ui/console.h"

bool readYesOrNo(Console& console) {
    for (;;) {
        const Key key = keys::upper(console.nextKey());
        if (keys::is(key, 'Y'))
            return true;
        if (keys::is(key, 'N'))
            return false;
    }
}

void waitForEsc(Console& console) {
    while (!keys::is(console.nextKey(), keys::kEsc)) {
    }
}
