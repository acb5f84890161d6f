#pragma once

#include <cstdint>
#include <functional>

// How a child process ended.
struct ChildEnd {
    bool exited = false;  // by itself; otherwise by a signal
    int status = 0;       // its exit status: 0 when every expectation in it held
    int signal = 0;       // the signal that ended it
};

// Runs `body` in a forked child and waits for it. The child exits with 0 when every gtest
// expectation in it held, 1 when one failed, 2 when `body` threw; a kill shows as a signal.
ChildEnd runInChild(const std::function<void()>& body);
// As runInChild, but the child is ended by SIGALRM once `seconds` have passed, so that a body
// that would wait for ever (an open of a pipe) fails instead of hanging the suite.
ChildEnd runInChildWithin(unsigned seconds, const std::function<void()>& body);

// In a child: every write past `bytes` of a file fails as on a full disk, for root as well.
void limitFileSize(std::uint64_t bytes);

// In a child: gives up root's privileges (becoming the user nobody) so that file permissions
// bind; false when that failed. Nothing to do for a user who is not root.
bool dropPrivileges();
