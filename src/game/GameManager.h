#pragma once
#include <string>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"
#include "services/AppServiceLink.h"

// The one component that lives for the whole run: audio and its switches, the number of levels,
// play time, scene changes, toasts and named analytics events.
class GameManager final : public Singleton<GameManager>, public AppServiceLink {
public:
    bool buildTest = false;
    int maxLevel = 1;
    Ref<AudioSource> audioBG;
    Ref<AudioSource> audioButton;
    Ref<AudioSource> audioWin;
    Ref<AudioSource> audioOutLevel;
    Ref<AudioSource> audioAchieved;
    Ref<AudioSource> audioNext;
    Ref<AudioSource> audioItems;
    float ratioScale = 1;
    bool loadRemoveConfigSuccess = false;  // spelled so in the stored scenes
    bool isIOS = false;
    bool hint_Content_iOS = false;
    std::vector<int> listLevelHint_iOS{1, 3, 4, 8, 17, 25, 26, 31, 47, 50, 62, 103, 124, 151};
    int startTimePlay = 0;
    int timePlay = 0;
    bool firebaseIsReady = false;
    int leveltest = 0;

    static void Reflect(TypeBuilder<GameManager>& t);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SetupMusic();
    void SetupSound();
    void CheckScreen();
    void PlaySoundWin();
    void PLaySoundButton();  // spelled so: bound by name from the scenes
    void PlaySoundOutLevel();
    void PlaySoundAchieved();
    void PlaySoundNext();
    void PlaySoundItems();
    void LoadScene(const std::string& sceneName);
    void ShowMessage(const std::string& message);
    void SaveTimePlay();
    void PauseAudioBG(bool pause);
    void PauseGameShowAds(bool pause) override;
    void LogEventFirebase(const std::string& eventName) override;
    void SetFirebaseIsReady(bool ready) override { firebaseIsReady = ready; }
    void SetLoadRemoveConfigSuccess(bool success) override { loadRemoveConfigSuccess = success; }

private:
    std::vector<AudioSource*> Effects() const;
    static void PlayFromStart(const Ref<AudioSource>& source);
};
