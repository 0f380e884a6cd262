#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 at a free port, for the life of a test. Handlers run on the
// server's threads; `Hold` makes a handler wait until the server goes (a server that never
// answers), without keeping the test waiting at the end.
class LoopbackServer final {
public:
    LoopbackServer() { _port = _server.bind_to_any_port("127.0.0.1"); }
    ~LoopbackServer() {
        Release();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return _server; }
    // Call once the handlers are set.
    // Returns once the server accepts: stop() before that would be lost and leave the
    // listening thread blocked for ever.
    void Start() {
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void Hold() {
        std::unique_lock lock(_mutex);
        _release.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
    }
    // Held handlers go on and answer.
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _release.notify_all();
    }
    int hits() const { return _hits; }
    void Hit() { ++_hits; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _release;
    bool _released = false;
    std::atomic<int> _hits{0};
};
