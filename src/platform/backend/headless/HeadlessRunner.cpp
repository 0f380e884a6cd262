#include "platform/backend/headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/assets/Reflection.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/headless/ScriptHooks.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/store/PreferenceStore.h"

namespace {
std::string FormatTime(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", t);
    return buffer;
}

std::string JsonAsText(const nlohmann::json& value) {
    if (value.is_number_float()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value.get<double>());
        return buffer;
    }
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Numbers compare with a small tolerance (fields are floats); everything else as text.
bool ValueMatches(const nlohmann::json& found, const std::string& expected) {
    if (found.is_number()) {
        char* end = nullptr;
        double want = std::strtod(expected.c_str(), &end);
        if (end == expected.c_str() || *end != '\0') return false;
        double have = found.get<double>();
        return std::fabs(have - want) <= 1e-4 * std::max(1.0, std::fabs(want));
    }
    if (found.is_string()) return found.get<std::string>() == expected;
    if (found.is_array() || found.is_object()) {
        nlohmann::json parsed = nlohmann::json::parse(expected, nullptr, false);
        if (parsed.is_discarded()) return false;
        if (parsed.size() != found.size()) return false;
        if (found.is_array()) {
            for (std::size_t i = 0; i < found.size(); ++i)
                if (!ValueMatches(found[i], JsonAsText(parsed[i]))) return false;
            return true;
        }
        return parsed == found;
    }
    return found.dump() == expected;
}

Component* FindComponentOfType(const TypeInfo& info) {
    Component* inactive = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        std::vector<GameObject*> stack;
        for (auto it = scene->roots().rbegin(); it != scene->roots().rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->IsDestroyed()) continue;
            for (auto& c : o->components())
                if (const Component& component = *c;
                    !c->IsDestroyed() && std::type_index(typeid(component)) == info.type) {
                    if (o->activeInHierarchy()) return c.get();
                    if (!inactive) inactive = c.get();
                }
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return inactive;
}

std::string DescribeParams(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string text;
    for (auto& [k, v] : params) text += " " + k + "=" + v;
    return text;
}
}  // namespace

HeadlessRunner::HeadlessRunner(std::vector<ScriptAction> actions, std::string scriptName,
                               std::optional<double> maxSeconds)
    : _actions(std::move(actions)), _scriptName(std::move(scriptName)), _maxSeconds(maxSeconds) {}

bool HeadlessRunner::FeedsInput(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Down:
        case ScriptVerb::Move:
        case ScriptVerb::Up:
        case ScriptVerb::Tap:
        case ScriptVerb::Path:
        case ScriptVerb::Click:
        case ScriptVerb::KeyBack:
        case ScriptVerb::Type:
        case ScriptVerb::Autoplay:
            return true;
        default:
            return false;
    }
}

Vector2 HeadlessRunner::ToScreen(const ScriptPoint& point) const {
    Vector2 p{static_cast<float>(point.x), static_cast<float>(point.y)};
    if (!point.world) return p;
    if (Camera* camera = Camera::main()) return camera->WorldToScreenPoint(Vector3(p));
    std::fprintf(stderr, "%s: no camera to place world coordinates; using them as pixels\n",
                 _scriptName.c_str());
    return p;
}

bool HeadlessRunner::Fail(const ScriptAction& action, const std::string& expected,
                          const std::string& found) {
    std::fprintf(stderr, "%s:%d: at %ss: %s failed: expected %s, found %s\n", _scriptName.c_str(),
                 action.line, FormatTime(Time::realtimeSinceStartup).c_str(),
                 std::string(ToString(action.verb)).c_str(), expected.c_str(), found.c_str());
    _failed = true;
    return false;
}

void HeadlessRunner::PlayAutoplay(double now, bool wrong) {
    double at = std::max(now, _pointer.EndTime());
    ScriptHooks& hooks = ScriptHooks::Get();
    for (const AutoplayStroke& stroke : wrong ? hooks.autoplayWrong() : hooks.autoplay()) {
        std::vector<Vector2> screen;
        for (Vector2 p : stroke.points) screen.push_back(ToScreen(ScriptPoint{p.x, p.y, true}));
        if (screen.empty()) continue;
        at += stroke.pauseBefore;
        if (screen.size() == 1)
            _pointer.Tap(screen.front(), at);
        else
            _pointer.Path(std::move(screen), at, stroke.duration);
        at += std::max(stroke.duration, kFrameSeconds) + kFrameSeconds;
    }
}

