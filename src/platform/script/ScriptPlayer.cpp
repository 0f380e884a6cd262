/*
 * Plays a parsed script against the running game, one frame at a time. BeforeFrame takes the due
 * actions in order, performs those that feed input and sets the others aside in _checks;
 * AfterFrame performs these once the frame has run, so they see its result. Gestures that last
 * longer are queued in _pointer, which BeforeFrame feeds. A failure is printed and remembered in
 * _failed while the run goes on. Finished tells when to stop, and ReportUnrun then makes lines
 * that were never reached count as a failure.
 */
#include "platform/script/ScriptPlayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/script/ScriptExpectations.h"
#include "platform/script/ScriptHooks.h"
#include "platform/script/ScriptTargets.h"
#include "platform/store/PreferenceStore.h"

namespace {
std::string FormatTime(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", t);
    return buffer;
}

}  // namespace

// The actions must be sorted by time. _checks points into this vector, so it must not change
// during a run.
ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, std::string scriptName,
                           std::optional<double> maxSeconds, double frameSeconds)
    : _actions(std::move(actions)),
      _scriptName(std::move(scriptName)),
      _maxSeconds(maxSeconds),
      _frameSeconds(frameSeconds) {}

void ScriptPlayer::BeforeFrame(double now) {
    _checks.clear();
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and
    // without it "at 1" would wait one more frame. A long frame may take several actions at once.
    while (_next < _actions.size() && _actions[_next].time <= now + 1e-9) {
        const ScriptAction& a = _actions[_next++];
        if (FeedsInput(a.verb))
            Perform(a, now);
        else
            _checks.push_back(&a);
    }
    if (LaunchInfo::autoplay) AutoplayNewLevel(now);
    // Comes last so that gestures queued above with the start time now are already known when the
    // pointer is fed for this frame.
    _pointer.Feed(now);
}

void ScriptPlayer::AfterFrame(double now) {
    for (const ScriptAction* a : _checks) Perform(*a, now);
    _checks.clear();
}

