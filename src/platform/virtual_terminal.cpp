#include "platform/virtual_terminal.h"

void VirtualTerminal::press(const Key& key) {
    script_.push_back({key, false, false});
}

void VirtualTerminal::type(std::string_view text) {
    for (char c : text)
        press(Key(1, c));
}

void VirtualTerminal::pressAhead(const Key& key) {
    script_.push_back({key, true, false});
}

void VirtualTerminal::idle() {
    script_.push_back({Key{}, false, true});
}

void VirtualTerminal::show(const Screen& screen) {
    shown_ = screen;
    ++showCount_;
}

Key VirtualTerminal::readKey(int timeoutMs) {
    while (!script_.empty()) {
        Entry entry = script_.front();
        script_.pop_front();
        if (!entry.idle)
            return entry.key;
        if (timeoutMs >= 0)
            return Key{};
    }
    throw ScriptEnded{};
}

void VirtualTerminal::discardTypeAhead() {
    while (!script_.empty() && script_.front().typedAhead)
        script_.pop_front();
}
