/*
 * Steps through numbered lines with the callbacks it is given. The loop checks no range, so
 * `previous` and `next` must themselves return a line that `edit` can show, at the first and last
 * line too.
 */
#include "ui/record_lines.h"

namespace sumcraft {

void editRecordLines(const RecordLines& lines) {
    int line = 1;
    for (;;) {
        const LineEdit edit = lines.edit(line);
        if (edit.ending == EditEnding::Up) {
            line = lines.previous(line);
            continue;
        }
        if (edit.ending == EditEnding::Down) {
            line = lines.next(line);
            continue;
        }
        switch (lines.act(line, edit)) {
            case LineStep::SameLine:
                break;
            case LineStep::FirstLine:
                line = 1;
                break;
            case LineStep::Leave:
                return;
        }
    }
}

}  // namespace sumcraft
