#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

// Sound through SDL_mixer: one mixer channel per voice, samples decoded once per file and kept
// until the device closes.
class MixerAudioDevice final : public AudioDevice {
public:
    // Null, with the reason in error, when there is no usable sound output.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    Voice OpenVoice(const std::string& label) override;
    void CloseVoice(Voice voice) override;
    bool Play(Voice voice, const AudioClip& clip, float volume, bool loop) override;
    void Pause(Voice voice) override;
    void UnPause(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetAppPaused(bool paused) override;

private:
    MixerAudioDevice() = default;
    struct VoiceState {
        bool open = false;
        bool paused = false;  // by its source, apart from the app's pause
        std::string label;
    };
    bool Known(Voice voice) const;
    Mix_Chunk* Chunk(const std::string& file);

    std::vector<VoiceState> _voices;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: failed once, stays silent
    bool _appPaused = false;
};
