#pragma once
#include "platform/assets/Reflection.h"
#include "platform/audio/AudioSource.h"

// The erase-mode scene's sound player: its own music and effects at 0.7, silent under the
// player's music and sound switches, effects chosen by number.
class SettingsManager final : public Component {
public:
    static constexpr float kVolume = 0.7f;
    // ChangeSound ids.
    static constexpr int kClick = 0, kWrong = 1, kComplete = 2, kNext = 3;

    AudioClip _audioClickBt;
    AudioClip _dragWrong;
    AudioClip _levelComplete;
    AudioClip _btNext;
    Ref<AudioSource> _soundAudio;
    Ref<AudioSource> _musicAudio;

    static void Reflect(TypeBuilder<SettingsManager>& t);

    void Start() override;
    void ChangeSound(int id);
};
