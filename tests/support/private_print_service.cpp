/*
 * Runs a private CUPS scheduler for tests, with a message bus, a simulated IPP printer and a plain
 * socket listener beside it, its files kept in one scratch folder. The constructor makes the
 * folder, then start() brings up bus, printer and scheduler in that order and adds two queues; a
 * step that fails leaves its reason in failure_. Jobs of the driverless queue end as files in
 * `received`, those of the raw queue as strings that SocketPrinter's thread collects under a
 * mutex. Printer and scheduler count as started by what their logs say.
 */
#include "support/private_print_service.h"
#include "support/file_bytes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Port 0 leaves the choice of a free port to the kernel when the address is bound.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A socket listening on a free port of 127.0.0.1, and the port; -1 when there is none.
std::pair<int, int> listenOnFreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // getsockname comes last because the address was bound with port 0: only now does it tell
    // which port the kernel chose.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return {-1, 0};
    }
    return {fd, ntohs(address.sin_port)};
}

// A port that was free a moment ago, for a program that opens it itself.
int freePort() {
    // Closing the socket gives the port up again, so the number is a hint and no reservation; 0
    // when no socket could listen.
    const auto [fd, port] = listenOnFreePort();
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Checks the condition before the clock, so it runs at least once even with no time to wait. A
// slow condition can overrun the deadline, which is looked at only between checks.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Walks back to the newline before the wanted lines and keeps that newline: the last 1 of
// "a\nb\nc\n" is "\nc\n", as the final newline is counted first. A text with fewer lines comes
// back whole.
std::string lastLines(const std::string& text, std::size_t count) {
    std::size_t start = text.size();
    for (std::size_t found = 0; start > 0 && found <= count;)
        if (text[--start] == '\n')
            ++found;
    return text.substr(start);
}

// The temporary stream closes at the end of the statement, so the text has left its buffer before
// a program is started on the file.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

SocketPrinter::SocketPrinter() {
    std::tie(listener_, port_) = listenOnFreePort();
    if (listener_ < 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        // Port 0 is how start() learns that nothing listens here; no thread runs then.
        port_ = 0;
        return;
    }
    // Started last, because serve() reads the descriptors without a lock.
    thread_ = std::thread([this] { serve(); });
}

SocketPrinter::~SocketPrinter() {
    // The byte wakes the poll in serve(), which has no timeout. The thread is joined before the
    // descriptors are closed, or it could poll one that is closed or already reused.
    if (thread_.joinable()) {
        const char stop = 's';
        [[maybe_unused]] const ssize_t put = ::write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    for (const int fd : {listener_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0)
            ::close(fd);
}

// Returns a copy, since the thread may append to the list as soon as the lock is released.
std::vector<std::string> SocketPrinter::received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

// One connection at a time, read to its end: a socket backend sends one job per connection.
void SocketPrinter::serve() {
    int connection = -1;
    std::string stream;
    for (;;) {
        // Watches the listener or the open connection, not both, so a second sender waits in the
        // listen backlog until the first is done.
        pollfd watched[2] = {{stopPipe_[0], POLLIN, 0},
                             {connection >= 0 ? connection : listener_, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0)
            continue;
        // Looked at before any data: a stop drops a stream that is still incoming, as only a
        // finished one is stored.
        if (watched[0].revents != 0)
            break;
        if (connection < 0) {
            connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            continue;
        }
        char buffer[65536];
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        // Only bytes keep the connection open. End of stream and a read error both fall through,
        // and what has arrived by then is stored as one job, even if it is empty.
        if (got > 0) {
            stream.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        ::close(connection);
        connection = -1;
        const std::lock_guard lock(mutex_);
        received_.push_back(std::move(stream));
        // The string was moved from, so it is brought back to a known empty state for the next
        // connection.
        stream.clear();
    }
    if (connection >= 0)
        ::close(connection);
}

PrivatePrintService::PrivatePrintService() {
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // folder's real name.
    std::string pattern = (fs::temp_directory_path() / "sumcraft-cups-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        failure_ = "cannot make a scratch folder";
        return;
    }
    folder_ = pattern;
    ready_ = start();
    if (!ready_)
        failure_ += schedulerLog();
}

PrivatePrintService::~PrivatePrintService() {
    // The scheduler first, so that it does not start jobs on printers that are gone.
    scheduler_.reset();
    printer_.reset();
    bus_.reset();
    // The error code keeps remove_all from throwing out of the destructor. An empty folder_ means
    // none was made, so there is nothing to remove.
    std::error_code ignored;
    if (!folder_.empty())
        fs::remove_all(folder_, ignored);
}

bool PrivatePrintService::start() {
    if (socketPrinter_.port() == 0) {
        failure_ = "the socket printer cannot listen";
        return false;
    }
    // The scheduler runs its filters and backends as `lp`; they must reach the folder.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // The configuration and the programs' arguments name these folders; `received` is where the
    // simulated printer keeps its documents.
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "received"})
        fs::create_directory(folder_ / sub);
    // Outside the retry loop, because the bus listens on a socket file in the folder and needs no
    // port.
    if (!startBus())
        return false;
    // A port found free may be taken by another test's program before ours opens it; then
    // both start again on other ports.
    for (int attempt = 0; attempt < 5; ++attempt) {
        printerPort_ = freePort();
        schedulerPort_ = freePort();
        address_ = "127.0.0.1:" + std::to_string(schedulerPort_);
        Start started = startPrinter();
        if (started == Start::Started)
            started = startScheduler();
        // Only a taken port is tried again; a failure to add the queues is final.
        if (started == Start::Started)
            return addQueues();
        if (started == Start::Failed)
            return false;
        // Both go, even if only the scheduler's port was taken: the next round picks two new
        // ports, and a printer left on the old one would not match printerPort_.
        scheduler_.reset();
        printer_.reset();
    }
    failure_ = "no free ports for the print service";
    return false;
}

// The simulated printer gets this bus as its system bus, through DBUS_SYSTEM_BUS_ADDRESS. The
// policy lets any client own any name on it.
bool PrivatePrintService::startBus() {
    writeFile(folder_ / "etc" / "bus.conf",
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
              "<busconfig>\n  <type>session</type>\n"
              "  <listen>unix:path=" +
                  (folder_ / "bus").string() +
                  "</listen>\n  <auth>EXTERNAL</auth>\n"
                  "  <policy context=\"default\">\n"
                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                  "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
                  "  </policy>\n</busconfig>\n");
    bus_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"dbus-daemon",
                                 "--config-file=" + (folder_ / "etc" / "bus.conf").string(),
                                 "--nofork", "--nopidfile"},
        folder_ / "log" / "bus");
    // The scratch folder is new, so a socket file in it can only come from this daemon.
    if (!waitUntil([&] { return fs::exists(folder_ / "bus"); }, 5s)) {
        failure_ = "dbus-daemon did not start: " + fileBytes(folder_ / "log" / "bus");
        return false;
    }
    return true;
}

// The log carries the port in its name, so a retry on another port does not read the messages of
// the attempt before.
PrivatePrintService::Start PrivatePrintService::startPrinter() {
    // -c: each job "prints" at once instead of for a simulated while; -k keeps what came in;
    // -v logs the printer's address once it listens.
    const fs::path log = folder_ / "log" / ("printer-" + std::to_string(printerPort_));
    printer_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"ippeveprinter", "-v", "-p", std::to_string(printerPort_), "-d",
                                 (folder_ / "received").string(), "-k", "-f", "application/pdf",
                                 "-c", "/bin/true", "-r", "off", "SUM-CRAFT Test Printer"},
        log, Environment{{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (folder_ / "bus").string()}});
    // The leading colon makes the whole number match: ":631/ipp/print" is not found in
    // ":8631/ipp/print".
    const std::string listening = ":" + std::to_string(printerPort_) + "/ipp/print";
    return awaitStart(*printer_, log, listening, "ippeveprinter");
}

