/*
 * Runs the start-up sequence and leaves for the gameplay scene. StartUp starts the bar and
 * PreloadLevel side by side, waits two seconds, then either loads the scene or first waits for an
 * opening ad. The ad is reached only on a later run, with the remote values loaded,
 * startapp_enable non-zero and an AdsManager present.
 */
#include "game/Splash.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/GamePlayManager.h"
#include "names/Constant.h"
#include "platform/anim/TweenShortcuts.h"
#include "platform/assets/Preloader.h"
#include "platform/core/Debug.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"

RIDDLEBOX_COMPONENT(Splash);

void Splash::Reflect(TypeBuilder<Splash>& t) {
    t.Field("textVersion", &Splash::textVersion).Field("imageFill", &Splash::imageFill);
    t.Operation("LoadScene", &Splash::LoadScene);
}

void Splash::Start() {
    // A run started on another scene keeps the services of this one but skips the sequence.
    if (!LaunchInfo::sceneOverride.empty()) return;
    StartCoroutine(StartUp());
}

void Splash::LoadScene() {
    GameManager::Instance()->LoadScene("GamePlay");
}

Routine Splash::PreloadLevel() {
    // After the first frame is up: the level the player goes on to gets its pictures ready
    // while the splash shows.
    co_await NextFrame();
    // A stored value below 1 falls back to level 1.
    int level = std::max(1, PreferenceStore::GetInt(Constant::CURRENTLEVEL, 1));
    Preloader::Preload(GamePlayManager::TemplatePathOf(level));
}

Routine Splash::StartUp() {
    if (textVersion) textVersion->text = std::string("VERSION - ") + Constant::VERSION;
    Screen::neverSleep = true;
    Application::targetFrameRate = 50;
    // Read before FIRSTOPEN is written below, so the first run is still recognised after the wait.
    bool opened = PreferenceStore::HasKey(Constant::FIRSTOPEN);
    if (Image* bar = imageFill.Get()) {
        bar->SetFillAmount(0);
        // On a first run the bar fills in the 2 seconds waited below. Later runs get 8, which
        // matches that wait plus a further 6 for the ad; a run that skips the ad leaves before the
        // bar is full.
        DOFillAmount(*bar, 1, opened ? 8.f : 2.f);
    }
    StartCoroutine(PreloadLevel());
    co_await WaitForSeconds(2);
    if (!opened) {
        PreferenceStore::SetInt(Constant::FIRSTOPEN, 1);
        LoadScene();
        co_return;
    }
    // Checked once, after the two seconds; values that arrive later do not bring the ad back into
    // this run.
    if (!GameManager::Instance()->loadRemoveConfigSuccess) {
        LoadScene();
        co_return;
    }
    Debug::Log("load remote config success");
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    if (!remote || remote->startapp_enable == 0) {
        LoadScene();
        co_return;
    }
    Debug::Log("startapp_enable true");
    int time = remote->time_load_startapp;
    // A negative time means 6 seconds, while 0 is kept and adds no real delay.
    if (time < 0) time = 6;
    Debug::Log("time_load_startapp_" + std::to_string(time));
    co_await WaitForSeconds(static_cast<float>(time));
    Debug::Log("show start ads" + std::to_string(time));
    // The ad's callback may come after this component is gone, so it goes through a Ref.
    Ref<Splash> self(this);
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) {
        LoadScene();
        co_return;
    }
    ads->ShowAdUnit(
        [self] {
            if (Splash* splash = self.Get()) splash->LoadScene();
        },
        Constant::FORCEADS_OPEN_GAME, false);
}
