#include "ui/yes_no.h"

#include "platform/key.h"
#include "ui/console.h"

Answer readYesOrNo(Console& console) {
    for (;;) {
        const Key key = keys::upper(console.nextKey());
        if (keys::is(key, 'Y'))
            return Answer::Yes;
        if (keys::is(key, 'N'))
            return Answer::No;
    }
}

void waitForEsc(Console& console) {
    while (!keys::is(console.nextKey(), keys::kEsc)) {
    }
}
