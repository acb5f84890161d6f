#include "cups_module/cups_client.h"

#include <cups/cups.h>
#include <cups/pwg.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "output/job_status.h"

namespace sumcraft {

namespace {

constexpr std::string_view kRawPrinterModel = "Local Raw Printer";
constexpr double kHundredthsOfMillimetrePerPoint = 2540.0 / 72.0;
constexpr std::size_t kWriteChunk = 64 * 1024;

// libcups ignores SIGPIPE for the whole process the first time it connects; the program keeps
// its own disposition outside the print service's calls, and libcups gets EPIPE inside them.
class SigpipeIgnored {
  public:
    SigpipeIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &saved_);
    }
    ~SigpipeIgnored() { ::sigaction(SIGPIPE, &saved_, nullptr); }
    SigpipeIgnored(const SigpipeIgnored&) = delete;
    SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

  private:
    struct sigaction saved_ {};
};

// A step of a printout never waits for a password that nobody at the terminal could type.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

std::string serverName() {
    const std::string server = cupsServer();
    return !server.empty() && server.front() == '/' ? server
                                                    : server + ":" + std::to_string(ippPort());
}

// Why nothing answers at the scheduler's address: libcups leaves an errno of its own making
// when a connection fails ("Bad file descriptor", "Host is down"), so the address is tried once
// more, directly, for the system's own reason ("Connection refused", "No such file or
// directory").
std::string whyNoConnection(const std::string& server, int port, std::chrono::milliseconds wait) {
    addrinfo* found = nullptr;
    sockaddr_un local{};
    const sockaddr* address = nullptr;
    socklen_t length = 0;
    int family = AF_UNIX;
    if (!server.empty() && server.front() == '/') {
        local.sun_family = AF_UNIX;
        std::strncpy(local.sun_path, server.c_str(), sizeof local.sun_path - 1);
        address = reinterpret_cast<const sockaddr*>(&local);
        length = sizeof local;
    } else {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        const int looked =
            ::getaddrinfo(server.c_str(), std::to_string(port).c_str(), &hints, &found);
        if (looked != 0)
            return ::gai_strerror(looked);
        address = found->ai_addr;
        length = found->ai_addrlen;
        family = found->ai_family;
    }
    int error = 0;
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
    } else if (::connect(fd, address, length) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd connecting{fd, POLLOUT, 0};
            const int ready = ::poll(&connecting, 1, static_cast<int>(wait.count()));
            socklen_t size = sizeof error;
            error = ETIMEDOUT;
            if (ready > 0)
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
        }
    }
    if (fd >= 0)
        ::close(fd);
    if (found != nullptr)
        ::freeaddrinfo(found);
    // It answers now: it was busy, or came up in the meantime.
    return error != 0 ? std::strerror(error) : "it did not answer in time";
}

// One connection to the scheduler for one step, closed when the step ends.
class Connection {
  public:
    explicit Connection(const ServiceTimeouts& timeouts) {
        cupsSetServer(nullptr);  // CUPS_SERVER and client.conf are read afresh
        cupsSetPasswordCB2(&noPassword, nullptr);
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             static_cast<int>(timeouts.connect.count()), nullptr);
        if (http_ == nullptr) {
            failure_ = "no print service at " + serverName() + ": " +
                       whyNoConnection(cupsServer(), ippPort(), timeouts.connect);
            return;
        }
        httpSetTimeout(http_, static_cast<double>(timeouts.answer.count()) / 1000, nullptr,
                       nullptr);
    }
    ~Connection() {
        if (http_ != nullptr)
            httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }
    // Why there is no connection; empty when there is one.
    const std::string& failure() const { return failure_; }

  private:
    http_t* http_ = nullptr;
    std::string failure_;
};

using Response = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

bool failed(ipp_status_t status) {
    return status > IPP_STATUS_OK_CONFLICTING;
}

// The service's own words for the last failed request; a request that got no answer at all
// (the time limit ran out, the connection broke) has only the connection's error to tell.
std::string lastFailure(const Connection& connection) {
    if (const int error = httpError(connection.http()); error != 0)
        return "the print service at " + serverName() + " does not answer: " + std::strerror(error);
    return cupsLastErrorString();
}

std::string printerUri(std::string_view queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", std::string(queue).c_str());
    return uri;
}

std::string textOf(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text ? text : "";
}

