#include "platform/audio/AudioDevice.h"

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Subsystems.h"

namespace {
struct DeviceState {
    std::unique_ptr<AudioDevice> device;
    std::uint32_t generation = 1;
    bool hooked = false;
    bool speakersFailed = false;  // asked once already, without a sound card
};
// Emptied by Engine::Shutdown after the scenes, so no voice is left to close at exit.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// The whole device rests while the app is in the background.
void HookAppPause() {
    DeviceState& s = State();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddPauseHook([](bool paused) { AudioDevice::Current().SetAppPaused(paused); });
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    DeviceState& s = State();
    if (!s.device) {
        s.device = std::make_unique<RecordingAudioDevice>();
        HookAppPause();
    }
    return *s.device;
}

std::uint32_t AudioDevice::Generation() {
    Current();
    return State().generation;
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    DeviceState& s = State();
    s.device = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
    s.speakersFailed = false;
    ++s.generation;
    HookAppPause();
}

RecordingAudioDevice* AudioDevice::Recording() {
    return dynamic_cast<RecordingAudioDevice*>(&Current());
}

bool AudioDevice::OpenSpeakers() {
    if (!Recording()) return true;
    if (State().speakersFailed) return false;
    std::string error;
    std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::Open(error);
    if (!mixer) {
        Debug::LogWarning("No sound output (" + error + "): the game plays silently");
        State().speakersFailed = true;
        return false;
    }
    Install(std::move(mixer));
    return true;
}

void AudioDevice::Close() {
    if (!Recording()) Install(nullptr);
}

namespace {
// A fresh recording device, as a process starts with.
void ResetAudio() {
    State().hooked = false;  // the engine's pause hooks went with the core objects
    AudioDevice::Install(nullptr);
}

void ShutdownAudio() {
    DeviceState& s = State();
    s.device.reset();
    s.speakersFailed = false;
    s.hooked = false;
}
}  // namespace

RIDDLEBOX_SUBSYSTEM(Audio, &ResetAudio, &ShutdownAudio);
