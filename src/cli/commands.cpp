#include "cli/commands.h"

#include <stdexcept>

#include "cli/error_report.h"
#include "cli/list_command.h"
#include "cli/print_command.h"
#include "platform/settings.h"
#include "platform/version.h"

ExitStatus runCommand(const CommandLine& command, std::ostream& out, std::ostream& messages) {
    ErrorReport report(messages);
    if (!command.accepted()) {
        report.say(command.refusal);
        return ExitStatus::Refused;
    }
    switch (command.kind) {
        case CommandKind::Help:
            out << helpText() << std::flush;
            return ExitStatus::Done;
        case CommandKind::Version:
            out << kProgramTitle << '\n' << std::flush;
            return ExitStatus::Done;
        case CommandKind::List:
            return listCommand(out, report);
        case CommandKind::Print:
            break;
        case CommandKind::FullScreen:
            return ExitStatus::Refused;
    }
    try {
        // A setting the program cannot use is named, as the full-screen program names it.
        const Settings settings = Settings::fromEnvironment();
        return printCommand(command.print, settings, report);
    } catch (const std::invalid_argument& setting) {
        report.say(setting.what());
        return ExitStatus::JobFailed;
    }
}
