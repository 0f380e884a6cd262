#include "platform/sdk/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/sdk/net/detail/CurlLibrary.h"

namespace {
constexpr std::size_t kMaxBody = 1 << 20;

struct Transfer {
    std::string body;
    bool tooLarge = false;
    std::optional<std::string> retryAfter;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (t.body.size() + bytes > kMaxBody) {
        t.tooLarge = true;
        return 0;  // aborts the transfer
    }
    t.body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    constexpr std::string_view name = "retry-after:";
    if (line.size() > name.size() &&
        std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        std::string_view value = line.substr(name.size());
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
            value.remove_prefix(1);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.remove_suffix(1);
        t.retryAfter = std::string(value);
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

long Millis(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}
}  // namespace

std::optional<double> HttpClient::ParseRetryAfter(const std::string& value) {
    if (value.empty()) return std::nullopt;
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::strtod(value.c_str(), nullptr);
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return std::nullopt;
    time_t when = curl->getdate(value.c_str(), nullptr);
    if (when < 0) return std::nullopt;
    return std::max(0.0, std::difftime(when, std::time(nullptr)));
}

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    const CurlLibrary* lib = CurlLibrary::Get(&response.error);
    if (!lib) return response;
    CURL* curl = lib->easy_init();
    if (!curl) {
        response.error = "curl_easy_init failed";
        return response;
    }
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = lib->slist_append(headers, h.c_str());

    lib->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(request.connectTimeout));
    lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(request.timeout));
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    lib->easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    lib->easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    lib->easy_setopt(curl, CURLOPT_USERAGENT, "Riddlebox");
    if (headers) lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (cancel) {
        lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        lib->easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
        lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    if (request.method == "POST") {
        lib->easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }

    CURLcode code = lib->easy_perform(curl);
    if (transfer.tooLarge) {
        response.error = "the answer is larger than 1 MiB";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : lib->easy_strerror(code);
    } else {
        response.transferred = true;
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer.body);
        if (transfer.retryAfter) response.retryAfter = ParseRetryAfter(*transfer.retryAfter);
    }
    lib->slist_free_all(headers);
    lib->easy_cleanup(curl);
    return response;
}