// Waits until the program's own log shows that it listens on its port (another test's program
// may answer on that port too), or until it ends, having found its port taken or for another
// reason.
PrivatePrintService::Start PrivatePrintService::awaitStart(BackgroundProcess& process,
                                                           const fs::path& log,
                                                           const std::string& listening,
                                                           const std::string& name) {
    const bool listens = waitUntil(
        [&] { return fileBytes(log).find(listening) != std::string::npos || !process.running(); },
        10s);
    // The wait also ends when the program does, so the log is asked again which of the two it was.
    if (listens && fileBytes(log).find(listening) != std::string::npos)
        return Start::Started;
    // Also reached when the time ran out with the program still running, since it may report the
    // taken port without ending.
    if (fileBytes(log).find("Address already in use") != std::string::npos)
        return Start::PortTaken;
    failure_ = name + " did not start: " + lastLines(fileBytes(log), 10);
    return Start::Failed;
}

// Written anew for each attempt, as the port changes. The policy asks for no login, so the
// commands that admin() runs need no password.
void PrivatePrintService::writeConfiguration() const {
    writeFile(folder_ / "etc" / "cupsd.conf",
              "Listen 127.0.0.1:" + std::to_string(schedulerPort_) +
                  "\n"
                  "Browsing No\nWebInterface No\nLogLevel debug\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                  "  </Limit>\n</Policy>\n");
    const auto in = [&](const char* sub) { return (folder_ / sub).string(); };
    writeFile(folder_ / "etc" / "cups-files.conf",
              "ServerRoot " + in("etc") + "\nRequestRoot " + in("spool") + "\nTempDir " +
                  in("tmp") + "\nCacheDir " + in("cache") + "\nStateDir " + in("state") +
                  "\nErrorLog " + in("log") + "/error_log\nAccessLog " + in("log") +
                  "/access_log\nPageLog " + in("log") + "/page_log\nPrintcap " + in("etc") +
                  "/printcap\nSystemGroup root\n");
}

PrivatePrintService::Start PrivatePrintService::startScheduler() {
    writeConfiguration();
    std::error_code ignored;
    // This log has the same name in every attempt. An "Address already in use" left from the last
    // one would make awaitStart report the new port as taken too.
    fs::remove(folder_ / "log" / "error_log", ignored);
    scheduler_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"cupsd", "-f", "-c", (folder_ / "etc" / "cupsd.conf").string(),
                                 "-s", (folder_ / "etc" / "cups-files.conf").string()},
        folder_ / "log" / "cupsd");
    const Start started =
        awaitStart(*scheduler_, folder_ / "log" / "error_log", "Listening to " + address_, "cupsd");
    // awaitStart has quoted error_log; what the scheduler printed itself, perhaps before it opened
    // that log, is in the other file.
    if (started == Start::Failed)
        failure_ += lastLines(fileBytes(folder_ / "log" / "cupsd"), 10);
    return started;
}

