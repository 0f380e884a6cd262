/*
 * Plays a source's clip through a device voice and keeps that voice in step with the source's
 * fields. The first Play opens the voice and enters the source in VoiceSync, whose LateUpdate
 * calls SyncVoice to pass on volume changes and notice a replaced device. Pause, UnPause and Stop
 * do nothing unless the voice belongs to the current device generation. _loopStarted remembers a
 * sounding loop so that it can start again on a new device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

RIDDLEBOX_COMPONENT(AudioSource);

namespace {
// Applies field changes of every source holding a voice, after the frame's game code has run.
class VoiceSync final : public EngineSystem {
public:
    static VoiceSync& Instance() {
        static VoiceSync sync;
        return sync;
    }
    void Add(AudioSource& source) {
        if (_sources.empty()) Engine::AddSystem(this);
        Ref<AudioSource> ref(&source);
        if (std::find(_sources.begin(), _sources.end(), ref) == _sources.end())
            _sources.push_back(ref);
    }
    void LateUpdate() override {
        std::erase_if(_sources, [](const Ref<AudioSource>& r) { return !r.IsValid(); });
        // A source carried over to a new device registers again while we walk: walk a copy.
        auto sources = _sources;
        for (const Ref<AudioSource>& r : sources)
            if (AudioSource* s = r.Get()) s->SyncVoice();
    }

private:
    std::vector<Ref<AudioSource>> _sources;
};
}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    RIDDLEBOX_FIELDS(t, clip, volume, loop, playOnAwake, mute);
    RIDDLEBOX_OPERATIONS(t, Play, Pause, UnPause, Stop);
}

AudioSource::~AudioSource() {
    ReleaseVoice();
}

float AudioSource::EffectiveVolume() const {
    // Mute leaves volume untouched, so unmuting brings it back; a volume of 1.5 counts as 1.
    return mute ? 0.f : std::clamp(volume, 0.f, 1.f);
}

bool AudioSource::VoiceIsCurrent() const {
    // Voice numbers belong to the device that gave them: one opened at generation 1 is stale once
    // Install makes it 2.
    return _voice != AudioDevice::kNoVoice && _deviceGeneration == AudioDevice::Generation();
}

AudioDevice::Voice AudioSource::OpenVoice() {
    if (VoiceIsCurrent()) return _voice;
    _voice = AudioDevice::Current().OpenVoice(gameObject() ? gameObject()->Path() : "AudioSource");
    _deviceGeneration = AudioDevice::Generation();
    VoiceSync::Instance().Add(*this);
    return _voice;
}

void AudioSource::ReleaseVoice() {
    // A stale number is only forgotten, since on the new device it could name another source's
    // voice.
    if (VoiceIsCurrent()) AudioDevice::Current().CloseVoice(_voice);
    _voice = AudioDevice::kNoVoice;
    _loopStarted = false;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + (gameObject() ? gameObject()->Path() : "?") +
                          "' is inactive: Play ignored");
        return;
    }
    AudioDevice::Voice voice = OpenVoice();
    _appliedVolume = EffectiveVolume();
    bool started = AudioDevice::Current().Play(voice, clip, _appliedVolume, loop);
    _loopStarted = started && loop;
}

void AudioSource::Pause() {
    if (!VoiceIsCurrent()) return;
    AudioDevice::Current().Pause(_voice);
    // A paused loop must not start sounding when the device is replaced.
    _loopStarted = false;
}

void AudioSource::UnPause() {
    if (!VoiceIsCurrent()) return;
    AudioDevice::Current().UnPause(_voice);
    _loopStarted = loop && AudioDevice::Current().IsPlaying(_voice);
}

void AudioSource::Stop() {
    if (!VoiceIsCurrent()) return;
    AudioDevice::Current().Stop(_voice);
    _loopStarted = false;
}

bool AudioSource::isPlaying() const {
    return VoiceIsCurrent() && AudioDevice::Current().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // The voice stays open for the next Play; OnDestroy or the destructor gives it back.
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

void AudioSource::SyncVoice() {
    if (_voice == AudioDevice::kNoVoice) return;
    if (!VoiceIsCurrent()) {
        // The device was replaced: its voices are gone. A music bed goes on on the new one.
        bool resume = _loopStarted && isActiveAndEnabled();
        _voice = AudioDevice::kNoVoice;
        _loopStarted = false;
        // Starts the loop from its beginning on a newly opened voice; sounds that do not loop are
        // not resumed.
        if (resume) Play();
        return;
    }
    float target = EffectiveVolume();
    // Compares clamped values, so moving volume from 1.2 to 1.5 sends nothing. Changes to clip or
    // loop wait for the next Play.
    if (target != _appliedVolume) {
        _appliedVolume = target;
        AudioDevice::Current().SetVolume(_voice, target);
    }
}
