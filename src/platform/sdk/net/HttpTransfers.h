#pragma once
#include <functional>
#include <memory>

#include "platform/sdk/net/HttpClient.h"

// HTTP transfers whose answers come back on the main thread, on a frame after the request. On a
// desktop each is a blocking HttpClient::Perform on a worker (BackgroundJobs); in a browser an
// emscripten_fetch (no redirect followed, the request's timeout bounding the wait, 1 MiB at most).
// The destructor cancels what is running, and answers that come later are dropped. Start and
// destroy on the main thread.
class HttpTransfers final {
public:
    // `canceled`: the transfer was cut short by shutting down.
    using Done = std::function<void(const HttpResponse& response, bool canceled)>;

    HttpTransfers();
    ~HttpTransfers();
    HttpTransfers(const HttpTransfers&) = delete;
    HttpTransfers& operator=(const HttpTransfers&) = delete;

    void Start(HttpRequest request, Done done);

private:
    struct State;
    std::unique_ptr<State> _state;
};
