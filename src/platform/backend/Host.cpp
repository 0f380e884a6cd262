/*
 * Drives a run as Begin, Turn until it returns false, then Finish, which skips RunEnded and the
 * engine's quit if Open failed.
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
    if (Begin())
        while (Turn()) {
        }
    return Finish();
}

bool Host::Begin() {
    _opened = Open();
    return _opened;
}

bool Host::Turn() {
    std::optional<double> seconds = BeginFrame();
    if (!seconds) return false;
    if (*seconds == kNoFrame) return true;
    Step(*seconds);
    // EndFrame comes first, so the frame that asked to quit still gets it.
    return EndFrame() && !Application::QuitRequested();
}

int Host::Finish() {
    if (!_opened) {
        Close();
        return 2;
    }
    RunEnded();
    Engine::ApplicationQuit();
    Close();
    return ExitStatus();
}
