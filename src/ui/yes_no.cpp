/*
 * Waits in key loops until one of the accepted keys comes. Of the readers here only answeredYes,
 * and confirmAt through it, drops keys typed ahead; the others also take keys already waiting.
 */
#include "ui/yes_no.h"

#include "base/key.h"
#include "ui/colors.h"
#include "ui/console.h"

namespace sumcraft {

Answer readYesOrNo(Console& console) {
    for (;;) {
        const Key key = keys::upper(console.nextKey());
        if (keys::is(key, 'Y'))
            return Answer::Yes;
        if (keys::is(key, 'N'))
            return Answer::No;
    }
}

bool answeredYes(Console& console) {
    // Without this a Y typed before the question appeared would answer it.
    console.flushKeys();
    return readYesOrNo(console) == Answer::Yes;
}

bool confirmAt(Console& console, int row, int col, std::string_view question) {
    console.setColors(colors::kBody);
    console.moveCursor(row, col, true);
    console.write(question);
    return answeredYes(console);
}

bool readEnterOrEsc(Console& console) {
    for (;;) {
        const Key key = console.nextKey();
        if (keys::is(key, keys::kEnter))
            return true;
        if (keys::is(key, keys::kEsc))
            return false;
    }
}

void waitForEsc(Console& console) {
    while (!keys::is(console.nextKey(), keys::kEsc)) {
    }
}

}  // namespace sumcraft
