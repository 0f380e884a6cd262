#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/USER_PROPERTIES.h"

namespace Analytics {

// Any record whose properties can be listed in declaration order as (name, text) pairs.
template <typename R>
concept EventRecord = requires(const R& record) {
    record.ForEachProperty([](std::string_view, std::optional<std::string>) {});
};

// The persistent analytics dispatcher: turns records into events and user properties. Nothing
// is sent until the remote configuration raises `firebaseIsReady`; what comes before is lost.
class TrackerController final : public Component {
public:
    // Working lists of the current record, made once and reused by every call.
    std::vector<std::string> parameterName;
    std::vector<std::string> parameterValue;
    // The last record's property names and the last value read.
    std::vector<std::string> propertyInfo;
    std::optional<std::string> stringCache;
    bool firebaseIsReady = false;

    static void Reflect(TypeBuilder<TrackerController>& t);

    // The live dispatcher; when none is cached, the first one in the loaded scenes (or nullptr).
    static TrackerController* Instance();

    void Awake() override;

    // The event is named by the record's first property; every later property whose text is not
    // "NONE" becomes a text parameter, in declaration order.
    template <EventRecord R>
    void LogEvent(R eventType) {
        if (!firebaseIsReady) return;
        BeginRecord();
        eventType.ForEachProperty([this](std::string_view name, std::optional<std::string> text) {
            Collect(name, std::move(text));
        });
        SendCollected();
    }
    void SetUserProperties(USER_PROPERTIES eventType);
    // Sent whether or not analytics is ready.
    void LogEventML(const std::string& eventName);

private:
    void BeginRecord();
    void Collect(std::string_view name, std::optional<std::string> text);
    void SendCollected();

    static inline Ref<TrackerController> _instance;
    const std::string _null = "NONE";
};

}  // namespace Analytics
