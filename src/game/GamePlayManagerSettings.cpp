// The settings panel, the rating and quit popups and the developer level jump of the gameplay
// scene: operations of GamePlayManager bound to the scene's controls.
#include <charconv>
#include <climits>

#include "effects/AnimationPopup.h"
#include "game/EscapeManager.h"
#include "game/GameManager.h"
#include "game/GamePlayManager.h"
#include "game/RatePopup.h"
#include "game/SettingSwitch.h"
#include "names/Constant.h"
#include "names/RefActivation.h"
#include "platform/anim/Animator.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/sdk/Services.h"
#include "platform/store/PreferenceStore.h"
#include "services/Vibration.h"

namespace {
// Presence flag of the unlocked developer panel; it has no Constant member.
constexpr const char* kCheatLevel = "CheatLevel";
// Shared by opening and closing the quit popup, so both take the same time.
constexpr float kPopupSeconds = 0.25f;

void PlayClick() {
    GameManager::Instance()->PLaySoundButton();
}

// A whole number in decimal with an optional leading minus and nothing else around it. Numbers
// beyond int's range saturate: they are still whole numbers, and the jump clamps them anyway.
bool ParseWholeNumber(const std::string& text, int& value) {
    // Wider than int, so that a number such as 3000000000 still parses and is cut to INT_MAX at
    // the end; numbers beyond long long take the out-of-range branch instead.
    long long parsed = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, parsed);
    // from_chars stops at the first character it cannot use, so "12a", " 5" and "+5" leave end
    // short of last and fail. Empty text needs its own test, because there end equals last. On
    // failure value is left untouched.
    if (end != last || text.empty()) return false;
    // from_chars leaves parsed unchanged here but still moves end past the digits, which is why
    // such text got through the test above. The sign is all that is needed to choose the limit.
    if (error == std::errc::result_out_of_range) {
        value = text[0] == '-' ? INT_MIN : INT_MAX;
        return true;
    }
    if (error != std::errc()) return false;
    value = parsed < INT_MIN ? INT_MIN : parsed > INT_MAX ? INT_MAX : static_cast<int>(parsed);
    return true;
}
}  // namespace

void GamePlayManager::ReflectSettings(TypeBuilder<GamePlayManager>& t) {
    t.Field("music", &GamePlayManager::music)
        .Field("sound", &GamePlayManager::sound)
        .Field("vibrate", &GamePlayManager::vibrate)
        .Field("musicOn", &GamePlayManager::musicOn)
        .Field("musicOff", &GamePlayManager::musicOff)
        .Field("soundOn", &GamePlayManager::soundOn)
        .Field("soundOff", &GamePlayManager::soundOff)
        .Field("vibrateOn", &GamePlayManager::vibrateOn)
        .Field("vibrateOff", &GamePlayManager::vibrateOff)
        .Field("settingAnimator", &GamePlayManager::settingAnimator)
        .Field("settingOn", &GamePlayManager::settingOn)
        .Field("settingOff", &GamePlayManager::settingOff)
        .Field("activeSetting", &GamePlayManager::activeSetting)
        .Field("popupRate", &GamePlayManager::popupRate)
        .Field("contentPopRate", &GamePlayManager::contentPopRate)
        .Field("starOn", &GamePlayManager::starOn)
        .Field("starOff", &GamePlayManager::starOff)
        .Field("_Star", &GamePlayManager::m_Star)
        .Field("Rate", &GamePlayManager::Rate)
        .Field("Rate_success", &GamePlayManager::Rate_success)
        .Field("closeRate", &GamePlayManager::closeRate)
        .Field("popupQuit", &GamePlayManager::popupQuit)
        .Field("contentPopQuit", &GamePlayManager::contentPopQuit)
        .Field("DevMode", &GamePlayManager::DevMode)
        .Field("input", &GamePlayManager::input)
        .Field("clickCheat", &GamePlayManager::clickCheat);
    // Scene controls reach these methods by the quoted names, so a rename in C++ must leave the
    // strings as they are.
    t.Operation("ClickButtonSetting", &GamePlayManager::ClickButtonSetting)
        .Operation("ButtonMusic", &GamePlayManager::ButtonMusic)
        .Operation("ButtonSound", &GamePlayManager::ButtonSound)
        .Operation("ButtonVibrate", &GamePlayManager::ButtonVibrate)
        .Operation("SetupMusicSetting", &GamePlayManager::SetupMusicSetting)
        .Operation("SetupSoundSetting", &GamePlayManager::SetupSoundSetting)
        .Operation("SetupVibrateSetting", &GamePlayManager::SetupVibrateSetting)
        .Operation("ClickVibration", &GamePlayManager::ClickVibration)
        .Operation("ShowPopRateUs", &GamePlayManager::ShowPopRateUs)
        .Operation("Rate_Star", &GamePlayManager::Rate_Star)
        .Operation("ClosePopRate", &GamePlayManager::ClosePopRate)
        .Operation("OpenPopupQuit", &GamePlayManager::OpenPopupQuit)
        .Operation("ClosePopupQuit", &GamePlayManager::ClosePopupQuit)
        .Operation("QuitGame", &GamePlayManager::QuitGame)
        .Operation("CheckCheat", &GamePlayManager::CheckCheat)
        .Operation("Cheat", &GamePlayManager::Cheat)
        .Operation("Hacklevel", &GamePlayManager::Hacklevel);
}

