#include "web/serve_command.h"

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "base/text.h"
#include "output/paper_size.h"
#include "platform/settings.h"
#include "web/access_key.h"
#include "web/listen_address.h"
#include "web/serve_options.h"
#include "web/web_server.h"

extern char** environ;

namespace sumcraft {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

int sayAndEnd(std::ostream& messages, std::string_view line, int status) {
    messages << "sumcraft1: " << escapeControls(line) << '\n' << std::flush;
    return status;
}

// The desktop's browser opens the address (xdg-open, run without a shell and not waited for
// beyond its own start); false when it could not be started.
bool openInBrowser(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    // The server blocks SIGINT and SIGTERM for its waiting thread; xdg-open and a browser it
    // starts get the usual signals back, or they could not be ended.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int spawned =
        ::posix_spawnp(&child, program.c_str(), nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return false;
    // xdg-open hands the address to the browser and ends; its end is collected so that it
    // leaves no zombie behind.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

// SIGINT and SIGTERM reach one waiting thread alone, which stops the server: the requests in
// flight are answered, and no handler runs in the middle of a file's change. SIGUSR2 wakes the
// waiter when the server ended by itself.
constexpr int kWakeSignal = SIGUSR2;

sigset_t endSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, kWakeSignal);
    return signals;
}

}  // namespace

int serveCommand(std::span<const std::string_view> arguments, std::ostream& out,
                 std::ostream& messages) {
    const ServeLine line = parseServeArguments(arguments);
    if (!line.refusal.empty())
        return sayAndEnd(messages, line.refusal, kRefused);
    const ServeOptions& options = line.options;
    if (options.help) {
        out << serveHelpText() << std::flush;
        return kDone;
    }
    const ListenChoice listen = listenAddressOf(options.listen, options.port);
    if (!listen.address)
        return sayAndEnd(messages, listen.refusal, kFailed);
    const AccessKey key = accessKeyOf(options.keyFile);
    if (!key.failure.empty())
        return sayAndEnd(messages, key.failure, kFailed);

    Settings settings;
    try {
        settings = Settings::fromEnvironment();
    } catch (const std::invalid_argument& setting) {
        return sayAndEnd(messages, setting.what(), kFailed);
    }
    // Blocked before the server's threads start, so that every one of them inherits it.
    const sigset_t signals = endSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    WebServer server({*listen.address, key.key, settings, paperFor(settings.paper)});
    std::string failure;
    if (!server.bind(failure))
        return sayAndEnd(messages, failure, kFailed);
    const std::string address = server.address().origin() + "/?key=" + key.key;
    out << "Open " << address << " in a browser (Ctrl-C ends the server)";
    if (!server.address().loopback)
        out << " - listening on " << server.address().host
            << ": anyone with the key can change the formats";
    out << '\n' << std::flush;
    if (key.made)
        messages << "sumcraft1: the key is kept in " << escapeControls(options.keyFile) << '\n';
    if (options.open && !openInBrowser(address))
        messages << "sumcraft1: xdg-open could not be started: open the address by hand\n";
    messages << std::flush;

    std::thread waiter([&server, signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.stop();
    });
    server.run();
    // The server may also have stopped by itself; the waiter is then woken by a signal of ours.
    pthread_kill(waiter.native_handle(), kWakeSignal);
    waiter.join();
    return kDone;
}

}  // namespace sumcraft
