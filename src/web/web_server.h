#pragma once

#include <memory>
#include <string>

#include "output/paper_size.h"
#include "platform/settings.h"
#include "web/listen_address.h"

namespace sumcraft {

// The bounds of every request: the body of a change, and how long a request may take to arrive.
inline constexpr std::size_t kMostRequestBody = 64 * 1024;
inline constexpr int kRequestSeconds = 5;
// Requests answered at once; more wait for a free one.
inline constexpr int kServerThreads = 16;

// What the server is started with.
struct ServerSetup {
    ListenAddress address;  // its port 0 for a free one
    std::string key;
    Settings settings;
    PaperSize paper;
};

// The browser's server on the data files of the current folder (cpp-httplib): the pages, the
// formats, the runs and the checks of web/request_rules.h before every one of them. Every
// answer tells the browser to keep nothing, to frame nothing, to send no referrer (the address
// holds the key) and to load nothing from elsewhere.
class WebServer {
  public:
    explicit WebServer(ServerSetup setup);
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;
    ~WebServer();

    // Takes the address and port (a free one for port 0); why not in words.
    bool bind(std::string& failure);
    // The address it listens at, its port as bound.
    const ListenAddress& address() const;
    // Answers requests until stop(); returns once the requests in flight are answered.
    void run();
    // Ends run(); from any thread.
    void stop();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sumcraft
