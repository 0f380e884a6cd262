#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Guarded.h"
#include "platform/core/Object.h"

// One notification of the ad service. Each handler is bound to the component that subscribed:
// once that component is destroyed its handlers are skipped and dropped, so a service that
// outlives a scene never calls into a dead object. Emitting from inside a handler, or
// subscribing from one, is safe (a snapshot is iterated). Main thread only.
template <typename... Args>
class AdSignal final {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const Object& owner, Handler handler) {
        _handlers.push_back({owner.GetInstanceId(), std::move(handler)});
    }
    void Unsubscribe(const Object& owner) {
        std::erase_if(_handlers, [&](const Entry& e) { return e.owner == owner.GetInstanceId(); });
    }
    void Emit(Args... args) {
        std::erase_if(_handlers, [](const Entry& e) { return !Object::Resolve(e.owner); });
        auto snapshot = _handlers;
        for (auto& entry : snapshot)
            if (Object* owner = Object::Resolve(entry.owner))
                Guarded::Call(owner, "an ad notification", [&] { entry.handler(args...); });
    }
    std::size_t HandlerCount() const { return _handlers.size(); }

private:
    struct Entry {
        ObjectId owner;
        Handler handler;
    };
    std::vector<Entry> _handlers;
};
