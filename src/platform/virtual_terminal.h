#pragma once

#include <deque>
#include <exception>
#include <optional>
#include <string_view>

#include "platform/terminal.h"

namespace sumcraft {

// Thrown by the virtual terminal at a key wait when its key script has run out, so that a test
// can stop a screen anywhere and inspect it.
struct ScriptEnded : std::exception {
    const char* what() const noexcept override { return "key script ended"; }
};

// A terminal for tests: keys come from a script, the clock is fixed, and the last screen shown
// stays inspectable.
class VirtualTerminal final : public Terminal {
  public:
    // Adds a key that is delivered at the next wait for a key.
    void press(const Key& key);
    // Adds every character of the text as one key.
    void type(std::string_view text);
    // Adds a key pressed while the program was busy: the next flush discards it.
    void pressAhead(const Key& key);
    // Adds a moment in which no key comes: a timed wait runs out, an untimed one skips it.
    void idle();
    // Adds a moment in which the clock moves on to `time` and no key comes (as `idle`).
    void idleUntil(const LocalTime& time);
    // Keys still in the script.
    std::size_t keysLeft() const { return script_.size(); }

    void setTime(const LocalTime& time) { clock_ = time; }
    const Screen& shown() const { return shown_; }
    // The screen as it was shown when the last key was handed out: what the user saw then.
    const Screen& shownAtLastKey() const { return shownAtLastKey_; }
    int showCount() const { return showCount_; }
    // The timeout of the last wait for a key (negative: no timeout).
    int lastTimeoutMs() const { return lastTimeoutMs_; }

    void show(const Screen& screen) override;
    Key readKey(int timeoutMs) override;
    void discardTypeAhead() override;
    LocalTime now() override { return clock_; }

  private:
    struct Entry {
        Key key;
        bool typedAhead = false;
        bool idle = false;
        std::optional<LocalTime> clock;
    };
    std::deque<Entry> script_;
    LocalTime clock_{2026, 12, 21, 9, 5, 0, 0.0};
    Screen shown_;
    Screen shownAtLastKey_;
    int showCount_ = 0;
    int lastTimeoutMs_ = 0;
};

}  // namespace sumcraft
