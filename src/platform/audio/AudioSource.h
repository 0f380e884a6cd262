#pragma once
#include <cstdint>

#include "platform/assets/Reflection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

// Plays one clip at a time on its own voice of the audio device. volume and mute may be changed
// at any moment: the change reaches a sounding voice in the same frame's late pass. Disabling or
// deactivating the source stops it; an inactive source does not play.
class AudioSource final : public Component {
public:
    AudioClip clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = false;  // plays each time the source becomes active
    bool mute = false;         // silent while set, without stopping

    static void Reflect(TypeBuilder<AudioSource>& t);

    // From the start of clip, also when playing or paused.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Sounding: played, not paused or stopped, and not at the end of a one-shot clip.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

    // Engine side: brings the voice in line with volume and mute, and carries a looping clip
    // over to a newly installed audio device.
    void SyncVoice();

private:
    float EffectiveVolume() const;
    bool VoiceIsCurrent() const;
    AudioDevice::Voice OpenVoice();
    void ReleaseVoice();

    AudioDevice::Voice _voice = AudioDevice::kNoVoice;
    std::uint32_t _deviceGeneration = 0;
    float _appliedVolume = 0;
    bool _loopStarted = false;  // a looping clip was started and not stopped or paused since
};
