/*
 * Plays the erase-mode scene's effects through one shared source, whose clip is swapped for each
 * request. The mute switches act through volume, set in Start, so a muted effect still runs,
 * unheard.
 */
#include "erase_mode/SettingsManager.h"

#include "names/Constant.h"
#include "platform/store/PreferenceStore.h"

RIDDLEBOX_COMPONENT(SettingsManager);

void SettingsManager::Reflect(TypeBuilder<SettingsManager>& t) {
    t.Field("_audioClickBt", &SettingsManager::_audioClickBt)
        .Field("_dragWrong", &SettingsManager::_dragWrong)
        .Field("_levelComplete", &SettingsManager::_levelComplete)
        .Field("_btNext", &SettingsManager::_btNext)
        .Field("_soundAudio", &SettingsManager::_soundAudio)
        .Field("_musicAudio", &SettingsManager::_musicAudio);
    t.Operation("ChangeSound", &SettingsManager::ChangeSound);
}

// A switch that was never stored reads as 0, which means not muted.
void SettingsManager::Start() {
    if (AudioSource* music = _musicAudio.Get())
        music->volume = PreferenceStore::GetInt(Constant::MusicMute, 0) != 0 ? 0.f : kVolume;
    if (AudioSource* sound = _soundAudio.Get())
        sound->volume = PreferenceStore::GetInt(Constant::SoundMute, 0) != 0 ? 0.f : kVolume;
}

// An unknown id or an unset source returns before the clip is touched. Otherwise the new clip
// takes the place of the last one.
void SettingsManager::ChangeSound(int id) {
    const AudioClip* clip = id == kClick      ? &_audioClickBt
                            : id == kWrong    ? &_dragWrong
                            : id == kComplete ? &_levelComplete
                            : id == kNext     ? &_btNext
                                              : nullptr;
    AudioSource* sound = _soundAudio.Get();
    if (!clip || !sound) return;
    sound->clip = *clip;
    sound->Play();
}
