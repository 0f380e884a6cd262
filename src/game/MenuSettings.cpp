/*
 * Drives the menu's three switches: each button flips its stored entry, redraws the icons from the
 * store and then plays the click. No switch state is kept here, so the icons follow what is
 * stored.
 */
#include "game/MenuSettings.h"

#include "game/GameManager.h"
#include "game/SettingSwitch.h"
#include "names/Constant.h"

RIDDLEBOX_COMPONENT(MenuSettings);

void MenuSettings::Reflect(TypeBuilder<MenuSettings>& t) {
    t.Field("music", &MenuSettings::music)
        .Field("sound", &MenuSettings::sound)
        .Field("vibrate", &MenuSettings::vibrate)
        .Field("musicOn", &MenuSettings::musicOn)
        .Field("musicOff", &MenuSettings::musicOff)
        .Field("soundOn", &MenuSettings::soundOn)
        .Field("soundOff", &MenuSettings::soundOff)
        .Field("vibrateOn", &MenuSettings::vibrateOn)
        .Field("vibrateOff", &MenuSettings::vibrateOff);
    t.Operation("ButtonMusic", &MenuSettings::ButtonMusic)
        .Operation("ButtonSound", &MenuSettings::ButtonSound)
        .Operation("ButtonVibrate", &MenuSettings::ButtonVibrate);
}

void MenuSettings::Start() {
    ShowSwitches();
}

// The entries say that something is off, so the off sprite is passed before the on sprite.
// Swapping the two would show each switch reversed.
void MenuSettings::ShowSwitches() {
    SettingSwitch::ShowIcon(music.Get(), Constant::MusicMute, musicOff, musicOn);
    SettingSwitch::ShowIcon(sound.Get(), Constant::SoundMute, soundOff, soundOn);
    SettingSwitch::ShowIcon(vibrate.Get(), Constant::VibrateOff, vibrateOff, vibrateOn);
}

// The entry is flipped before ShowSwitches, which would otherwise draw the old state.
void MenuSettings::ButtonMusic() {
    SettingSwitch::Toggle(Constant::MusicMute);
    ShowSwitches();
    GameManager::Instance()->SetupMusic();
    GameManager::Instance()->PLaySoundButton();
}

void MenuSettings::ButtonSound() {
    SettingSwitch::Toggle(Constant::SoundMute);
    ShowSwitches();
    // After the switch: turning sound off is silent, turning it on is heard.
    GameManager::Instance()->SetupSound();
    GameManager::Instance()->PLaySoundButton();
}

// Unlike music and sound, this switch has no set-up call on the GameManager; only the entry and
// the icon change.
void MenuSettings::ButtonVibrate() {
    SettingSwitch::Toggle(Constant::VibrateOff);
    ShowSwitches();
    GameManager::Instance()->PLaySoundButton();
}
