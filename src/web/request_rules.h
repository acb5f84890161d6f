#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// Who the browser's server answers, before any request reaches its pages: the checks of every
// request (the Host of the listening address, against DNS rebinding; the key, exchanged once for
// a cookie; every change a POST of JSON from the server's own pages), as a pure function of the
// request's facts, so that each rule is tested on its own.

// What a path of the server does.
enum class RouteKind {
    Page,    // a page, a style sheet or a script, asked with GET
    Read,    // an answer of the formats, headers or runs, asked with GET
    Change,  // anything that sends data (a change, a count, a preview, a download), with POST
};

struct Route {
    std::string_view path;
    RouteKind kind;
};

// The server's answers by path; the pages (web/pages.h) come on top of them.
inline constexpr std::array<Route, 15> kRoutes{{
    {"/", RouteKind::Page},
    {"/format", RouteKind::Page},
    {"/history", RouteKind::Page},
    {"/api/formats", RouteKind::Read},
    {"/api/format", RouteKind::Read},
    {"/api/headers", RouteKind::Read},
    {"/api/history", RouteKind::Read},
    {"/api/check", RouteKind::Change},
    {"/api/save", RouteKind::Change},
    {"/api/rename", RouteKind::Change},
    {"/api/delete", RouteKind::Change},
    {"/api/preview", RouteKind::Change},
    {"/api/download", RouteKind::Change},
    {"/api/print", RouteKind::Change},
    {"/api/rebuild", RouteKind::Change},
}};

// What the checks know of the server.
struct ServerIdentity {
    std::vector<std::string> hostNames;  // the Host headers that name it ("127.0.0.1:8151")
    std::string origin;                  // its pages' origin: "http://127.0.0.1:8151"
    std::string key;
    std::string cookieName;
    std::function<bool(std::string_view path)> isPage;  // a page file served at the path
};

// What the checks look at in a request: its method, path and headers (empty when absent).
struct RequestFacts {
    std::string_view method;
    std::string_view path;
    std::string_view host;
    std::string_view origin;
    std::string_view cookieHeader;
    std::string_view contentType;
    std::optional<std::string_view> keyInQuery;  // the address's ?key=
};

// What becomes of a request.
enum class Admission {
    Serve,        // it goes to its route
    ExchangeKey,  // the right key in the address: a cookie for it, and the address without it
    Refuse,       // status and message
};

struct Verdict {
    Admission admission = Admission::Serve;
    int status = 200;
    std::string message;
    std::string allow;  // for 405: the method the path takes
    RouteKind kind = RouteKind::Page;
};

// The checks in their order: the Host (403), the key (403: in the address, the right one is
// exchanged for the cookie; without the cookie nothing is served), the path (404), the method
// (405), and for a change its Origin (403) and its JSON (415).
Verdict admit(const ServerIdentity& server, const RequestFacts& request);

}  // namespace sumcraft
