#pragma once
#include <string>

#include "services/ML_EVENT_TYPE.h"
#include "services/TrackerController.h"
#include "services/USER_PROPERTIES.h"

namespace Analytics {

// The static front of the analytics dispatcher. A record sent while no dispatcher exists is
// dropped.
class Tracker final {
public:
    Tracker() = delete;

    template <EventRecord R>
    static void LogEvent(R eventType) {
        if (TrackerController* dispatcher = TrackerController::Instance())
            dispatcher->LogEvent(std::move(eventType));
    }
    static void SetUserProperties(USER_PROPERTIES eventType);
    static void LogEventML(ML_EVENT_TYPE eventName);
};

}  // namespace Analytics
