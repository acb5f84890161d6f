#include "web/request_rules.h"

#include <algorithm>

#include "base/text.h"
#include "web/access_key.h"

namespace sumcraft {

namespace {

Verdict refused(int status, std::string message) {
    Verdict verdict;
    verdict.admission = Admission::Refuse;
    verdict.status = status;
    verdict.message = std::move(message);
    return verdict;
}

std::optional<RouteKind> routeOf(const ServerIdentity& server, std::string_view path) {
    for (const Route& route : kRoutes) {
        if (route.path == path)
            return route.kind;
    }
    if (server.isPage && server.isPage(path))
        return RouteKind::Page;
    return std::nullopt;
}

// The media type of a Content-Type header, without its parameters.
std::string_view mediaType(std::string_view contentType) {
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (type.ends_with(' '))
        type.remove_suffix(1);
    return type;
}

}  // namespace

Verdict admit(const ServerIdentity& server, const RequestFacts& request) {
    // A page of another site that a name of its own leads here (DNS rebinding) sends its own
    // name as the Host: it is refused before anything else is looked at.
    const bool ours = std::any_of(
        server.hostNames.begin(), server.hostNames.end(),
        [&](const std::string& name) { return equalsIgnoringCase(name, request.host); });
    if (!ours)
        return refused(403, "This server answers only at " + server.origin + "/");
    if (request.keyInQuery && request.method == "GET") {
        if (!sameKey(*request.keyInQuery, server.key))
            return refused(403, "That is not this server's key: open the address it printed");
        Verdict exchange;
        exchange.admission = Admission::ExchangeKey;
        exchange.status = 303;
        return exchange;
    }
    if (!sameKey(cookieNamed(request.cookieHeader, server.cookieName), server.key))
        return refused(403,
                       "Open the address the server printed when it started: it holds the "
                       "key");
    const std::optional<RouteKind> kind = routeOf(server, request.path);
    if (!kind)
        return refused(404, "There is no such page");
    const bool change = *kind == RouteKind::Change;
    const bool reading = request.method == "GET" || request.method == "HEAD";
    if (change ? request.method != "POST" : !reading) {
        Verdict verdict =
            refused(405, change ? "This is sent with POST" : "This is asked with GET");
        verdict.allow = change ? "POST" : "GET, HEAD";
        return verdict;
    }
    // The page that sends a change was served under the name this request comes to (the
    // loopback answers as 127.0.0.1 and as localhost).
    if (change && !equalsIgnoringCase(request.origin, "http://" + std::string(request.host)))
        return refused(403, "A change must come from this server's own pages");
    if (change && !equalsIgnoringCase(mediaType(request.contentType), "application/json"))
        return refused(415, "This is sent as JSON");
    Verdict verdict;
    verdict.kind = *kind;
    return verdict;
}

}  // namespace sumcraft
