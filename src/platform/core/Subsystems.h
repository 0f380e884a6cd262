#pragma once
#include <cstddef>
#include <cstdint>

// The engine's stateful parts, in the order in which they are reset and shut down. Core objects
// go first so that every OnDisable/OnDestroy still finds the rest of the engine in place; the
// game's own statics are cleared right after them (their controllers are gone by then).
enum class Subsystem : std::uint8_t {
    CoreObjects,  // scenes and objects, clocks, the main-thread queue, the console journal
    DelayedCalls,
    Tweens,
    Physics,
    Input,
    UIEvents,
    Rendering,
    Audio,
    Services,
    PreferenceStore,
    Assets,  // the asset folders and the documents read from them
};
inline constexpr std::size_t kSubsystemCount = 11;

struct SubsystemHooks {
    void (*reset)() = nullptr;     // back to the state of a fresh process (tests)
    void (*shutdown)() = nullptr;  // let go of everything: the end of a run
};

// The one owner of the order. Each subsystem names its hooks once, from its own file
// (RIDDLEBOX_SUBSYSTEM), so that the core depends on none of them. Main thread only.
class Subsystems final {
public:
    Subsystems() = delete;

    // Returns true so that it can initialise a namespace-scope constant.
    static bool Provide(Subsystem which, SubsystemHooks hooks);
    // Game state kept in statics (controller handles, pending callbacks), cleared by every reset
    // and shutdown right after the core objects. At most kGameStates of them.
    static bool AddGameState(void (*reset)());
    static constexpr std::size_t kGameStates = 16;

    // Every subsystem back to its first state, in order (Engine::ResetForTests).
    static void ResetAll();
    // Every subsystem releases what it holds, in order (Engine::Shutdown). Safe to repeat; a
    // subsystem used again afterwards starts afresh.
    static void ShutdownAll();

    static const char* Name(Subsystem which);
};

#define RIDDLEBOX_SUBSYSTEM_JOIN2(a, b) a##b
#define RIDDLEBOX_SUBSYSTEM_JOIN(a, b) RIDDLEBOX_SUBSYSTEM_JOIN2(a, b)
// In the subsystem's .cpp: RIDDLEBOX_SUBSYSTEM(Tweens, &ResetTweens, &ShutdownTweens);
#define RIDDLEBOX_SUBSYSTEM(which, reset, shutdown)                                             \
    [[maybe_unused]] static const bool RIDDLEBOX_SUBSYSTEM_JOIN(riddleboxSubsystem, __LINE__) = \
        Subsystems::Provide(Subsystem::which, SubsystemHooks{reset, shutdown})
// In a game file: RIDDLEBOX_GAME_STATE(&ClearStatics);
#define RIDDLEBOX_GAME_STATE(reset)                                                             \
    [[maybe_unused]] static const bool RIDDLEBOX_SUBSYSTEM_JOIN(riddleboxGameState, __LINE__) = \
        Subsystems::AddGameState(reset)