void GamePlayManager::ClickButtonSetting() {
    PlayClick();
    EscapeManager* escape = EscapeManager::Instance();
    // Flips before anything else, because the popup state, the choice of clip and the fallback all
    // read the new value.
    activeSetting = !activeSetting;
    escape->currentPopup = activeSetting ? CurrentPopup::Setting : CurrentPopup::GamePlay;
    if (Animator* animator = settingAnimator.Get()) {
        animator->Play(activeSetting ? settingOn : settingOff);
        // A damaged clip must not leave music and quit out of reach.
        if (!animator->HasClip()) ShowSettingsWithoutAnimation();
    }
}

// Puts each child back where Start found it, since an animation may have moved it. The stored
// layout is the open one, so closing works by hiding alone. Children that no longer exist are
// skipped.
void GamePlayManager::ShowSettingsWithoutAnimation() {
    for (auto& [child, position] : settingsLayout)
        if (GameObject* object = child.Get()) {
            object->transform.localPosition = position;
            object->SetActive(activeSetting);
        }
}

void GamePlayManager::ButtonMusic() {
    // The stored switch flips first, because the icon is then drawn from the same key.
    SettingSwitch::Toggle(Constant::MusicMute);
    SetupMusicSetting();
    GameManager::Instance()->SetupMusic();
    PlayClick();
}

void GamePlayManager::ButtonSound() {
    SettingSwitch::Toggle(Constant::SoundMute);
    SetupSoundSetting();
    // The click comes after the new switch: turning sound off is silent, turning it on is heard.
    GameManager::Instance()->SetupSound();
    PlayClick();
}

void GamePlayManager::ButtonVibrate() {
    SettingSwitch::Toggle(Constant::VibrateOff);
    SetupVibrateSetting();
    PlayClick();
}

// The key records the muted state, so the off sprite goes before the on sprite. The sound and
// vibration versions keep the same order; swapping the two would show the opposite of the setting.
void GamePlayManager::SetupMusicSetting() {
    SettingSwitch::ShowIcon(music.Get(), Constant::MusicMute, musicOff, musicOn);
}

void GamePlayManager::SetupSoundSetting() {
    SettingSwitch::ShowIcon(sound.Get(), Constant::SoundMute, soundOff, soundOn);
}

void GamePlayManager::SetupVibrateSetting() {
    SettingSwitch::ShowIcon(vibrate.Get(), Constant::VibrateOff, vibrateOff, vibrateOn);
}

void GamePlayManager::ClickVibration(int milliseconds) {
    Vibration::Vibrate(milliseconds);
}

