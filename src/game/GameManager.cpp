/*
 * Holds the audio, settings and play time that the scenes share through the singleton. Awake
 * installs the service link and settles maxLevel before Start reads it; Start then applies the
 * stored switches and opens the play-time count. SaveTimePlay closes a stretch of play on pause
 * and on quit and begins the next. Mute lives in the volumes alone: the play methods start their
 * source even when muted, so SetupMusic or SetupSound has to run after a switch changes for the
 * change to be heard.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "names/Constant.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/sdk/Services.h"
#include "platform/store/PreferenceStore.h"
#include "services/Feature_LEVEL_STATUS.h"
#include "services/Tracker.h"
#include "services/USER_PROPERTIES.h"

RIDDLEBOX_COMPONENT(GameManager);

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("buildTest", &GameManager::buildTest)
        .Field("maxLevel", &GameManager::maxLevel)
        .Field("audioBG", &GameManager::audioBG)
        .Field("audioButton", &GameManager::audioButton)
        .Field("audioWin", &GameManager::audioWin)
        .Field("audioOutLevel", &GameManager::audioOutLevel)
        .Field("audioAchieved", &GameManager::audioAchieved)
        .Field("audioNext", &GameManager::audioNext)
        .Field("audioItems", &GameManager::audioItems)
        .Field("ratioScale", &GameManager::ratioScale)
        .Field("loadRemoveConfigSuccess", &GameManager::loadRemoveConfigSuccess)
        .Field("isIOS", &GameManager::isIOS)
        .Field("hint_Content_iOS", &GameManager::hint_Content_iOS)
        .Field("listLevelHint_iOS", &GameManager::listLevelHint_iOS)
        .Field("startTimePlay", &GameManager::startTimePlay)
        .Field("timePlay", &GameManager::timePlay)
        .Field("firebaseIsReady", &GameManager::firebaseIsReady)
        .Field("leveltest", &GameManager::leveltest);
    t.Operation("SetupMusic", &GameManager::SetupMusic)
        .Operation("SetupSound", &GameManager::SetupSound)
        .Operation("PlaySoundWin", &GameManager::PlaySoundWin)
        .Operation("PLaySoundButton", &GameManager::PLaySoundButton)
        .Operation("PlaySoundOutLevel", &GameManager::PlaySoundOutLevel)
        .Operation("PlaySoundAchieved", &GameManager::PlaySoundAchieved)
        .Operation("PlaySoundNext", &GameManager::PlaySoundNext)
        .Operation("PlaySoundItems", &GameManager::PlaySoundItems)
        .Operation("SaveTimePlay", &GameManager::SaveTimePlay);
}

void GameManager::Awake() {
    // The ad controller and the remote configuration reach this service through the link.
    AppServiceLink::Install(*this);
    Application::targetFrameRate = 50;
    GameObject::DontDestroyOnLoad(gameObject());
    // Only the length of the list counts: its 14 default entries turn a maxLevel of 100 into 86.
    // Done in Awake, so that Start stores the reduced number under buildTest.
    if (hint_Content_iOS && isIOS) maxLevel -= static_cast<int>(listLevelHint_iOS.size());
}

// Pairs with the Install in Awake, so that the link does not outlive the manager it points to.
void GameManager::OnDestroy() {
    AppServiceLink::Uninstall(*this);
}

void GameManager::Start() {
    // A leveltest of 0 keeps the stored level; a positive one overwrites it at each start.
    if (leveltest > 0) PreferenceStore::SetInt(Constant::CURRENTLEVEL, leveltest);
    if (buildTest) PreferenceStore::SetInt(Constant::MAXLEVEL, maxLevel);
    SetupMusic();
    SetupSound();
    CheckScreen();
    startTimePlay = static_cast<int>(Time::time);
    Services::Analytics().SetUserId(Services::Device().DeviceUniqueIdentifier());
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveTimePlay();
}

void GameManager::OnApplicationQuit() {
    SaveTimePlay();
}

void GameManager::SetupMusic() {
    if (AudioSource* bg = audioBG.Get())
        bg->volume = PreferenceStore::GetInt(Constant::MusicMute, 0) != 0 ? 0.f : 1.f;
}

// Gathers the effect sources that are set and skips empty references. The music is left out, as it
// has a mute switch of its own. The raw pointers are meant for use at once, not for keeping.
std::vector<AudioSource*> GameManager::Effects() const {
    std::vector<AudioSource*> effects;
    for (const Ref<AudioSource>* r :
         {&audioButton, &audioWin, &audioOutLevel, &audioAchieved, &audioNext, &audioItems})
        if (AudioSource* s = r->Get()) effects.push_back(s);
    return effects;
}

void GameManager::SetupSound() {
    bool muted = PreferenceStore::GetInt(Constant::SoundMute, 0) != 0;
    for (AudioSource* s : Effects()) s->volume = muted ? 0.f : 1.f;
    // The next-level whoosh sits under the other effects.
    if (!muted && audioNext) audioNext->volume = 0.5f;
}

void GameManager::CheckScreen() {
    // Both sides are cast first, since whole-number division would give 0 on an upright screen.
    float ratio = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    char text[64];
    std::snprintf(text, sizeof text, "ratio :%g", ratio);
    Debug::Log(text);
    // A 1080 by 2400 screen gives 0.45 and so a scale of 0.9; 1080 by 1920 gives 0.5625, just over
    // the limit, and keeps 1.
    ratioScale = ratio < 0.56f ? 0.9f : 1.f;
}

void GameManager::PlayFromStart(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get()) s->Play();
}

void GameManager::PlaySoundWin() {
    PlayFromStart(audioWin);
}
void GameManager::PLaySoundButton() {
    PlayFromStart(audioButton);
}
void GameManager::PlaySoundOutLevel() {
    PlayFromStart(audioOutLevel);
}
void GameManager::PlaySoundAchieved() {
    PlayFromStart(audioAchieved);
}
void GameManager::PlaySoundNext() {
    PlayFromStart(audioNext);
}
void GameManager::PlaySoundItems() {
    PlayFromStart(audioItems);
}

void GameManager::LoadScene(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
}

void GameManager::ShowMessage(const std::string& message) {
    Services::Device().ShowToast(message);
}

// With 100 stored, a start of 20 and a clock at 50.7, this stores 130 and moves the start to 50;
// the 0.7 cut off here is picked up by the next call. Moving the start is what keeps a second call
// from adding the same stretch again.
void GameManager::SaveTimePlay() {
    int stored = PreferenceStore::GetInt(Constant::FIREBASE_USER_TIME_PLAY, 0);
    // Saturates: a stored total near the top of an int must not wrap to a negative time.
    double total = static_cast<double>(stored) + (Time::time - startTimePlay);
    timePlay = static_cast<int>(
        std::clamp(total, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    PreferenceStore::SetInt(Constant::FIREBASE_USER_TIME_PLAY, timePlay);
    startTimePlay = static_cast<int>(Time::time);
    Debug::Log("TimePLay :" + std::to_string(timePlay));
    Analytics::USER_PROPERTIES property;
    property.user_properties = Analytics::USER_PROPERTIES::USER_PROPERTIES_TYPE::time_play;
    property.value = std::to_string(timePlay);
    Analytics::Tracker::SetUserProperties(property);
}

void GameManager::PauseAudioBG(bool pause) {
    if (AudioSource* bg = audioBG.Get()) {
        if (pause)
            bg->Pause();
        else
            bg->Play();
    }
}

// Acts on iOS alone. Sources are silenced by volume and not stopped, and the way back goes through
// SetupSound and SetupMusic, so a player's mute and the lower level of audioNext survive the ad.
void GameManager::PauseGameShowAds(bool pause) {
    if (!isIOS) return;
    if (pause) {
        for (AudioSource* s : Effects()) s->volume = 0;
        if (audioBG) audioBG->volume = 0;
        Time::timeScale = 0;
    } else {
        Time::timeScale = 1;
        SetupSound();
        SetupMusic();
    }
}

// An event that arrives before the ready flag is set is dropped, not queued.
void GameManager::LogEventFirebase(const std::string& eventName) {
    if (!firebaseIsReady) return;
    Services::Analytics().LogEvent(eventName);
}
