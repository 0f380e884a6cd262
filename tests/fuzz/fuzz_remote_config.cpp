// The remote configuration answer: the first line is the HTTP status, the second the
// Retry-After header value, the rest the body. Whatever comes, the answer is a clean failure or
// a set of finite numbers, and a throttle is never longer than a day.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/sdk/net/HttpClient.h"
#include "platform/sdk/remote/CurlRemoteConfig.h"

namespace {
std::string_view NextLine(std::string_view& text) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = QuietForFuzzing();
    (void)ready;
    std::string_view text = AsText(data, size);
    std::string statusText(NextLine(text));
    std::string retryAfter(NextLine(text));
    long status = std::strtol(statusText.c_str(), nullptr, 10);
    CurlRemoteConfig::Answer a = CurlRemoteConfig::Interpret(
        true, "", status, std::string(text), HttpClient::ParseRetryAfter(retryAfter));
    if (a.throttleSeconds &&
        !(*a.throttleSeconds >= 0 && *a.throttleSeconds <= CurlRemoteConfig::kMaxThrottleSeconds))
        std::abort();
    for (const auto& [key, value] : a.values)
        if (!std::isfinite(value)) std::abort();
    if (a.outcome != FetchOutcome::Completed && a.problem.empty()) std::abort();
    ForgetLines();
    return 0;
}