bool HeadlessRunner::Perform(const ScriptAction& a, double now) {
    ScriptHooks& hooks = ScriptHooks::Get();
    switch (a.verb) {
        case ScriptVerb::Down:
            InputFeed::PointerDown(ToScreen(a.points.at(0)));
            return true;
        case ScriptVerb::Move:
            InputFeed::PointerMove(ToScreen(a.points.at(0)));
            return true;
        case ScriptVerb::Up:
            InputFeed::PointerUp();
            return true;
        case ScriptVerb::Tap:
            _pointer.Tap(ToScreen(a.points.at(0)), now);
            return true;
        case ScriptVerb::Path: {
            std::vector<Vector2> screen;
            for (const ScriptPoint& p : a.points) screen.push_back(ToScreen(p));
            _pointer.Path(std::move(screen), now, a.duration);
            return true;
        }
        case ScriptVerb::Click: {
            std::optional<Vector2> centre = hooks.uiCentre ? hooks.uiCentre(a.name) : std::nullopt;
            if (!centre) return Fail(a, "an active UI object named '" + a.name + "'", "none");
            _pointer.Tap(*centre, now);
            return true;
        }
        case ScriptVerb::KeyBack:
            InputFeed::BackKey();
            return true;
        case ScriptVerb::Type:
            InputFeed::Text(a.text);
            return true;
        case ScriptVerb::Autoplay:
            if (!(a.name == "wrong" ? hooks.autoplayWrong : hooks.autoplay)) {
                std::fprintf(stderr, "%s:%d: autoplay is not available in this build\n",
                             _scriptName.c_str(), a.line);
                return true;
            }
            PlayAutoplay(now, a.name == "wrong");
            return true;
        case ScriptVerb::Pause:
            Engine::ApplicationPause(true);
            return true;
        case ScriptVerb::Resume:
            Engine::ApplicationPause(false);
            return true;
        case ScriptVerb::Quit:
            Application::Quit();
            return true;
        case ScriptVerb::Screenshot:
            if (!hooks.screenshot) {
                std::fprintf(stderr,
                             "%s:%d: screenshot: rendering is not available in this build\n",
                             _scriptName.c_str(), a.line);
                return true;
            }
            if (!hooks.screenshot(a.name)) return Fail(a, "a screenshot in " + a.name, "an error");
            return true;
        case ScriptVerb::Prefs:
            for (auto& [key, value] : PreferenceStore::Entries())
                std::printf("pref %s=%s\n", key.c_str(), value.c_str());
            std::fflush(stdout);
            return true;
        default:
            return Check(a);
    }
}

