#include "web/web_server.h"

#include <httplib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "web/access_key.h"
#include "web/formats_api.h"
#include "web/history_api.h"
#include "web/json_fields.h"
#include "web/pages.h"
#include "web/print_api.h"
#include "web/reply.h"
#include "web/request_rules.h"

namespace sumcraft {

namespace {

// The pages each path of the address bar opens.
struct PageFile {
    std::string_view path;
    std::string_view file;
};
constexpr std::array<PageFile, 3> kPageFiles{{
    {"/", "/formats.html"},
    {"/format", "/format.html"},
    {"/history", "/history.html"},
}};

const EmbeddedPage* pageAt(std::string_view path) {
    for (const PageFile& page : kPageFiles) {
        if (page.path == path)
            path = page.file;
    }
    for (const EmbeddedPage& page : embeddedPages()) {
        if (page.path == path)
            return &page;
    }
    return nullptr;
}

// The headers every answer carries.
httplib::Headers guardingHeaders() {
    return {
        {"Cache-Control", "no-store"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"X-Frame-Options", "DENY"},
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Cross-Origin-Resource-Policy", "same-origin"},
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob:; "
         "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'"},
    };
}

// A header that the request holds exactly once; empty otherwise, so that a second Host or
// Origin cannot slip past the check of the first.
std::string singleHeader(const httplib::Request& request, const char* name) {
    return request.get_header_value_count(name) == 1 ? request.get_header_value(name)
                                                     : std::string();
}

// A downloaded file's journal failure travels beside the file, in a header of its own.
constexpr const char* kJournalFailureHeader = "X-Journal-Failure";

// Words fit for a header's value: what is not printable ASCII (a reason from the system in
// another language, a control) becomes "?".
std::string asHeaderValue(std::string_view words) {
    std::string value(words);
    for (char& c : value) {
        if (c < 0x20 || c > 0x7e)
            c = '?';
    }
    return value;
}

void send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
    if (!reply.fileName.empty())
        response.set_header("Content-Disposition",
                            "attachment; filename=\"" + reply.fileName + "\"");
    if (!reply.journalFailure.empty())
        response.set_header(kJournalFailureHeader, asHeaderValue(reply.journalFailure));
}

void refuse(httplib::Response& response, int status, std::string_view message) {
    response.status = status;
    response.set_content(std::string(message) + "\n", "text/plain; charset=utf-8");
}

// The library's server, with the listening socket at hand: the library listens with a backlog of
// 5 connections, and when more browsers connect at once the system drops the rest until their
// retry a second later; the backlog is widened once bound.
class ListeningServer final : public httplib::Server {
  public:
    void widenBacklog() const { ::listen(svr_sock_, kConnectionBacklog); }

  private:
    static constexpr int kConnectionBacklog = 512;
};

}  // namespace

struct WebServer::State {
    explicit State(ServerSetup given) : setup(std::move(given)) {}

    ServerSetup setup;
    ListeningServer server;
    ServerIdentity identity;

    void route();
    httplib::Server::HandlerResponse check(const httplib::Request& request,
                                           httplib::Response& response) const;
    void answerJson(const httplib::Request& request, httplib::Response& response,
                    Reply (*answer)(const Json&)) const;
    void answerRun(const httplib::Request& request, httplib::Response& response,
                   Reply (*answer)(const Json&, const PrintSetup&)) const;
};

