#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

// The `{}` keep designated initialisers free of -Wmissing-field-initializers.
struct HttpRequest {
    std::string url;             // http://, https:// or file://
    std::string method = "GET";  // GET or POST
    std::string body{};
    std::vector<std::string> headers{};  // "Content-Type: application/json"
    double connectTimeout = 5;           // seconds
    double timeout = 10;                 // seconds, the whole transfer
    bool followRedirects = true;         // false: a 3xx is the answer (its status), not followed
};

struct HttpResponse {
    bool transferred = false;  // false: no answer at all (see error)
    std::string error;         // why not, in curl's words
    long status = 0;           // HTTP status; 0 for file://
    std::string body;
    std::optional<double> retryAfter;  // seconds, from a Retry-After header

    // Transferred, and for HTTP a 2xx status.
    bool Ok() const { return transferred && (status == 0 || (status >= 200 && status < 300)); }
};

// Blocking transfers on libcurl, for worker threads. Answers larger than 1 MiB are refused.
// libcurl is loaded on the first transfer (CurlLibrary); if it cannot be, every transfer fails
// with the reason as its error.
class HttpClient final {
public:
    HttpClient() = delete;
    // `cancel`, when given and set meanwhile, ends the transfer early (at shutdown).
    static HttpResponse Perform(const HttpRequest& request,
                                const std::atomic<bool>* cancel = nullptr);
    // A Retry-After value in seconds from now: delay-seconds (may be huge) or an HTTP date
    // (never below 0). Nothing for a value that is neither.
    static std::optional<double> ParseRetryAfter(const std::string& value);
};
