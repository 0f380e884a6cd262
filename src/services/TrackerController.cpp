/*
 * Turns a record into one analytics call through working lists kept as members: BeginRecord
 * empties them, Collect fills them property by property, SendCollected sends them. Names and
 * values stay parallel, and index 0 supplies the event's name. Because the lists are shared, a
 * visit must not start another record.
 */
#include "services/TrackerController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/analytics/AnalyticsService.h"

namespace Analytics {

RIDDLEBOX_COMPONENT(TrackerController);

void TrackerController::Reflect(TypeBuilder<TrackerController>& t) {
    t.Field("firebaseIsReady", &TrackerController::firebaseIsReady);
}

TrackerController* TrackerController::Instance() {
    if (TrackerController* cached = _instance.Get()) return cached;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (auto* found = root->GetComponentInChildren<TrackerController>()) {
                // The hit is cached, so the scenes are searched again only once the reference
                // yields null.
                _instance = found;
                return found;
            }
    return nullptr;
}

void TrackerController::Awake() {
    // A second dispatcher destroys its object and returns before it can replace the cached one.
    if (_instance.IsValid() && _instance.Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    _instance = this;
    parameterName.reserve(8);
    parameterValue.reserve(8);
    Services::Analytics().SetUserId(Services::Device().DeviceUniqueIdentifier());
    GameObject::DontDestroyOnLoad(gameObject());
}

void TrackerController::BeginRecord() {
    parameterName.clear();
    parameterValue.clear();
    propertyInfo.clear();
}

void TrackerController::Collect(std::string_view name, std::optional<std::string> text) {
    propertyInfo.emplace_back(name);
    stringCache = text;
    // A skipped text enters neither list, which keeps both at matching indexes.
    if (!text || *text == _null) return;
    parameterName.emplace_back(name);
    parameterValue.push_back(std::move(*text));
}

void TrackerController::SendCollected() {
    // This also keeps the size() - 1 below from wrapping around on empty lists.
    if (parameterValue.empty()) return;
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(parameterName.size() - 1);
    for (std::size_t i = 1; i < parameterName.size(); ++i)
        parameters.emplace_back(parameterName[i], parameterValue[i]);
    Services::Analytics().LogEvent(parameterValue.front(), parameters);
}

void TrackerController::SetUserProperties(USER_PROPERTIES eventType) {
    if (!firebaseIsReady) return;
    BeginRecord();
    std::vector<std::string> texts;
    eventType.ForEachProperty([&](std::string_view name, std::optional<std::string> text) {
        propertyInfo.emplace_back(name);
        stringCache = text;
        texts.push_back(text.value_or(std::string()));
    });
    // Needs two visited properties: the kind's name, then the value, empty when absent.
    Services::Analytics().SetUserProperty(texts.at(0), texts.at(1));
}

void TrackerController::LogEventML(const std::string& eventName) {
    Services::Analytics().LogEvent(eventName);
}

}  // namespace Analytics
