#include "game/MenuSettings.h"

#include "game/Constant.h"
#include "game/GameManager.h"
#include "game/SettingsSwitch.h"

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

void MenuSettings::ShowSwitches() {
    SettingsSwitch::ShowSwitch(music, Constant::MusicMute, musicOff, musicOn);
    SettingsSwitch::ShowSwitch(sound, Constant::SoundMute, soundOff, soundOn);
    SettingsSwitch::ShowSwitch(vibrate, Constant::VibrateOff, vibrateOff, vibrateOn);
}

void MenuSettings::ButtonMusic() {
    SettingsSwitch::Toggle(Constant::MusicMute);
    ShowSwitches();
    GameManager::Instance()->SetupMusic();
    GameManager::Instance()->PLaySoundButton();
}

void MenuSettings::ButtonSound() {
    SettingsSwitch::Toggle(Constant::SoundMute);
    ShowSwitches();
    // After the switch: turning sound off is silent, turning it on is heard.
    GameManager::Instance()->SetupSound();
    GameManager::Instance()->PLaySoundButton();
}

void MenuSettings::ButtonVibrate() {
    SettingsSwitch::Toggle(Constant::VibrateOff);
    ShowSwitches();
    GameManager::Instance()->PLaySoundButton();
}
