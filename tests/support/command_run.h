#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace sumcraft {

// What one command of the command line did, run in this process (in the current folder).
struct CommandRun {
    ExitStatus status;
    std::string out;
    std::string err;
};

// Reads the arguments (after the program's name) and runs the command as main would.
inline CommandRun runCommandLine(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    const ExitStatus status = runCommand(parseCommandLine(views), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace sumcraft
