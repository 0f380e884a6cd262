#include "platform/sdk/net/HttpTransfers.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/core/MainThreadQueue.h"

namespace {
constexpr std::size_t kMaxBody = 1 << 20;

// node has no XMLHttpRequest: the headless build under node answers at once instead of never.
// clang-format off
EM_JS(int, riddlebox_has_xhr, (), { return typeof XMLHttpRequest != "undefined" ? 1 : 0; });

// Where the answer came from; another address than the request's means redirects were followed
// (XMLHttpRequest always follows them).
EM_JS(char*, riddlebox_fetch_response_url, (int id), {
    var xhr = Fetch.xhrs[id - 1];
    var url = xhr && xhr.responseURL ? xhr.responseURL : "";
    var size = lengthBytesUTF8(url) + 1;
    var text = _malloc(size);
    stringToUTF8(url, text, size);
    return text;
});

// emscripten_fetch_close leaves a running XMLHttpRequest going, and its end would write into
// the freed fetch: stop it first.
EM_JS(void, riddlebox_fetch_abort, (int id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) {
        xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
        xhr.abort();
    }
});
// clang-format on

std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(
                std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

HttpResponse ReadFileUrl(const std::string& url) {
    HttpResponse response;
    std::string path =
        PercentDecoded(std::string_view(url).substr(std::string_view("file://").size()));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        response.error = "Couldn't open file " + path;
        return response;
    }
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (body.size() > kMaxBody) {
        response.error = "the answer is larger than 1 MiB";
        return response;
    }
    response.transferred = true;
    response.body = std::move(body);
    return response;
}

// Retry-After as delay-seconds or an HTTP date (IMF-fixdate), in seconds from now.
std::optional<double> RetryAfterSeconds(const std::string& value) {
    if (value.empty()) return std::nullopt;
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::strtod(value.c_str(), nullptr);
    std::tm when{};
    const char* end = strptime(value.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &when);
    if (!end || *end) return std::nullopt;
    return std::max(0.0, std::difftime(timegm(&when), std::time(nullptr)));
}

std::optional<std::string> RetryAfterHeader(emscripten_fetch_t* fetch) {
    std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return std::nullopt;
    std::vector<char> text(length + 1);
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** headers = emscripten_fetch_unpack_response_headers(text.data());
    std::optional<std::string> found;
    for (char** h = headers; h && h[0] && h[1]; h += 2) {
        std::string name = h[0];
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "retry-after") {
            std::string value = h[1];
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
                value.pop_back();
            found = value;
        }
    }
    emscripten_fetch_free_unpacked_response_headers(headers);
    return found;
}
}  // namespace

struct HttpTransfers::State {
    std::vector<emscripten_fetch_t*> running;
};

namespace {
struct Pending {
    std::vector<emscripten_fetch_t*>* running;  // the owner's list
    HttpRequest request;
    HttpTransfers::Done done;
    MainThreadQueue::Job token;  // the headless loop waits for it, as for a worker
    bool canceled = false;
};

void Deliver(Pending* pending, HttpResponse response) {
    HttpTransfers::Done done = std::move(pending->done);
    bool canceled = pending->canceled;
    delete pending;
    // A later frame, as from a worker; nothing arrives for an owner that is gone.
    if (!canceled) MainThreadQueue::Post([done, response] { done(response, false); });
}

void Forget(Pending* pending, emscripten_fetch_t* fetch) {
    if (pending->canceled) return;
    std::erase(*pending->running, fetch);
}

void OnFinished(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    Forget(pending, fetch);
    HttpResponse response;
    char* answeredBy = riddlebox_fetch_response_url(static_cast<int>(fetch->id));
    bool redirected = *answeredBy && pending->request.url != answeredBy;
    std::free(answeredBy);
    if (redirected && !pending->request.followRedirects) {
        response.error = "redirected to another address, which is not followed";
    } else if (fetch->numBytes > kMaxBody) {
        response.error = "the answer is larger than 1 MiB";
    } else {
        response.transferred = true;
        response.status = fetch->status;
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (std::optional<std::string> retry = RetryAfterHeader(fetch))
            response.retryAfter = RetryAfterSeconds(*retry);
    }
    emscripten_fetch_close(fetch);
    Deliver(pending, std::move(response));
}

void OnFailed(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    // An HTTP error status is an answer too; status 0 is no answer at all.
    if (fetch->status != 0 && fetch->status != static_cast<unsigned short>(-1) &&
        fetch->readyState == 4) {
        OnFinished(fetch);
        return;
    }
    Forget(pending, fetch);
    HttpResponse response;
    response.error = fetch->status == static_cast<unsigned short>(-1)
                         ? "canceled"
                         : "no answer from " + pending->request.url +
                               " (offline, refused, timed out or not allowed by CORS)";
    if (!pending->canceled) emscripten_fetch_close(fetch);
    Deliver(pending, std::move(response));
}
}  // namespace

HttpTransfers::HttpTransfers() : _state(std::make_unique<State>()) {}

HttpTransfers::~HttpTransfers() {
    std::vector<emscripten_fetch_t*> running;
    running.swap(_state->running);
    for (emscripten_fetch_t* fetch : running) {
        static_cast<Pending*>(fetch->userData)->canceled = true;
        riddlebox_fetch_abort(static_cast<int>(fetch->id));
        emscripten_fetch_close(fetch);  // calls OnFailed, which frees the pending transfer
    }
}

void HttpTransfers::Start(HttpRequest request, Done done) {
    if (request.url.starts_with("file://")) {
        HttpResponse response = ReadFileUrl(request.url);
        MainThreadQueue::Post([done = std::move(done), response] { done(response, false); });
        return;
    }
    if (!riddlebox_has_xhr()) {
        HttpResponse response;
        response.error = "no HTTP in this runtime (node)";
        MainThreadQueue::Post([done = std::move(done), response] { done(response, false); });
        return;
    }
    auto* pending = new Pending{&_state->running, std::move(request), std::move(done), {}, false};
    const HttpRequest& r = pending->request;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "%s", r.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, r.timeout * 1000.0));
    attr.onsuccess = OnFinished;
    attr.onerror = OnFailed;
    attr.userData = pending;
    // "Name: value" lines become the name/value list emscripten_fetch takes.
    std::vector<std::string> parts;
    for (const std::string& line : r.headers) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::size_t start = line.find_first_not_of(' ', colon + 1);
        parts.push_back(line.substr(0, colon));
        parts.push_back(start == std::string::npos ? "" : line.substr(start));
    }
    std::vector<const char*> headers;
    for (const std::string& part : parts) headers.push_back(part.c_str());
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    if (r.method == "POST") {
        attr.requestData = r.body.data();
        attr.requestDataSize = r.body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.url.c_str());
    if (fetch) _state->running.push_back(fetch);
}
