#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One answer of the server: its status (0 when none came at all), its body and headers.
struct HttpAnswer {
    int status = 0;
    std::string body;
    std::multimap<std::string, std::string> headers;

    // A header's value; empty when it has none.
    std::string header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

// The real program's browser server, `sumcraft1 serve --port 0`, running in a folder as a user
// starts it: no terminal, its first line read for the address and key it prints. It is ended by
// SIGTERM (or stop()) when the object goes; a server still running after 30 seconds is killed.
class ServedProgram {
  public:
    // Starts the server in the folder with the extra arguments and settings, on the processors
    // named (all when none); throws std::runtime_error when it prints no address.
    explicit ServedProgram(const std::filesystem::path& folder,
                           const std::vector<std::string>& arguments = {},
                           const std::vector<std::pair<std::string, std::string>>& settings = {},
                           const std::vector<int>& processors = {});
    ~ServedProgram();
    ServedProgram(const ServedProgram&) = delete;
    ServedProgram& operator=(const ServedProgram&) = delete;

    // The line it printed, the address with its key, and the parts of it.
    const std::string& line() const { return line_; }
    const std::string& address() const { return address_; }
    const std::string& key() const { return key_; }
    int port() const { return port_; }
    // "127.0.0.1:PORT", as the Host header names it; "http://127.0.0.1:PORT", its pages' origin.
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string origin() const { return "http://" + host(); }
    // The Cookie header that carries the key.
    std::string cookie() const;
    pid_t pid() const { return pid_; }

    // A request as the server's own pages send it: its Host, the key's cookie and, for a POST,
    // its Origin and a JSON body; `headers` replace any of them (an empty value leaves one out).
    HttpAnswer send(const std::string& method, const std::string& path,
                    const std::string& body = {},
                    const std::map<std::string, std::string>& headers = {}) const;

    // Sends the signal and waits for the end: the exit status (-1 when a signal ended it) and
    // what it wrote to standard error.
    int stop(int signal = 15);
    const std::string& messages() const { return messages_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string line_;
    std::string address_;
    std::string key_;
    int port_ = 0;
    std::string messages_;
    bool stopped_ = false;
};