std::vector<std::string> keywordsOf(ipp_t* response, const char* name) {
    std::vector<std::string> keywords;
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_KEYWORD);
    for (int i = 0; attribute != nullptr && i < ippGetCount(attribute); ++i)
        if (const char* keyword = ippGetString(attribute, i, nullptr))
            keywords.emplace_back(keyword);
    return keywords;
}

int integerOf(ipp_t* response, const char* name, int otherwise) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return attribute ? ippGetInteger(attribute, 0) : otherwise;
}

// The reasons in words, joined; empty when none says anything.
std::string readableReasons(const std::vector<std::string>& keywords) {
    std::string text;
    for (const std::string& keyword : keywords) {
        const std::string words = readableReason(keyword);
        if (!words.empty())
            text += (text.empty() ? "" : ", ") + words;
    }
    return text;
}

// What the scheduler says about a queue.
struct QueueState {
    QueueFormat format = QueueFormat::Pdf;
    bool stopped = false;
    bool accepting = true;
    std::string message;               // printer-state-message
    std::vector<std::string> reasons;  // printer-state-reasons
};

struct QueueStateAnswer {
    ServiceOutcome outcome;
    QueueState state;
};

QueueStateAnswer askQueue(const Connection& connection, std::string_view queue) {
    static const char* const kAttributes[] = {"printer-make-and-model", "printer-state",
                                              "printer-state-message", "printer-state-reasons",
                                              "printer-is-accepting-jobs"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(queue).c_str());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    const Response response(cupsDoRequest(connection.http(), request, "/"), &ippDelete);
    if (!response || failed(cupsLastError()))
        return {ServiceOutcome::notReady("queue " + std::string(queue) + ": " +
                                         lastFailure(connection)),
                {}};
    QueueState state;
    state.format = textOf(response.get(), "printer-make-and-model") == kRawPrinterModel
                       ? QueueFormat::RawBytes
                       : QueueFormat::Pdf;
    state.stopped =
        integerOf(response.get(), "printer-state", IPP_PSTATE_IDLE) == IPP_PSTATE_STOPPED;
    ipp_attribute_t* accepting =
        ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    state.accepting = accepting == nullptr || ippGetBoolean(accepting, 0) != 0;
    state.message = textOf(response.get(), "printer-state-message");
    state.reasons = keywordsOf(response.get(), "printer-state-reasons");
    return {{}, state};
}

// Why the queue cannot take a job now; nothing when it can.
std::optional<std::string> whyQueueCannotPrint(std::string_view queue, const QueueState& state) {
    if (!state.stopped && state.accepting)
        return std::nullopt;
    std::string text =
        "queue " + std::string(queue) + (state.stopped ? " stopped" : " does not accept jobs");
    const std::string why = state.message.empty() ? readableReasons(state.reasons) : state.message;
    if (!why.empty())
        text += ": " + why;
    return text;
}

