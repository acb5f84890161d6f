/*
 * Forks test bodies into children and turns each wait status into a ChildEnd. The size limit and
 * the privilege drop last for the rest of the process, so they belong inside such a body.
 */
#include "support/child_process.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

ChildEnd runInChild(const std::function<void()>& body) {
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 2;
        try {
            body();
            status = ::testing::Test::HasFailure() ? 1 : 0;
        } catch (...) {
        }
        // _exit flushes no stdio buffers, so the child's messages would be lost without this.
        std::fflush(stdout);
        ::_exit(status);
    }
    ChildEnd end;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return end;
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

ChildEnd runInChildWithin(unsigned seconds, const std::function<void()>& body) {
    return runInChild([&] {
        ::alarm(seconds);
        body();
    });
}

void limitFileSize(std::uint64_t bytes) {
    // The write then fails with EFBIG instead of the process being ended by SIGXFSZ.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

bool dropPrivileges() {
    if (::geteuid() != 0)
        return true;
    constexpr uid_t kNobody = 65534;
    // The user id goes last: without root the other two calls would be refused.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}
