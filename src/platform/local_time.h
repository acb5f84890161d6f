#pragma once

#include <string>

namespace sumcraft {

// The local date and time of day, as the console reports them.
struct LocalTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    double fraction = 0.0;  // part of the second, 0 <= fraction < 1
};

// The local date and time of this machine now.
LocalTime localTimeNow();
// The date as the program writes it: "mm-dd-yyyy".
std::string dateText(const LocalTime& time);
// The time of day in seconds since midnight, the fraction of the second included.
double secondsSinceMidnight(const LocalTime& time);

}  // namespace sumcraft
