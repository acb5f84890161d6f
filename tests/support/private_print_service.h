#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/run_command.h"

// A printer on a socket, as a network printer's raw port is: it keeps every byte stream it
// receives, one per connection.
class SocketPrinter {
  public:
    // Listens on a free port of 127.0.0.1; port() is 0 when it could not.
    SocketPrinter();
    ~SocketPrinter();
    SocketPrinter(const SocketPrinter&) = delete;
    SocketPrinter& operator=(const SocketPrinter&) = delete;

    // The port it listens on.
    int port() const { return port_; }
    // The byte streams received so far, oldest first.
    std::vector<std::string> received() const;

  private:
    void serve();

    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
    std::thread thread_;
};

// A print service of the test's own, as a user's machine has one: a CUPS scheduler (cupsd)
// started from a scratch folder on a free port of 127.0.0.1, with two queues:
//  - "driverless", an IPP Everywhere queue of a driverless printer that ippeveprinter
//    simulates on another port; it keeps every document it receives;
//  - "raw", a raw queue (no PPD, no driver) of a SocketPrinter.
// No queue is the default. The scheduler's filters run as the `lp` user, so the scratch folder
// is open to it; ippeveprinter gets a D-Bus bus of its own (it will not start without one) and
// so advertises nothing. Everything is stopped and removed when the object goes, and the
// programs also end when the test process dies. Point CUPS_SERVER at address() to use it.
class PrivatePrintService {
  public:
    static constexpr const char* kDriverlessQueue = "driverless";
    static constexpr const char* kRawQueue = "raw";

    // Starts everything; ready() tells whether it all came up.
    PrivatePrintService();
    ~PrivatePrintService();
    PrivatePrintService(const PrivatePrintService&) = delete;
    PrivatePrintService& operator=(const PrivatePrintService&) = delete;

    // True when the scheduler, the printers and both queues came up.
    bool ready() const { return ready_; }
    // What did not come up, or which administration step failed last, with its output.
    const std::string& failure() const { return failure_; }
    // The scheduler's address, "127.0.0.1:PORT", for CUPS_SERVER.
    const std::string& address() const { return address_; }

    // Makes the queue the scheduler's default (lpadmin -d); false when lpadmin fails.
    bool makeDefault(const std::string& queue);
    // Stops the queue with a reason (cupsdisable -r); false when it fails.
    bool stopQueue(const std::string& queue, const std::string& reason);
    // Starts the queue again (cupsenable); false when it fails.
    bool startQueue(const std::string& queue);

    // The documents the driverless printer kept, oldest first, once there are at least
    // `count` of them and none is still growing, or whatever there is after `wait`.
    std::vector<std::filesystem::path> driverlessDocuments(std::size_t count,
                                                           std::chrono::seconds wait) const;
    // The byte streams the raw queue's printer received, once there are at least `count`, or
    // whatever there is after `wait`.
    std::vector<std::string> rawDocuments(std::size_t count, std::chrono::seconds wait) const;
    // The end of the scheduler's error log, for a failure message.
    std::string schedulerLog() const;

  private:
    enum class Start { Started, PortTaken, Failed };

    bool start();
    bool startBus();
    Start startPrinter();
    Start startScheduler();
    Start awaitStart(BackgroundProcess& process, const std::filesystem::path& log,
                     const std::string& listening, const std::string& name);
    bool addQueues();
    bool awaitDriverlessPpd();
    bool admin(const std::vector<std::string>& argv);
    void writeConfiguration() const;

    std::filesystem::path folder_;
    std::string address_;
    int schedulerPort_ = 0;
    int printerPort_ = 0;
    bool ready_ = false;
    std::string failure_;
    SocketPrinter socketPrinter_;
    std::unique_ptr<BackgroundProcess> bus_;
    std::unique_ptr<BackgroundProcess> printer_;
    std::unique_ptr<BackgroundProcess> scheduler_;
};