// True for 10, 25, 50, 100, 150 and so on. The level > 0 test is needed because 0 % 50 is also 0.
// WinLevel passes the level just won.
bool GamePlayManager::IsRateMilestone(int level) {
    return level == 10 || level == 25 || (level > 0 && level % 50 == 0);
}

RatePopup GamePlayManager::RateView() {
    return {popupRate, contentPopRate, starOn, starOff, m_Star, Rate, Rate_success, closeRate};
}

void GamePlayManager::ShowPopRateUs() {
    RateView().Show();
}

void GamePlayManager::Rate_Star(int stars) {
    PlayClick();
    RateView().ChooseStars(stars);
    StartCoroutine(ShowRateSuccess());
}

Routine GamePlayManager::ShowRateSuccess() {
    co_await WaitForSeconds(1);
    RateView().ShowThanks();
    co_await WaitForSeconds(0.5f);
    // Closed by hand meanwhile, or by an earlier star's routine: not a second time.
    if (!closeRate) ClosePopRate();
}

void GamePlayManager::ClosePopRate() {
    PlayClick();
    RateView().Close();
}

void GamePlayManager::OpenPopupQuit() {
    // A second request while the popup is up is dropped, which keeps the opening animation from
    // starting over.
    if (popupQuit && popupQuit->activeSelf()) return;
    SetActive(popupQuit, true);
    if (RectTransform* content = contentPopQuit.Get())
        AnimationPopup::Instance()->ShowPopup(content->transform(), TypePopup::Scale,
                                              kPopupSeconds);
}

void GamePlayManager::ClosePopupQuit() {
    PlayClick();
    if (RectTransform* content = contentPopQuit.Get())
        AnimationPopup::Instance()->HidePopup(content->transform(), TypePopup::Scale,
                                              kPopupSeconds);
}

void GamePlayManager::QuitGame() {
    // GamePlayManager's own OnApplicationQuit takes part in that quit too, so a level solved but
    // not yet displayed as won is still recorded.
    PlayClick();
    // The orderly quit that follows saves the play time (GameManager::OnApplicationQuit).
    Services::Device().Quit();
}

// Looks at the key's presence alone, so a panel unlocked once is back at each later Start.
void GamePlayManager::CheckCheat() {
    if (PreferenceStore::HasKey(kCheatLevel)) SetActive(DevMode, true);
}

void GamePlayManager::Cheat() {
    ++clickCheat;
    // Nine taps do nothing; the tenth brings clickCheat to 10 and unlocks the panel. Once the flag
    // is stored, further taps return here, so MAXLEVEL is not written again.
    if (clickCheat <= kCheatTaps || PreferenceStore::HasKey(kCheatLevel)) return;
    PreferenceStore::SetInt(kCheatLevel, 1);
    // With MAXLEVEL at the top, RecordWin's test for a new highest level fails for every level
    // below the last, so those wins send no unlock event.
    PreferenceStore::SetInt(Constant::MAXLEVEL, GameManager::Instance()->maxLevel);
    SetActive(DevMode, true);
}

void GamePlayManager::Hacklevel() {
    InputField* field = input.Get();
    int level = 0;
    // Text that is not a whole number changes nothing. With 500 levels, "9999" leads to level 500
    // and "-3" to level 1.
    if (!field || !ParseWholeNumber(field->text, level)) return;
    int maxLevel = GameManager::Instance()->maxLevel;
    if (level > maxLevel) level = maxLevel;
    // No level below 1 exists: a jump there would leave an empty play area.
    if (level < 1) level = 1;
    // SetupLevel takes its level from the store, so the number must be written before that call;
    // assigning currentLevel here would be overwritten.
    PreferenceStore::SetInt(Constant::CURRENTLEVEL, level);
    if (ParticleSystem* fx = fx_emoji.Get()) {
        fx->gameObject()->SetActive(false);
        fx->Stop();
    }
    // Called directly rather than through NextGate, so a jump skips the gate used by the NEXT
    // button. The transition is switched on once the new level is in place.
    SetupLevel();
    SetActive(transitionNext, true);
    StartCoroutine(DeactiveObj(transitionNext));
}
