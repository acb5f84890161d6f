/*
 * Reads the system clock once and splits it into local calendar fields, which the other functions
 * format or add up.
 */
#include "platform/local_time.h"

#include <cstdio>
#include <ctime>

namespace sumcraft {

namespace {

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

}  // namespace

LocalTime localTimeNow() {
    timespec instant{};
    clock_gettime(CLOCK_REALTIME, &instant);
    tm local{};
    localtime_r(&instant.tv_sec, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return LocalTime{local.tm_year + 1900,
                     local.tm_mon + 1,
                     local.tm_mday,
                     local.tm_hour,
                     local.tm_min,
                     local.tm_sec,
                     static_cast<double>(instant.tv_nsec) / 1e9};
}

std::string dateText(const LocalTime& time) {
    return twoDigits(time.month) + "-" + twoDigits(time.day) + "-" + std::to_string(time.year);
}

double secondsSinceMidnight(const LocalTime& time) {
    // 01:02:03.5 gives 3600 + 120 + 3 + 0.5 = 3723.5.
    return time.hour * 3600.0 + time.minute * 60.0 + time.second + time.fraction;
}

}  // namespace sumcraft
