#include "platform/sdk/net/HttpTransfers.h"

#include "platform/sdk/net/BackgroundJobs.h"

struct HttpTransfers::State {
    BackgroundJobs jobs;
};

HttpTransfers::HttpTransfers() : _state(std::make_unique<State>()) {}

HttpTransfers::~HttpTransfers() = default;

void HttpTransfers::Start(HttpRequest request, Done done) {
    _state->jobs.Start([request = std::move(request),
                        done = std::move(done)](const std::atomic<bool>& cancel) mutable {
        HttpResponse response = HttpClient::Perform(request, &cancel);
        bool canceled = cancel;
        return std::function<void()>([response = std::move(response), canceled,
                                      done = std::move(done)] { done(response, canceled); });
    });
}
