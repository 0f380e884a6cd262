#include "platform/sdk/net/RedactUrl.h"

std::string RedactUrl(std::string_view url) {
    std::string out;
    std::size_t authority = url.find("://");
    std::size_t at = 0;
    if (authority != std::string_view::npos) {
        authority += 3;
        out.append(url.substr(0, authority));
        std::size_t end = url.find_first_of("/?#", authority);
        std::string_view host = url.substr(
            authority, end == std::string_view::npos ? std::string_view::npos : end - authority);
        if (std::size_t user = host.rfind('@'); user != std::string_view::npos) {
            out += "***@";
            host.remove_prefix(user + 1);
        }
        out.append(host);
        at = end == std::string_view::npos ? url.size() : end;
    }
    std::size_t query = url.find('?', at);
    std::size_t fragment = url.find('#', at);
    if (query == std::string_view::npos ||
        (fragment != std::string_view::npos && fragment < query)) {
        out.append(url.substr(at));
        return out;
    }
    out.append(url.substr(at, query + 1 - at));
    std::size_t stop = fragment == std::string_view::npos ? url.size() : fragment;
    std::string_view params = url.substr(query + 1, stop - query - 1);
    bool first = true;
    while (true) {
        std::size_t amp = params.find('&');
        std::string_view param = params.substr(0, amp);
        if (!first) out += '&';
        first = false;
        std::size_t eq = param.find('=');
        out.append(param.substr(0, eq));
        if (eq != std::string_view::npos) out += "=***";
        if (amp == std::string_view::npos) break;
        params.remove_prefix(amp + 1);
    }
    out.append(url.substr(stop));
    return out;
}
