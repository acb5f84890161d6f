#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// True while the process runs. One that ended and waits to be reaped by whoever inherited it
// (a zombie, which kill(pid, 0) still finds) runs no more.
inline bool isRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    const std::size_t state = text.rfind(") ");
    return state != std::string::npos && text.compare(state + 2, 1, "Z") != 0;
}

// True when the process has ended or ends within a moment (a signal takes its time to land).
inline bool endsSoon(pid_t pid) {
    for (int tries = 0; tries < 200 && isRunning(pid); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !isRunning(pid);
}
