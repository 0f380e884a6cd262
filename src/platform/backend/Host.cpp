/*
 * Runs the frame loop shared by hosts, from Open through the frames to the game's quit and Close.
 */
#include "platform/backend/Host.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void Host::Step(double seconds) {
    Engine::Frame(seconds);
    InputFeed::EndFrame();
}

int Host::Run() {
    if (!Open()) {
        Close();
        return 2;
    }
    while (true) {
        std::optional<double> seconds = BeginFrame();
        if (!seconds) break;
        Step(*seconds);
        if (!EndFrame() || Application::QuitRequested()) break;
    }
    RunEnded();
    Engine::ApplicationQuit();
    Close();
    // Read after Close, so an override must not depend on anything Close releases.
    return ExitStatus();
}