bool PrivatePrintService::addQueues() {
    const std::string printerUri = "ipp://127.0.0.1:" + std::to_string(printerPort_) + "/ipp/print";
    const std::string socketUri = "socket://127.0.0.1:" + std::to_string(socketPrinter_.port());
    // The printer must be answering by now, since "everywhere" builds the queue from its
    // attributes. The raw queue names no model, so its jobs go to the socket unfiltered. -E has to
    // follow -p: there it enables the queue and makes it accept jobs, while ahead of it it asks
    // for encryption.
    return admin({"lpadmin", "-h", address_, "-p", kDriverlessQueue, "-v", printerUri, "-m",
                  "everywhere", "-E"}) &&
           admin({"lpadmin", "-h", address_, "-p", kRawQueue, "-v", socketUri, "-E"}) &&
           awaitDriverlessPpd();
}

// lpadmin returns while the scheduler still makes the driverless queue's PPD from the
// printer's attributes; until then the queue shows as a raw one, and its model may show before
// its filters are loaded, when a PDF job is refused as an unsupported format. The queue is
// ready once the scheduler itself says it takes PDF. A user's queue is long made.
bool PrivatePrintService::awaitDriverlessPpd() {
    const auto model = [&] {
        return runCommand({"lpoptions", "-h", address_, "-p", kDriverlessQueue}).output;
    };
    const fs::path takesPdf = folder_ / "etc" / "takes-pdf.test";
    // ipptool puts the address from its command line in place of $uri, and exits with 0 only if
    // the expectation holds.
    writeFile(takesPdf,
              "{\n  OPERATION Get-Printer-Attributes\n  GROUP operation-attributes-tag\n"
              "  ATTR charset attributes-charset utf-8\n"
              "  ATTR naturalLanguage attributes-natural-language en\n"
              "  ATTR uri printer-uri $uri\n"
              "  ATTR keyword requested-attributes document-format-supported\n"
              "  STATUS successful-ok\n"
              "  EXPECT document-format-supported WITH-VALUE \"application/pdf\"\n}\n");
    const std::string queueUri = "ipp://" + address_ + "/printers/" + std::string(kDriverlessQueue);
    // The model is asked first, so ipptool runs only once the PPD shows. Its -T 5 bounds a single
    // question to five seconds.
    const auto ready = [&] {
        return model().find("IPP Everywhere") != std::string::npos &&
               runCommand({"ipptool", "-T", "5", queueUri, takesPdf.string()}).status == 0;
    };
    if (waitUntil(ready, 20s))
        return true;
    // Asked once more with -t, which prints a readable report for the failure message.
    failure_ = "the driverless queue does not take PDF: " + model() +
               runCommand({"ipptool", "-T", "5", "-t", queueUri, takesPdf.string()}).output;
    return false;
}

