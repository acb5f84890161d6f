/*
 * Starts the real server as a child process, learns its address from the first line it prints, and
 * speaks HTTP to it. The constructor forks with pipes on standard output and standard error and
 * takes port and key out of that line; send() builds its Host, Cookie and Origin from them. stop()
 * signals the child, waits for its end and only then collects standard error, so messages() is
 * filled after stop() and not before. The destructor calls stop() unless that was done already.
 */
#include "e2e/served_program.h"

#include <httplib.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <stdexcept>

extern "C" char** environ;

namespace {

constexpr auto kStartWithin = std::chrono::seconds(10);

// Reads one line from the pipe within the time; what was read when it ran out.
std::string readLine(int fd, std::chrono::milliseconds within) {
    std::string line;
    // One deadline holds for the whole line, so bytes that trickle in do not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (line.empty() || line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            break;
        char c = 0;
        // Reading byte by byte takes nothing beyond the newline out of the pipe; 0 means that the
        // server closed its end.
        if (::read(fd, &c, 1) != 1)
            break;
        line += c;
    }
    return line;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

ServedProgram::ServedProgram(const std::filesystem::path& folder,
                             const std::vector<std::string>& arguments,
                             const std::vector<std::pair<std::string, std::string>>& settings,
                             const std::vector<int>& processors) {
    std::vector<std::string> words{SUMCRAFT_PROGRAM, "serve", "--port", "0"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of words, which must not grow or change from here until
    // the execve.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    // The settings given replace the test's own of the same name.
    const auto given = [&settings](std::string_view entry) {
        // The "=" belongs to the comparison: a setting PATH replaces "PATH=..." but not a longer
        // name that begins with PATH.
        return std::any_of(settings.begin(), settings.end(), [entry](const auto& setting) {
            return entry.starts_with(setting.first + "=");
        });
    };
    // The program's own variables are not inherited, so a printer set in the tester's shell cannot
    // reach the server; those in settings are added afterwards.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("SUMCRAFT_") && !given(*entry))
            variables.emplace_back(*entry);
    for (const auto& [name, value] : settings)
        variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    int out[2];
    int err[2];
    // Close-on-exec drops the pipes' own descriptors in the server, while the copies dup2 makes as
    // 1 and 2 stay open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes");
    const std::string where = folder.string();
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    for (const int processor : processors)
        CPU_SET(processor, &cpus);
    pid_ = ::fork();
    if (pid_ == 0) {
        // The child is tied to the test by the death signal, so it does not outlive a crashed one,
        // and setsid takes it off the controlling terminal.
        if (!processors.empty())
            ::sched_setaffinity(0, sizeof cpus, &cpus);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setsid();
        if (::chdir(where.c_str()) != 0)
            ::_exit(126);
        const int none = ::open("/dev/null", O_RDONLY);
        ::dup2(none, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    line_ = readLine(out_, kStartWithin);
    static const std::regex printed(R"(http://[^ /]+:([0-9]+)/\?key=([0-9a-f]{32}))");
    std::smatch found;
    if (!std::regex_search(line_, found, printed)) {
        // A constructor that throws runs no destructor, so the child is ended here; stop() also
        // fills messages_, which the error quotes.
        stop(SIGKILL);
        throw std::runtime_error("the server printed no address: " + line_ + messages_);
    }
    address_ = found[0];
    port_ = std::stoi(found[1]);
    key_ = found[2];
}

ServedProgram::~ServedProgram() {
    if (!stopped_)
        stop(SIGTERM);
}

std::string ServedProgram::cookie() const {
    return "sumcraft1_key_" + std::to_string(port_) + "=" + key_;
}

HttpAnswer ServedProgram::send(const std::string& method, const std::string& path,
                               const std::string& body,
                               const std::map<std::string, std::string>& headers) const {
    std::map<std::string, std::string> all{{"Host", host()}, {"Cookie", cookie()}};
    if (method == "POST") {
        all["Origin"] = origin();
        all["Content-Type"] = "application/json";
    }
    // The caller's headers come last and replace a default of exactly the same name.
    for (const auto& [name, value] : headers)
        all[name] = value;
    httplib::Headers sent;
    std::string type = "application/json";
    for (const auto& [name, value] : all) {
        // The client takes the body's type as an argument of its own, so it is kept out of the
        // header list.
        if (name == "Content-Type")
            type = value;
        else if (!value.empty())
            sent.emplace(name, value);
    }
    // The connection goes to the loopback whatever Host the headers name, which lets a test send a
    // false one.
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(20, 0);
    httplib::Result result = method == "GET"    ? client.Get(path, sent)
                             : method == "POST" ? client.Post(path, sent, body, type)
                             : method == "PUT"  ? client.Put(path, sent, body, type)
                                                : client.Delete(path, sent, body, type);
    if (!result)
        return {};
    HttpAnswer answer{result->status, result->body, {}};
    for (const auto& [name, value] : result->headers)
        answer.headers.emplace(name, value);
    return answer;
}

int ServedProgram::stop(int signal) {
    // Once the child is reaped its number may belong to another process, so a second call sends
    // nothing.
    if (stopped_)
        return -1;
    stopped_ = true;
    ::kill(pid_, signal);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // waitpid gives 0 while the child still runs; it is asked every 2 ms for up to 30 seconds.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        ::usleep(2000);
    }
    messages_ = readAll(err_);
    ::close(out_);
    ::close(err_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