bool HeadlessRunner::Check(const ScriptAction& a) {
    switch (a.verb) {
        case ScriptVerb::ExpectPref:
        case ScriptVerb::ExpectPrefAbsent: {
            std::optional<std::string> found;
            for (auto& [key, value] : PreferenceStore::Entries())
                if (key == a.name) found = value;
            if (a.verb == ScriptVerb::ExpectPrefAbsent)
                return !found ? true : Fail(a, a.name + " absent", a.name + "=" + *found);
            if (!found) return Fail(a, a.name + "=" + a.text, a.name + " absent");
            return *found == a.text ? true : Fail(a, a.name + "=" + a.text, a.name + "=" + *found);
        }
        case ScriptVerb::ExpectLog:
            return Debug::HasLine(a.text)
                       ? true
                       : Fail(a, "console line \"" + a.text + "\"",
                              Debug::Lines().empty()
                                  ? "no console lines"
                                  : "last line \"" + Debug::Lines().back() + "\"");
        case ScriptVerb::ExpectEvent: {
            int sameName = 0;
            for (const AnalyticsRecord& r : AnalyticsJournal::Records()) {
                if (r.kind != "event" || r.name != a.name) continue;
                ++sameName;
                std::size_t at = 0;
                for (auto& p : r.params)
                    if (at < a.params.size() && p == a.params[at]) ++at;
                if (at == a.params.size()) return true;
            }
            std::string found = sameName ? std::to_string(sameName) + " '" + a.name +
                                               "' event(s) with other parameters"
                                         : "no such event";
            return Fail(a, "event " + a.name + DescribeParams(a.params), found);
        }
        case ScriptVerb::ExpectActive: {
            GameObject* o = GameObject::FindIncludingInactive(a.name);
            bool active = o && o->activeInHierarchy();
            if (active == a.flag) return true;
            return Fail(a, a.name + (a.flag ? " active" : " inactive"),
                        !o ? "no object with that name" : (active ? "active" : "inactive"));
        }
        case ScriptVerb::ExpectField: {
            auto dot = a.name.find('.');
            std::string typeName = a.name.substr(0, dot), field = a.name.substr(dot + 1);
            const TypeInfo* info = ComponentRegistry::Find(typeName);
            if (!info) return Fail(a, "a component type " + typeName, "no such type");
            Component* c = FindComponentOfType(*info);
            if (!c) return Fail(a, "a " + typeName + " in the loaded scenes", "none");
            nlohmann::json value = ComponentRegistry::ReadField(*c, field);
            if (value.is_null() && field != "enabled" && !info->FindField(field))
                return Fail(a, typeName + "." + field, "no such field");
            if (ValueMatches(value, a.text)) return true;
            return Fail(a, a.name + " " + a.text, JsonAsText(value));
        }
        case ScriptVerb::ExpectSound:
            return CheckSound(a);
        default:
            return true;
    }
}

bool HeadlessRunner::CheckSound(const ScriptAction& a) {
    RecordingAudioDevice* device = AudioDevice::Recording();
    if (!device) return Fail(a, "the recording sound device", "none installed");
    std::vector<AudioEvent> plays = device->PlaysOf(a.name);
    std::string want = a.name + (a.text.empty() ? "" : " at volume " + a.text);
    double volume = a.text.empty() ? 0 : std::strtod(a.text.c_str(), nullptr);
    for (const AudioEvent& play : plays)
        if (a.text.empty() || std::fabs(play.volume - volume) <= 0.01) return true;
    if (plays.empty()) return Fail(a, want + " played", "never played");
    return Fail(a, want + " played", "played at volume " + JsonAsText(plays.back().volume));
}

void HeadlessRunner::AutoplayNewLevel(double now) {
    ScriptHooks& hooks = ScriptHooks::Get();
    if (!hooks.currentLevelKey || !hooks.autoplay || _pointer.Busy()) return;
    std::uint64_t key = hooks.currentLevelKey();
    if (key == 0 || key == _autoplayedLevel) return;
    _autoplayedLevel = key;
    PlayAutoplay(now, false);
}

bool HeadlessRunner::Finished(double now) const {
    if (Application::QuitRequested()) return true;
    if (_maxSeconds) return now + 1e-9 >= *_maxSeconds;
    return _next >= _actions.size() && !_pointer.Busy();
}

int HeadlessRunner::Run() {
    std::vector<const ScriptAction*> checks;
    while (true) {
        MainThreadQueue::WaitForOutstandingJobs();
        double now = Time::realtimeSinceStartup + kFrameSeconds;
        checks.clear();
        while (_next < _actions.size() && _actions[_next].time <= now + 1e-9) {
            const ScriptAction& a = _actions[_next++];
            if (FeedsInput(a.verb))
                Perform(a, now);
            else
                checks.push_back(&a);
        }
        if (LaunchInfo::autoplay) AutoplayNewLevel(now);
        _pointer.Feed(now);
        Engine::Frame(kFrameSeconds);
        InputFeed::EndFrame();
        for (const ScriptAction* a : checks) Perform(*a, now);
        if (_failed || Finished(Time::realtimeSinceStartup)) break;
    }
    Engine::ApplicationQuit();
    return _failed ? 1 : 0;
}
