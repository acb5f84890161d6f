#include "cli/commands.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/version.h"
#include "cli/error_report.h"
#include "cli/history_command.h"
#include "cli/list_command.h"
#include "cli/print_command.h"
#include "cli/save_command.h"
#include "platform/settings.h"

namespace sumcraft {

namespace {

// Done when what went to `out` was written; a closed pipe or a full disk is a failure that a
// script must see.
ExitStatus written(std::ostream& out, ErrorReport& report, ExitStatus status) {
    if (out.flush())
        return status;
    report.say(std::string("cannot write to standard output: ") + std::strerror(errno));
    return ExitStatus::JobFailed;
}

}  // namespace

ExitStatus runCommand(const CommandLine& command, std::ostream& out, std::ostream& messages) {
    ErrorReport report(messages);
    if (!command.accepted()) {
        report.say(command.refusal);
        return ExitStatus::Refused;
    }
    switch (command.kind) {
        case CommandKind::Help:
            out << helpText();
            return written(out, report, ExitStatus::Done);
        case CommandKind::Version:
            out << kProgramTitle << '\n';
            return written(out, report, ExitStatus::Done);
        case CommandKind::List:
            return written(out, report, listCommand(out, report));
        case CommandKind::Save:
            return written(out, report, saveCommand(command.save, report, out));
        case CommandKind::History:
            return written(out, report, historyCommand(command.history, report, out));
        case CommandKind::Print:
            break;
        case CommandKind::FullScreen:
        case CommandKind::Serve:  // the web module's own
            return ExitStatus::Refused;
    }
    try {
        // A setting the program cannot use is named, as the full-screen program names it.
        const Settings settings = Settings::fromEnvironment();
        return written(out, report, printCommand(command.print, settings, report, out));
    } catch (const std::invalid_argument& setting) {
        report.say(setting.what());
        return ExitStatus::JobFailed;
    }
}

}  // namespace sumcraft
