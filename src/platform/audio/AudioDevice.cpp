#include "platform/audio/AudioDevice.h"

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace {
struct DeviceState {
    std::unique_ptr<AudioDevice> device;
    std::uint32_t generation = 1;
    bool hooked = false;
    bool speakersFailed = false;  // asked once already, without a sound card
};
// Never destroyed: components freed during exit still reach it.
DeviceState& State() {
    static DeviceState* state = new DeviceState;
    return *state;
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
