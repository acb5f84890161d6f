/*
 * Replays a key script in place of a keyboard. The adding methods append to one queue and readKey
 * takes from its front, while show keeps just the latest screen and counts the calls.
 */
#include "platform/virtual_terminal.h"

namespace sumcraft {

void VirtualTerminal::press(const Key& key) {
    script_.push_back({key, false, false, std::nullopt});
}

void VirtualTerminal::type(std::string_view text) {
    for (char c : text)
        press(Key(1, c));
}

void VirtualTerminal::pressAhead(const Key& key) {
    script_.push_back({key, true, false, std::nullopt});
}

void VirtualTerminal::idle() {
    script_.push_back({Key{}, false, true, std::nullopt});
}

void VirtualTerminal::idleUntil(const LocalTime& time) {
    script_.push_back({Key{}, false, true, time});
}

void VirtualTerminal::show(const Screen& screen) {
    shown_ = screen;
    ++showCount_;
}

Key VirtualTerminal::readKey(int timeoutMs) {
    lastTimeoutMs_ = timeoutMs;
    while (!script_.empty()) {
        Entry entry = script_.front();
        script_.pop_front();
        if (entry.clock)
            clock_ = *entry.clock;
        if (!entry.idle) {
            shownAtLastKey_ = shown_;
            return entry.key;
        }
        // A negative timeout skips the idle entry and tries the next one; otherwise the wait ends
        // here with an empty key.
        if (timeoutMs >= 0)
            return Key{};
    }
    throw ScriptEnded{};
}

void VirtualTerminal::discardTypeAhead() {
    // Stops at the first entry not typed ahead, so typed-ahead keys queued behind it survive.
    while (!script_.empty() && script_.front().typedAhead)
        script_.pop_front();
}

}  // namespace sumcraft