// Runs one administration command; on failure the whole command line and its output replace
// failure_.
bool PrivatePrintService::admin(const std::vector<std::string>& argv) {
    const CommandRun run = runCommand(argv);
    if (run.status == 0)
        return true;
    std::string command;
    for (const std::string& word : argv)
        command += word + " ";
    failure_ = command + "failed: " + run.output;
    return false;
}

bool PrivatePrintService::makeDefault(const std::string& queue) {
    return admin({"lpadmin", "-h", address_, "-d", queue});
}

// A stopped queue still accepts jobs; they wait in it until startQueue.
bool PrivatePrintService::stopQueue(const std::string& queue, const std::string& reason) {
    return admin({"cupsdisable", "-h", address_, "-r", reason, queue});
}

bool PrivatePrintService::startQueue(const std::string& queue) {
    return admin({"cupsenable", "-h", address_, queue});
}

// Waits for `count` documents whose sizes hold still for 200 ms, so that none is read half
// written. When the time runs out it returns what is there, so the caller must check the number.
std::vector<fs::path> PrivatePrintService::driverlessDocuments(std::size_t count,
                                                               std::chrono::seconds wait) const {
    const auto documents = [&] {
        std::vector<fs::path> paths;
        std::error_code error;
        // Beside each document ippeveprinter keeps the print command's output, as .prn.
        for (const auto& entry : fs::directory_iterator(folder_ / "received", error))
            if (entry.is_regular_file() && entry.path().extension() != ".prn")
                paths.push_back(entry.path());
        // Sorted as text, not by arrival: a name that starts with 10 comes before one that starts
        // with 2.
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    const auto sizes = [](const std::vector<fs::path>& paths) {
        std::vector<std::uintmax_t> all;
        std::error_code error;
        for (const fs::path& path : paths)
            all.push_back(fs::file_size(path, error));
        return all;
    };
    std::vector<fs::path> found;
    waitUntil(
        [&] {
            found = documents();
            if (found.size() < count)
                return false;
            const auto before = sizes(found);
            std::this_thread::sleep_for(200ms);
            return sizes(found) == before;
        },
        wait);
    return found;
}

// A job counts once its connection has closed. The result may hold fewer than `count` after a
// timeout, or more if others arrived.
std::vector<std::string> PrivatePrintService::rawDocuments(std::size_t count,
                                                           std::chrono::seconds wait) const {
    waitUntil([&] { return socketPrinter_.received().size() >= count; }, wait);
    return socketPrinter_.received();
}

// Without a log file yet, only the heading comes back.
std::string PrivatePrintService::schedulerLog() const {
    return "\n--- scheduler log ---\n" + lastLines(fileBytes(folder_ / "log" / "error_log"), 30);
}
