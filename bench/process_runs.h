#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Programs started from a benchmark, without a terminal, and timed from start to exit.

// Runs the program (the first argument, a path) in the folder with standard input and error on
// /dev/null and standard output kept in `output` (on /dev/null when none is given); its exit
// status, -1 when it did not start or did not exit. `cpuMs`, when given, gets the processor
// time the program used, user and system together, as wait4 gives it for the child.
int runProgram(const std::filesystem::path& folder, std::vector<std::string> arguments,
               std::string* output = nullptr, double* cpuMs = nullptr);

// The seconds one run of the program takes, from the start of the process to the end of the
// wait; a negative value when it failed.
double runSeconds(const std::filesystem::path& folder, const std::vector<std::string>& arguments);

// The middle value (the mean of the middle two of an even count); 0 for none.
double median(std::vector<double> values);