httplib::Server::HandlerResponse WebServer::State::check(const httplib::Request& request,
                                                         httplib::Response& response) const {
    const std::string host = singleHeader(request, "Host");
    const std::string origin = singleHeader(request, "Origin");
    const std::string cookie = request.get_header_value("Cookie");
    const std::string contentType = singleHeader(request, "Content-Type");
    std::optional<std::string> key;
    if (request.has_param("key"))
        key = request.get_param_value("key");
    RequestFacts facts{request.method, request.path, host, origin, cookie, contentType, {}};
    if (key)
        facts.keyInQuery = *key;
    const Verdict verdict = admit(identity, facts);
    switch (verdict.admission) {
        case Admission::Serve:
            return httplib::Server::HandlerResponse::Unhandled;
        case Admission::ExchangeKey:
            // The key leaves the address bar, so that it is not kept where a page is shown or
            // bookmarked; the cookie carries it from now on.
            response.status = 303;
            response.set_header("Set-Cookie", keyCookie(identity.cookieName, identity.key));
            response.set_header("Location", request.path);
            return httplib::Server::HandlerResponse::Handled;
        case Admission::Refuse:
            if (!verdict.allow.empty())
                response.set_header("Allow", verdict.allow);
            refuse(response, verdict.status, verdict.message);
            return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Handled;
}

void WebServer::State::answerJson(const httplib::Request& request, httplib::Response& response,
                                  Reply (*answer)(const Json&)) const {
    const JsonBody body = parseJsonBody(request.body);
    send(response, body.error.empty() ? answer(body.value) : errorReply(400, body.error));
}

void WebServer::State::answerRun(const httplib::Request& request, httplib::Response& response,
                                 Reply (*answer)(const Json&, const PrintSetup&)) const {
    const JsonBody body = parseJsonBody(request.body);
    const PrintSetup print{setup.settings, setup.paper};
    send(response, body.error.empty() ? answer(body.value, print) : errorReply(400, body.error));
}

void WebServer::State::route() {
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            return check(request, response);
        });
    const auto page = [](const httplib::Request& request, httplib::Response& response) {
        const EmbeddedPage* found = pageAt(request.path);
        if (!found) {
            refuse(response, 404, "There is no such page");
            return;
        }
        response.set_content(std::string(found->body), std::string(found->contentType));
    };
    server.Get(".*", [page](const httplib::Request& request, httplib::Response& response) {
        const std::string& path = request.path;
        if (path == "/api/formats")
            send(response, listFormats());
        else if (path == "/api/format")
            send(response, openFormat(request.get_param_value("slot")));
        else if (path == "/api/headers")
            send(response, listHeaders());
        else if (path == "/api/history")
            send(response, listRuns());
        else
            page(request, response);
    });
    server.Post("/api/check", [this](const auto& request, auto& response) {
        answerJson(request, response, &checkEntries);
    });
    server.Post("/api/save", [this](const auto& request, auto& response) {
        answerJson(request, response, &saveFormat);
    });
    server.Post("/api/rename", [this](const auto& request, auto& response) {
        answerJson(request, response, &renameFormat);
    });
    server.Post("/api/delete", [this](const auto& request, auto& response) {
        answerJson(request, response, &deleteFormat);
    });
    server.Post("/api/preview", [this](const auto& request, auto& response) {
        answerRun(request, response, &previewRun);
    });
    server.Post("/api/download", [this](const auto& request, auto& response) {
        answerRun(request, response, &downloadRun);
    });
    server.Post("/api/rebuild", [this](const auto& request, auto& response) {
        answerRun(request, response, &rebuildRun);
    });
    server.Post("/api/print", [this](const auto& request, auto& response) {
        answerRun(request, response, &printRun);
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, const std::exception_ptr&) {
            refuse(response, 500, "The server failed to answer");
        });
}

WebServer::WebServer(ServerSetup setup) : state_(std::make_unique<State>(std::move(setup))) {
    httplib::Server& server = state_->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    server.set_default_headers(guardingHeaders());
    // The address may be taken again at once after an end (SO_REUSEADDR), but never shared with
    // another program while this one listens: the library's default would share it
    // (SO_REUSEPORT), which would hand a program of another user half of the requests.
    server.set_socket_options([](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_payload_max_length(kMostRequestBody);
    server.set_read_timeout(kRequestSeconds, 0);
    server.set_write_timeout(kRequestSeconds, 0);
    // Every connection answers one request: a browser's idle connection never holds one of the
    // threads that answer, whatever many browsers keep open.
    server.set_keep_alive_max_count(1);
    state_->route();
}

WebServer::~WebServer() = default;

bool WebServer::bind(std::string& failure) {
    ListenAddress& address = state_->setup.address;
    ListeningServer& server = state_->server;
    server.set_address_family(address.ipv6 ? AF_INET6 : AF_INET);
    errno = 0;
    if (address.port == 0) {
        const int port = server.bind_to_any_port(address.host);
        if (port < 0) {
            failure = "cannot listen on " + address.host + ": " + std::strerror(errno);
            return false;
        }
        address.port = port;
    } else if (!server.bind_to_port(address.host, address.port)) {
        const int why = errno;
        failure = "cannot listen on " + address.authority() + ": " +
                  (why == 0 ? std::string("the address is taken or not this machine's")
                            : std::string(std::strerror(why)));
        return false;
    }
    state_->server.widenBacklog();
    ServerIdentity& identity = state_->identity;
    identity.hostNames = address.hostNames();
    identity.origin = address.origin();
    identity.key = state_->setup.key;
    identity.cookieName = keyCookieName(address.port);
    identity.isPage = [](std::string_view path) { return pageAt(path) != nullptr; };
    return true;
}

const ListenAddress& WebServer::address() const {
    return state_->setup.address;
}

void WebServer::run() {
    state_->server.listen_after_bind();
}

void WebServer::stop() {
    state_->server.stop();
}

}  // namespace sumcraft
