#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Reflection.h"

// One named state: the clip it plays ("Animations/PointAnimation").
struct AnimatorState {
    std::string name;
    std::string clip;
};

// Leaves `from` (a state name, or "Any" for every other state) for `to` when the bool
// `parameter` equals `value` and, when exitTime >= 0, the state has played that fraction of its
// clip (1 = to its end). No parameter and no exit time means exit time 1.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    float exitTime = -1;
};

// Plays keyframed clips on its object and the children the clips name. Evaluated once a frame by
// the animation pass (LateUpdate, after Update, routines, delayed calls and tweens), on game
// time, so a Play or SetBool from any Update shows in the same frame. Each activation or enable
// starts the default state from its start; SetEnabled(false) stops evaluation where it is and
// leaves every animated value as it was. Bool parameters survive disabling.
class Animator final : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;

    static void Reflect(TypeBuilder<Animator>& t);

    // Enters the state from its start, even when it is the one playing. Its first frame shows at
    // the next evaluation (this frame's, when called before the animation pass).
    void Play(std::string_view stateName);
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    const std::string& currentState() const { return _state; }
    // The current state's clip loaded (false for a state without one, or whose file is damaged).
    bool HasClip() const { return _clip != nullptr; }
    bool IsInState(std::string_view stateName) const { return _state == stateName; }
    // Seconds since the current state began.
    float stateTime() const { return _time; }
    // Fraction of the current clip played (1 and beyond once a one-shot clip has ended).
    float normalizedTime() const;

    void Awake() override;
    void OnEnable() override;

    // Engine side: one evaluation step of deltaTime seconds.
    void Evaluate(float deltaTime);

private:
    const AnimatorState* FindState(std::string_view stateName) const;
    void Enter(std::string_view stateName);
    bool TryTransition();

    std::string _state;
    std::shared_ptr<const AnimationClip> _clip;
    float _time = 0;
    bool _fresh = false;           // entered since the last evaluation: show time 0
    bool _pendingDefault = false;  // enabled: enter the default state at the next evaluation
    std::map<std::string, bool, std::less<>> _bools;
};
