/*
 * Forwards to the dispatcher looked up at each call, handing over the record by move and the enum
 * event as its name.
 */
#include "services/Tracker.h"

namespace Analytics {

void Tracker::SetUserProperties(USER_PROPERTIES eventType) {
    if (TrackerController* dispatcher = TrackerController::Instance())
        dispatcher->SetUserProperties(std::move(eventType));
}

void Tracker::LogEventML(ML_EVENT_TYPE eventName) {
    if (TrackerController* dispatcher = TrackerController::Instance())
        dispatcher->LogEventML(std::string(EnumName(eventName)));
}

}  // namespace Analytics
