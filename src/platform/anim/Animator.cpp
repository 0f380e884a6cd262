/*
 * Runs a small state machine that plays keyframed clips, and converts its states and transitions
 * to and from JSON. Awake registers each animator with one shared pass, which evaluates the
 * enabled ones every frame in LateUpdate. An evaluation enters a pending default state, advances
 * the clock, tries the transitions, then writes the clip's values into the object. Play and
 * transitions both switch state through Enter, which restarts the clock.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/Tweens.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

RIDDLEBOX_COMPONENT(Animator);

// States are written as {"Win": "Animations/Win", ...} (or a list of {"name", "clip"}).
template <>
struct FieldTraits<std::vector<AnimatorState>> {
    static nlohmann::json Save(const std::vector<AnimatorState>& v, const SaveContext&) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& s : v) out[s.name] = s.clip;
        return out;
    }
    static std::string Load(const nlohmann::json& j, std::vector<AnimatorState>& v, LoadContext&) {
        v.clear();
        // An object's items arrive sorted by key, not in written order. This matters when
        // defaultState is empty: {"Win": ..., "Idle": ...} makes Idle the first state. The list
        // form below keeps its order.
        if (j.is_object()) {
            for (const auto& [name, clip] : j.items()) {
                if (!clip.is_string()) return "state '" + name + "': expected a clip path";
                v.push_back({name, clip.get<std::string>()});
            }
            return {};
        }
        if (!j.is_array()) return "expected {\"State\": \"Animations/Clip\", ...}";
        for (const auto& s : j) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
                !s.contains("clip") || !s["clip"].is_string())
                return "expected {\"name\": ..., \"clip\": ...} items";
            v.push_back({s["name"].get<std::string>(), s["clip"].get<std::string>()});
        }
        return {};
    }
};

template <>
struct FieldTraits<AnimatorTransition> {
    static nlohmann::json Save(const AnimatorTransition& t, const SaveContext&) {
        nlohmann::json out{{"from", t.from}, {"to", t.to}};
        // The value only has meaning together with a parameter, so it is left out without one;
        // Load then restores true.
        if (!t.parameter.empty()) {
            out["parameter"] = t.parameter;
            out["value"] = t.value;
        }
        if (t.exitTime >= 0) out["exitTime"] = t.exitTime;
        return out;
    }
    static std::string Load(const nlohmann::json& j, AnimatorTransition& t, LoadContext&) {
        if (!j.is_object())
            return "expected {\"from\", \"to\", \"parameter\", \"value\", \"exitTime\"}";
        // Every check comes before the first assignment, so a rejected transition leaves t
        // untouched. The type checks also matter to the value() calls below, which throw on a
        // mismatched type.
        for (const char* key : {"from", "to"})
            if (!j.contains(key) || !j[key].is_string())
                return std::string("needs \"") + key + "\"";
        if (j.contains("parameter") && !j["parameter"].is_string())
            return "\"parameter\" must be a string";
        if (j.contains("value") && !j["value"].is_boolean())
            return "\"value\" must be true or false";
        if (j.contains("exitTime") && !j["exitTime"].is_number())
            return "\"exitTime\" must be a number";
        t.from = j["from"].get<std::string>();
        t.to = j["to"].get<std::string>();
        t.parameter = j.value("parameter", "");
        t.value = j.value("value", true);
        t.exitTime = j.value("exitTime", -1.f);
        return {};
    }
};

namespace {
// Evaluates every live animator once a frame, after the tween pass.
class AnimatorPass final : public EngineSystem {
public:
    static AnimatorPass& Instance() {
        static AnimatorPass pass;
        return pass;
    }
    void Add(Animator& animator) {
        // Tweens must join the frame before this pass does, because that order makes them run
        // first.
        Tweens::JoinFrame();
        Engine::AddSystem(this);
        _animators.emplace_back(&animator);
    }
    void LateUpdate() override {
        std::erase_if(_animators, [](const Ref<Animator>& a) { return !a.IsValid(); });
        auto snapshot = _animators;  // a clip may activate objects whose animators then awake
        // Each reference is resolved again at its turn, since a clip applied earlier in the loop
        // may have switched this object off. Animators added during the loop are not in the
        // snapshot and get their first evaluation next frame.
        for (const Ref<Animator>& ref : snapshot)
            if (Animator* a = ref.Get(); a && a->isActiveAndEnabled()) a->Evaluate(Time::deltaTime);
    }

private:
    std::vector<Ref<Animator>> _animators;
};

constexpr std::string_view kAnyState = "Any";
}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    RIDDLEBOX_FIELDS(t, states, defaultState, transitions);
}

void Animator::Awake() {
    AnimatorPass::Instance().Add(*this);
}

void Animator::OnEnable() {
    // Only a request is recorded here, so a Play made before the next evaluation can still replace
    // the default state.
    _pendingDefault = true;
}

const AnimatorState* Animator::FindState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

void Animator::Play(std::string_view stateName) {
    if (!FindState(stateName)) {
        Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string()) +
                          "' has no state '" + std::string(stateName) + "'");
        return;
    }
    // An explicit Play cancels the pending default, which would otherwise override it at the next
    // evaluation.
    _pendingDefault = false;
    Enter(stateName);
}

void Animator::Enter(std::string_view stateName) {
    const AnimatorState* state = FindState(stateName);
    _state = std::string(stateName);
    // A state without a clip is valid: it animates nothing, and normalizedTime reports 1 for it.
    _clip = state && !state->clip.empty() ? AnimationClip::Load(state->clip) : nullptr;
    _time = 0;
    _fresh = true;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (auto it = _bools.find(parameter); it != _bools.end())
        it->second = value;
    else
        _bools.emplace(std::string(parameter), value);
}

bool Animator::GetBool(std::string_view parameter) const {
    auto it = _bools.find(parameter);
    // A parameter that was never set reads as false, so a transition waiting for false can fire
    // without any SetBool.
    return it != _bools.end() && it->second;
}

float Animator::normalizedTime() const {
    float length = _clip ? _clip->length : 0.f;
    // The time is not wrapped for looping clips: 3 seconds into a 2 second clip gives 1.5. Without
    // a usable length the result is 1, so exit times up to 1 are met at once.
    return length > 0 ? _time / length : 1.f;
}

bool Animator::TryTransition() {
    for (const auto& t : transitions) {
        // List order is priority, as the first transition that passes wins. "Any" skips the state
        // already playing; otherwise it would restart that state at each evaluation while its
        // condition held.
        bool fromHere = t.from == _state || (t.from == kAnyState && t.to != _state);
        if (!fromHere || !FindState(t.to)) continue;
        if (!t.parameter.empty() && GetBool(t.parameter) != t.value) continue;
        // With exitTime -1, a transition without a parameter waits for 1, the clip's end, while
        // one with a parameter gets -1 and skips the time check.
        float exitTime = t.exitTime >= 0 ? t.exitTime : (t.parameter.empty() ? 1.f : -1.f);
        // Summed frame times run a rounding short; a tenth of a millisecond is far below a frame.
        if (exitTime >= 0 && normalizedTime() + 1e-4f < exitTime) continue;
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Evaluate(float deltaTime) {
    if (_pendingDefault) {
        _pendingDefault = false;
        std::string first =
            defaultState.empty() && !states.empty() ? states.front().name : defaultState;
        // If the default state does not exist, the previous state and its time stay as they were.
        if (FindState(first)) Enter(first);
    }
    if (_state.empty()) return;
    // A newly entered state shows time 0 first and only then starts counting. One entered by the
    // transition below is applied at 0 in this same call, so its flag is cleared and the next
    // evaluation advances it.
    if (_fresh)
        _fresh = false;
    else
        _time += deltaTime;
    // One transition per frame keeps a chain of zero-length states from spinning.
    if (TryTransition()) _fresh = false;
    if (_clip && gameObject()) _clip->Apply(*gameObject(), _clip->ClipTime(_time));
}