std::optional<JobReport> askJob(const Connection& connection, std::string_view queue, int job) {
    static const char* const kAttributes[] = {
        "job-state", "job-state-reasons", "job-printer-state-message", "job-impressions-completed"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(queue).c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    const Response response(cupsDoRequest(connection.http(), request, "/"), &ippDelete);
    if (!response || failed(cupsLastError()))
        return std::nullopt;
    JobReport report;
    report.state = static_cast<JobState>(
        integerOf(response.get(), "job-state", static_cast<int>(JobState::Pending)));
    report.reasons = keywordsOf(response.get(), "job-state-reasons");
    report.printerMessage = textOf(response.get(), "job-printer-state-message");
    report.impressions = integerOf(response.get(), "job-impressions-completed", 0);
    return report;
}

// A job that will not print is taken off the queue, so that a retry prints the printout once.
ServiceOutcome cancelAndFail(const Connection& connection, std::string_view queue, int job,
                             std::string reason) {
    cupsCancelJob2(connection.http(), std::string(queue).c_str(), job, 0);
    return ServiceOutcome::notReady(std::move(reason));
}

// The options of a job: a PDF asks for its own paper, as the IPP media name of its size
// ("iso_a4_210x297mm", "na_letter_8.5x11in"), and for no scaling, so that the service neither
// fits it to the queue's default paper nor shrinks it; raw bytes take none.
class JobOptions {
  public:
    explicit JobOptions(const PrintJob& job) {
        if (job.format != QueueFormat::Pdf || job.paper.width <= 0 || job.paper.height <= 0)
            return;
        const pwg_media_t* media = pwgMediaForSize(
            static_cast<int>(std::lround(job.paper.width * kHundredthsOfMillimetrePerPoint)),
            static_cast<int>(std::lround(job.paper.height * kHundredthsOfMillimetrePerPoint)));
        if (media != nullptr)
            count_ = cupsAddOption("media", media->pwg, count_, &options_);
        count_ = cupsAddOption("print-scaling", "none", count_, &options_);
    }
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

  private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// The document, handed over in pieces.
bool sendDocument(const Connection& connection, const PrintJob& job, int id) {
    const std::string queue(job.queue);
    const std::string title(job.title);
    const char* format = job.format == QueueFormat::RawBytes ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
    if (cupsStartDocument(connection.http(), queue.c_str(), id, title.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE)
        return false;
    for (std::size_t at = 0; at < job.document.size(); at += kWriteChunk) {
        const std::size_t length = std::min(kWriteChunk, job.document.size() - at);
        if (cupsWriteRequestData(connection.http(), job.document.data() + at, length) !=
            HTTP_STATUS_CONTINUE)
            return false;
    }
    return !failed(cupsFinishDocument(connection.http(), queue.c_str()));
}

// Follows the job until the queue has taken it, refused it, or the time is up. A job whose
// state cannot be asked any more was taken by the service: the document is there.
ServiceOutcome followJob(const Connection& connection, std::string_view queue, int job,
                         const ServiceTimeouts& timeouts) {
    const auto deadline = std::chrono::steady_clock::now() + timeouts.follow;
    for (;;) {
        const std::optional<JobReport> report = askJob(connection, queue, job);
        if (!report)
            return {};
        switch (progressOf(*report)) {
            case JobProgress::Taken:
                return {};
            case JobProgress::Failed:
                return cancelAndFail(connection, queue, job, failureReasonOf(*report));
            case JobProgress::Waiting:
                break;
        }
        if (std::chrono::steady_clock::now() + timeouts.poll > deadline)
            return {};
        std::this_thread::sleep_for(timeouts.poll);
    }
}

}  // namespace

DefaultQueueAnswer cupsDefaultQueue(const ServiceTimeouts& timeouts) {
    const SigpipeIgnored sigpipe;
    const Connection connection(timeouts);
    if (connection.http() == nullptr)
        return {ServiceOutcome::notReady(connection.failure()), ""};
    // The user's own default (LPDEST, PRINTER, lpoptions) first, as lp has it, then the
    // scheduler's.
    cups_dest_t* dest = cupsGetNamedDest(connection.http(), nullptr, nullptr);
    if (dest == nullptr) {
        const ipp_status_t status = cupsLastError();
        if (httpError(connection.http()) != 0 ||
            (failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND))
            return {ServiceOutcome::notReady(lastFailure(connection)), ""};
        return {ServiceOutcome::notReady("no default queue"), ""};
    }
    std::string name = dest->name;
    cupsFreeDests(1, dest);
    return {{}, name};
}

QueueFormatAnswer cupsQueueFormat(const ServiceTimeouts& timeouts, std::string_view queue) {
    const SigpipeIgnored sigpipe;
    const Connection connection(timeouts);
    if (connection.http() == nullptr)
        return {ServiceOutcome::notReady(connection.failure())};
    const QueueStateAnswer answer = askQueue(connection, queue);
    return {answer.outcome, answer.state.format};
}

ServiceOutcome cupsPrint(const ServiceTimeouts& timeouts, const PrintJob& job) {
    const SigpipeIgnored sigpipe;
    const Connection connection(timeouts);
    if (connection.http() == nullptr)
        return ServiceOutcome::notReady(connection.failure());
    const QueueStateAnswer queue = askQueue(connection, job.queue);
    if (!queue.outcome.ok())
        return queue.outcome;
    if (const auto why = whyQueueCannotPrint(job.queue, queue.state))
        return ServiceOutcome::notReady(*why);

    const JobOptions options(job);
    const int id =
        cupsCreateJob(connection.http(), std::string(job.queue).c_str(),
                      std::string(job.title).c_str(), options.count(), options.options());
    if (id == 0)
        return ServiceOutcome::notReady(lastFailure(connection));
    if (!sendDocument(connection, job, id))
        return cancelAndFail(connection, job.queue, id, lastFailure(connection));
    return followJob(connection, job.queue, id, timeouts);
}

}  // namespace sumcraft