// A verb not listed here runs after the frame, and one without a case in Perform is handed to
// ScriptExpectations. A new input verb therefore needs an entry in both switches.
bool ScriptPlayer::FeedsInput(ScriptVerb verb) {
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

// Uses the camera as it stands at the call. Paths are converted when they are queued, so later
// camera movement does not shift them.
Vector2 ScriptPlayer::ToScreen(const ScriptPoint& point) const {
    Vector2 p{static_cast<float>(point.x), static_cast<float>(point.y)};
    if (!point.world) return p;
    if (Camera* camera = Camera::main()) return camera->WorldToScreenPoint(Vector3(p));
    std::fprintf(stderr, "%s: no camera to place world coordinates; using them as pixels\n",
                 _scriptName.c_str());
    return p;
}

// Returns false in every case so that Perform can end with it. The time printed is that of the
// failure, which may be later than the one the script line asks for.
bool ScriptPlayer::Fail(const ScriptAction& action, const std::string& expected,
                        const std::string& found) {
    std::fprintf(stderr, "%s:%d: at %ss: %s failed: expected %s, found %s\n", _scriptName.c_str(),
                 action.line, FormatTime(Time::realtimeSinceStartup).c_str(),
                 std::string(ToString(action.verb)).c_str(), expected.c_str(), found.c_str());
    _failed = true;
    return false;
}

void ScriptPlayer::PlayAutoplay(double now, std::vector<AutoplayStroke> strokes, double seconds) {
    // Starts after any gesture already queued, so strokes do not overlap.
    double at = std::max(now, _pointer.EndTime());
    for (AutoplayStroke& stroke : strokes) {
        if (seconds > 0) stroke.duration = seconds;
        std::vector<Vector2> screen;
        for (Vector2 p : stroke.points) screen.push_back(ToScreen(ScriptPoint{p.x, p.y, true}));
        // Skipped before the time moves on, so a stroke without points costs no pause.
        if (screen.empty()) continue;
        at += stroke.pauseBefore;
        if (screen.size() == 1)
            _pointer.Tap(screen.front(), at);
        else
            _pointer.Path(std::move(screen), at, stroke.duration);
        // With frames of 0.02 s, a start at 3.1 and a duration of 0.5, the next stroke's pause
        // begins at 3.62. A duration of 0 still counts as one frame, plus one frame between
        // strokes.
        at += std::max(stroke.duration, _frameSeconds) + _frameSeconds;
    }
}

// The pointer verbs use at(0) because the parser gives each of them exactly one point. Down, Move
// and Up act at once, while Tap, Path and Click go through _pointer.
bool ScriptPlayer::Perform(const ScriptAction& a, double now) {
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
            std::optional<Vector2> centre;
            if (ScriptTargets::IsFieldPath(a.name)) {
                std::variant<GameObject*, std::string> target = ScriptTargets::Find(a.name);
                // Find returns the object or a text saying why there is none, and that text
                // becomes the "found" part of the failure.
                if (auto* missing = std::get_if<std::string>(&target))
                    return Fail(a, "an active UI object in " + a.name, *missing);
                if (hooks.uiCentreOf) centre = hooks.uiCentreOf(*std::get<GameObject*>(target));
                if (!centre) return Fail(a, "an active UI object in " + a.name, "none");
            } else {
                // A missing hook leaves the centre empty, so the click fails just as it does for
                // an unknown name.
                if (hooks.uiCentre) centre = hooks.uiCentre(a.name);
                if (!centre) return Fail(a, "an active UI object named '" + a.name + "'", "none");
            }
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
            if (!hooks.autoplay) {
                std::fprintf(stderr, "%s:%d: autoplay is not available in this build\n",
                             _scriptName.c_str(), a.line);
                return true;
            }
            // A name means one particular stroke was asked for, so its absence is a failure. The
            // plain form below accepts an empty solution and then queues nothing.
            if (!a.name.empty()) {
                std::optional<AutoplayStroke> stroke;
                if (hooks.autoplayStroke) stroke = hooks.autoplayStroke(a.name, a.index);
                if (!stroke)
                    return Fail(a, "the level's " + a.name + " stroke " + std::to_string(a.index),
                                "none");
                PlayAutoplay(now, {*stroke}, a.duration);
                return true;
            }
            PlayAutoplay(now, hooks.autoplay(), a.duration);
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
            {
                // Relative names land in the current folder: say where.
                std::error_code ec;
                // If the full path cannot be worked out, the name is printed as given; the picture
                // has been written by then.
                const std::filesystem::path written = std::filesystem::absolute(a.name, ec);
                std::printf("screenshot %s\n", (ec ? a.name : written.string()).c_str());
                std::fflush(stdout);
            }
            return true;
        case ScriptVerb::Prefs:
            for (auto& [key, value] : PreferenceStore::Entries())
                std::printf("pref %s=%s\n", key.c_str(), value.c_str());
            std::fflush(stdout);
            return true;
        default:
            if (std::optional<ExpectFailure> failure = ScriptExpectations::Check(a))
                return Fail(a, failure->expected, failure->found);
            return true;
    }
}

void ScriptPlayer::AutoplayNewLevel(double now) {
    ScriptHooks& hooks = ScriptHooks::Get();
    // Returns without noting the level while the pointer is busy, so the level is tried again in a
    // later frame.
    if (!hooks.currentLevelKey || !hooks.autoplay || _pointer.Busy()) return;
    std::uint64_t key = hooks.currentLevelKey();
    if (key == 0 || key == _autoplayedLevel) return;
    // Only the last level is remembered: keys 7, 7, 8, 7 start three plays, the last on the return
    // to 7. It is noted even when the solution turns out empty.
    _autoplayedLevel = key;
    PlayAutoplay(now, hooks.autoplay());
}

bool ScriptPlayer::ReportUnrun(double now) {
    // After an earlier failure the run already counts as failed, so the unreached lines are not
    // listed. True is returned only when this call is what made it fail.
    if (_failed || _next >= _actions.size()) return false;
    // A line that never ran checked nothing: the run must not pass as if it had.
    std::string why =
        Application::QuitRequested() ? "the game quit" : "--max-seconds ended the run";
    for (std::size_t i = _next; i < _actions.size(); ++i) {
        const ScriptAction& a = _actions[i];
        std::fprintf(stderr, "%s:%d: at %ss: %s did not run: %s at %ss\n", _scriptName.c_str(),
                     a.line, FormatTime(a.time).c_str(), std::string(ToString(a.verb)).c_str(),
                     why.c_str(), FormatTime(now).c_str());
    }
    _failed = true;
    return true;
}

// Ask after AfterFrame: _next moves past a check before it is performed. With a time limit the run
// lasts until that limit even when all actions are done; without one it also waits for the last
// gesture to end.
bool ScriptPlayer::Finished(double now) const {
    if (Application::QuitRequested()) return true;
    if (_maxSeconds) return now + 1e-9 >= *_maxSeconds;
    return _next >= _actions.size() && !_pointer.Busy();
}
