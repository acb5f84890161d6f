#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/exit_status.h"

namespace sumcraft {

// Runs a command that needs no terminal (help, version, list, print, or a refusal of the
// arguments): its output on `out`, its messages on `messages`; output that cannot be written
// fails the command. Not for the full-screen program.
ExitStatus runCommand(const CommandLine& command, std::ostream& out, std::ostream& messages);

}  // namespace sumcraft
