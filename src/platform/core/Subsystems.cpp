/*
 * Keeps one slot of reset and shutdown hooks per subsystem plus a list of game-state callbacks,
 * filled by Provide and AddGameState during static initialisation through the header's macros.
 * ResetAll and ShutdownAll walk the same slots in enum order through RunInOrder and differ only in
 * the hook they pick. A pass removes no entry, so either can run again.
 */
#include "platform/core/Subsystems.h"

#include <array>
#include <cassert>

namespace {
// Plain tables of function pointers: constant-initialised before any file registers, and nothing
// to destroy at exit.
constinit std::array<SubsystemHooks, kSubsystemCount> hooks{};
constinit std::array<void (*)(), Subsystems::kGameStates> gameStates{};
constinit std::size_t gameStateCount = 0;

void ClearGameStates() {
    for (std::size_t i = 0; i < gameStateCount; ++i) gameStates[i]();
}

template <typename Pick>
void RunInOrder(Pick pick) {
    for (std::size_t i = 0; i < kSubsystemCount; ++i) {
        if (void (*hook)() = pick(hooks[i])) hook();
        // Stands outside the hook test, so game states are cleared after slot 0 and before slot 1
        // even when the core objects have no hook for this pass.
        if (static_cast<Subsystem>(i) == Subsystem::CoreObjects) ClearGameStates();
    }
}
}  // namespace

bool Subsystems::Provide(Subsystem which, SubsystemHooks provided) {
    auto index = static_cast<std::size_t>(which);
    assert(index < kSubsystemCount && "Subsystem out of range; add it to kSubsystemCount");
    assert(!hooks[index].reset && !hooks[index].shutdown && "a subsystem provides its hooks once");
    hooks[index] = provided;
    return true;
}

bool Subsystems::AddGameState(void (*reset)()) {
    assert(gameStateCount < kGameStates && "too many game states; raise Subsystems::kGameStates");
    // Also holds where asserts are compiled out: with 16 entries stored a 17th is refused, and so
    // is a null, which lets ClearGameStates call the stored entries unchecked.
    if (gameStateCount >= kGameStates || !reset) return false;
    gameStates[gameStateCount++] = reset;
    return true;
}

void Subsystems::ResetAll() {
    RunInOrder([](const SubsystemHooks& h) { return h.reset; });
}

void Subsystems::ShutdownAll() {
    RunInOrder([](const SubsystemHooks& h) { return h.shutdown; });
}

const char* Subsystems::Name(Subsystem which) {
    switch (which) {
        case Subsystem::CoreObjects:
            return "core objects";
        case Subsystem::DelayedCalls:
            return "delayed calls";
        case Subsystem::Tweens:
            return "tweens";
        case Subsystem::Physics:
            return "physics";
        case Subsystem::Input:
            return "input";
        case Subsystem::UIEvents:
            return "UI events";
        case Subsystem::Rendering:
            return "rendering";
        case Subsystem::Audio:
            return "audio";
        case Subsystem::Services:
            return "services";
        case Subsystem::PreferenceStore:
            return "preference store";
        case Subsystem::Assets:
            return "assets";
    }
    return "?";
}
