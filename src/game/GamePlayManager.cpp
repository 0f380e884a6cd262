/*
 * Runs the gameplay scene as a cycle: SetupLevel reads the stored level number, builds its
 * template and lets SetupMode pick the tools; a solved level comes back through ReportSuccess and
 * then WinLevel, and ClickButtonNext leads to SetupLevel again. gameState (Playing, Success, Win)
 * gates the drag hint, the delayed NEXT button and the saving of a win on exit. Progress passes
 * from level to level through the preference store, not through currentLevel, so RecordWin has to
 * run before the next SetupLevel.
 */
#include "game/GamePlayManager.h"

#include "effects/UILogin7Day.h"
#include "game/GameManager.h"
#include "game/NextLevelGate.h"
#include "game/RatePopup.h"
#include "modes/LevelManager.h"
#include "names/Constant.h"
#include "names/RefActivation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TweenShortcuts.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Preloader.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/Feature_LEVEL_STATUS.h"
#include "services/RemoteConfigControl.h"
#include "services/Tracker.h"
#include "services/USER_PROPERTIES.h"

RIDDLEBOX_COMPONENT(GamePlayManager);

void GamePlayManager::Reflect(TypeBuilder<GamePlayManager>& t) {
    RIDDLEBOX_FIELDS(t, gameMode, gameState, currentLevel, currentLevel_FixHint, levelManager,
                     useHint, isShowHint, showTutLv2, textLevel, textQuest, btnHint, btnNext, fxWin,
                     commingSoon, iconSuccess, parentLevel, transitionNext, hintObject, fx_emoji,
                     listMaterialEmoji, tutorial_lv1, tutorial_lv2, tutorial_lv3, tutorial_lv7,
                     tutorial_lv8, tutorial_lv13, modeDraw_Line, modeDelete_onMouseEvent,
                     modeDelete_Erase, modeSearch_Glass, modeXray_Glass, modeDrag_Tut, listUIMode,
                     glassRest, slotRow);
    RIDDLEBOX_OPERATIONS(t, SetupLevel, ShowButtonNext, ClickButtonHint, ShowHintSuccess,
                         ClickButtonNext, CheckHintTut);
    ReflectSettings(t);
}

namespace {

void SendLevelStatus(Analytics::Feature_LEVEL_STATUS::ACTION_NAME action,
                     Analytics::Feature_LEVEL_STATUS::USE_HELP help, int level) {
    Analytics::Feature_LEVEL_STATUS record;
    record.action_name = action;
    record.use_help = help;
    record.level = std::to_string(level);
    Analytics::Tracker::LogEvent(record);
}

// Receives "1" at the first visit to level 1 and, after that, the won level plus one whenever a
// win sets a new highest level.
void SetUnlockLevel(const std::string& value) {
    Analytics::USER_PROPERTIES property;
    property.user_properties = Analytics::USER_PROPERTIES::USER_PROPERTIES_TYPE::unlock_level;
    property.value = value;
    Analytics::Tracker::SetUserProperties(property);
}
}  // namespace

// Null until a template with a LevelManager has been built, so callers test the result before
// using it.
LevelManager* GamePlayManager::Level() const {
    return levelManager.Get();
}

void GamePlayManager::Start() {
    // Before the panel's first animation frame moves anything.
    if (Animator* animator = settingAnimator.Get())
        for (std::size_t i = 0; i < animator->gameObject()->childCount(); ++i) {
            GameObject* child = animator->gameObject()->GetChild(i);
            settingsLayout.emplace_back(child, child->transform.localPosition);
        }
    SetupLevel();
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
    CheckCheat();
    SetupMusicSetting();
    SetupSoundSetting();
    SetupVibrateSetting();
}

// With both iOS flags set, each entry of listLevelHint_iOS is a template number to pass over;
// otherwise level and template are the same. Subtracting skipped turns an entry into the level at
// which its gap begins. With entries 5 and 8, level 4 plays template 4, level 6 plays 7, and level
// 7 passes both tests (7 >= 5, then 7 >= 8 - 1) and plays 9. The list must ascend: with 8 before
// 5, level 7 would play template 8.
int GamePlayManager::TemplateNumberOf(int level) {
    GameManager* game = GameManager::Instance();
    int number = level;
    if (game && game->hint_Content_iOS && game->isIOS) {
        int skipped = 0;
        for (int entry : game->listLevelHint_iOS)
            if (level >= entry - skipped) {
                ++number;
                ++skipped;
            }
    }
    return number;
}

// SetupLevel and the preload in WinLevel both take their path from here, so the template preloaded
// is the one built next.
std::string GamePlayManager::TemplatePathOf(int level) {
    return "Levels/Level" + std::to_string(TemplateNumberOf(level));
}

void GamePlayManager::SetupLevel() {
    GameManager* game = GameManager::Instance();
    // The number is corrected in memory alone; the store keeps its value until a win or a
    // developer jump writes it.
    currentLevel = PreferenceStore::GetInt(Constant::CURRENTLEVEL, 1);
    if (currentLevel > game->maxLevel) currentLevel = game->maxLevel;
    if (currentLevel < 1) {
        // Levels count from 1: a lower stored number would leave the player on a blank level.
        Debug::LogWarning("stored CurrentLevel " + std::to_string(currentLevel) +
                          " is below 1; playing level 1");
        currentLevel = 1;
    }
    // The resets come before SetupMode because the first Drag level sets useHint again through
    // ShowHintSuccess and starts a routine that runs only while gameState is Playing.
    useHint = false;
    // A new visit may record its win again, so a replayed level sends another finish event.
    winRecorded = false;
    // The level 2 drawing block belongs to that visit: a level set up in its place (a developer
    // jump) must not inherit it, or no Draw level could be drawn until the scene reloads.
    showTutLv2 = false;
    gameState = GameState::Playing;
    if (textLevel) textLevel->text = "LEVEL " + std::to_string(currentLevel);
    SetActive(btnHint, true);
    SetActive(btnNext, false);
    if (fxWin) fxWin->gameObject()->SetActive(false);
    SetActive(iconSuccess, false);

    currentLevel_FixHint = TemplateNumberOf(currentLevel);

    if (GameObject* parent = parentLevel.Get())
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            GameObject::Destroy(parent->GetChild(i));

    if (auto tpl = Resources::Load(TemplatePathOf(currentLevel))) {
        GameObject* level = Instantiate(*tpl, parentLevel.Get());
        if (level) {
            // The test is on the template number, not the level: with two templates passed over,
            // level 299 plays template 301 and is lowered too.
            if (currentLevel_FixHint > 300) level->transform.localPosition = {0, -0.7f, 0};
            if (auto* controller = level->GetComponent<LevelManager>()) {
                // levelManager and gameMode must be in place before SetupMode, which chooses tools
                // by mode and may at once show a hint that needs the controller.
                levelManager = controller;
                gameMode = controller->mode;
                if (textQuest) textQuest->text = controller->textQuest;
                SetupMode();
            }
        }
    }

    // A tutorial depends on whether its key exists, not on the value. The key is written as the
    // tutorial appears, so leaving the level midway does not bring it back.
    auto firstTime = [](const char* key) { return !PreferenceStore::HasKey(key); };
    if (currentLevel == 1 && firstTime(Constant::FIRSTTUT_LV1)) {
        PreferenceStore::SetInt(Constant::FIRSTTUT_LV1, 1);
        SetActive(tutorial_lv1, true);
        // The hint is given free here, without the reward video. Invoke takes the method by this
        // string, so a rename must change it as well.
        Invoke("ShowHintSuccess", 0.1f);
        SetUnlockLevel("1");
    } else if (currentLevel == 2 && firstTime(Constant::FIRSTTUT_LV2)) {
        // The value 0 means the tutorial was shown but its free hint is still to be taken;
        // ClickButtonHint turns it into 1. Storing 1 here would send that first press to the
        // reward video.
        PreferenceStore::SetInt(Constant::FIRSTTUT_LV2, 0);
        SetActive(tutorial_lv2, true);
        showTutLv2 = true;
    } else if (currentLevel == 3 && firstTime(Constant::FIRSTTUT_LV3)) {
        PreferenceStore::SetInt(Constant::FIRSTTUT_LV3, 1);
        SetActive(tutorial_lv3, true);
    } else if (currentLevel == 7 && firstTime(Constant::FIRSTTUT_LV7)) {
        PreferenceStore::SetInt(Constant::FIRSTTUT_LV7, 1);
        SetActive(tutorial_lv7, true);
        Invoke("ShowHintSuccess", 0.1f);
    } else if (currentLevel == 8 && firstTime(Constant::FIRSTTUT_LV8)) {
        PreferenceStore::SetInt(Constant::FIRSTTUT_LV8, 1);
        SetActive(tutorial_lv8, true);
    } else if (currentLevel == 13 && firstTime(Constant::FIRSTTUT_LV13)) {
        PreferenceStore::SetInt(Constant::FIRSTTUT_LV13, 1);
        SetActive(tutorial_lv13, true);
        Invoke("ShowHintSuccess", 0.1f);
    }

    // Carries the player's level number, not the template number, and goes out at every set-up,
    // replays and jumps included.
    SendLevelStatus(Analytics::Feature_LEVEL_STATUS::ACTION_NAME::_start,
                    Analytics::Feature_LEVEL_STATUS::USE_HELP::NONE, currentLevel);
}

// Switches each tool on or off instead of only adding the new mode's, because levels of different
// modes follow one another in the same scene and WinLevel turns some tools off.
void GamePlayManager::SetupMode() {
    for (auto& panel : listUIMode) SetActive(panel, false);
    bool draw = gameMode == GameMode::Draw, erase = gameMode == GameMode::Delete;
    SetActive(modeDraw_Line, draw);
    SetActive(modeDelete_onMouseEvent, erase);
    SetActive(modeDelete_Erase, erase);
    SetActive(modeSearch_Glass, gameMode == GameMode::Search);
    SetActive(modeXray_Glass, gameMode == GameMode::Xray);
    // A panel missing from the scene's list is ignored. Search and Xray share panel 2.
    auto showPanel = [&](std::size_t index) {
        if (index < listUIMode.size()) SetActive(listUIMode[index], true);
    };
    switch (gameMode) {
        case GameMode::Draw:
            showPanel(0);
            break;
        case GameMode::Delete:
            showPanel(1);
            SetupDelete();
            break;
        case GameMode::Search:
            showPanel(2);
            if (modeSearch_Glass) modeSearch_Glass->transform.SetPosition(Vector3(glassRest));
            break;
        case GameMode::Xray:
            showPanel(2);
            if (modeXray_Glass) modeXray_Glass->transform.SetPosition(Vector3(glassRest));
            break;
        case GameMode::Drag:
            showPanel(3);
            // The first Drag level played gets its hint free, once, whatever its level number.
            if (!PreferenceStore::HasKey(Constant::FIRSTTUT_Drag)) {
                PreferenceStore::SetInt(Constant::FIRSTTUT_Drag, 1);
                ShowHintSuccess();
            }
            break;
    }
}

// Reached from the Delete brush through EraserPressed. Tutorials 1 and 3 are closed by WinLevel
// and tutorial 2 by taking its hint, so they are left out here.
void GamePlayManager::CheckHintTut() {
    isShowHint = false;
    for (auto* tutorial : {&tutorial_lv7, &tutorial_lv8, &tutorial_lv13})
        if (*tutorial && (*tutorial)->activeSelf()) (*tutorial)->SetActive(false);
}

// Success covers the time between solving the level and WinLevel: EraserPlaying turns false, and
// RecordPendingWin can still save the win if the scene ends first.
void GamePlayManager::ReportSuccess() {
    gameState = GameState::Success;
    // A hint bought between the success display and the win would show nothing.
    SetActive(btnHint, false);
}

void GamePlayManager::WinLevel(float timeDelay) {
    LevelManager* level = Level();
    // Progress is stored before the display work, so closing the game during the celebration does
    // not cost the player the level.
    RecordWin();
    gameState = GameState::Win;
    // Its pictures decode while this win plays, so NEXT sets the level up at once.
    if (currentLevel < GameManager::Instance()->maxLevel)
        Preloader::Preload(TemplatePathOf(currentLevel + 1));
    SetActive(tutorial_lv1, false);
    SetActive(tutorial_lv3, false);
    if (ParticleSystem* fx = fxWin.Get()) {
        fx->gameObject()->SetActive(true);
        fx->Play();
    }
    SetActive(btnHint, false);
    if (iconSuccess && level && level->iconSuccess) {
        iconSuccess->transform.SetPosition(level->iconSuccess->transform.position());
        iconSuccess->SetActive(true);
    }
    ShowEmoji();
    switch (gameMode) {
        case GameMode::Drag:
            // The routine looks at gameState only when its 5-second wait ends. Left waiting, it
            // could wake in the next level, find Playing and a used hint there, and show the hand
            // again.
            if (IsRunning(modeDrag_corou)) StopCoroutine(modeDrag_corou);
            break;
        case GameMode::Search:
            SetActive(modeSearch_Glass, false);
            break;
        case GameMode::Delete:
            SetActive(modeDelete_onMouseEvent, false);
            break;
        default:
            break;
    }
    Invoke("ShowButtonNext", timeDelay);
    // A missing key reads as 0, so the offer returns at each milestone until a value above 4 is
    // stored.
    if (PreferenceStore::GetInt(Constant::KeyStar, 0) <= 4 && IsRateMilestone(currentLevel))
        if (RatePopup* rate = GetComponent<RatePopup>()) rate->ShowPopRateUs();
}

// Called by WinLevel or, when the scene ends early, by RecordPendingWin. winRecorded keeps a quit
// followed by OnDestroy from sending the finish event twice.
void GamePlayManager::RecordWin() {
    if (winRecorded) return;
    winRecorded = true;
    GameManager* game = GameManager::Instance();
    // On the last level the stored number stays put, so the next set-up plays that level again.
    if (currentLevel < game->maxLevel)
        PreferenceStore::SetInt(Constant::CURRENTLEVEL, currentLevel + 1);
    int countLogin = UILogin7Day::CurrentCount();
    // Holds for a win at or above the highest level reached. MAXLEVEL itself is not capped: with
    // 500 levels, the first win of level 500 stores 501, so replays fail 500 >= 501 and send no
    // further unlock event.
    if (currentLevel >= PreferenceStore::GetInt(Constant::MAXLEVEL, 1)) {
        PreferenceStore::SetInt(Constant::MAXLEVEL, currentLevel + 1);
        std::string winName =
            "WinLevel_" + std::to_string(currentLevel) + "_Day" + std::to_string(countLogin);
        Debug::Log("MaxLevel :" + std::to_string(currentLevel + 1));
        Debug::Log(winName);
        Debug::Log("USER_PROPERTIES_UnlockLevel :" + std::to_string(currentLevel));
        SetUnlockLevel(std::to_string(currentLevel + 1));
        // Level 12 won at a login count of 2 is logged as WinLevel_12_Day2; from a count of 3 on,
        // the name goes to the debug log alone.
        if (countLogin <= 2) game->LogEventFirebase(winName);
    }
    // The constant is both the key of the sent flag and the start of the event name, so changing
    // it would send the event again to players who already triggered it.
    if (currentLevel == 90 && PreferenceStore::GetInt(Constant::FB_EVENT_LEVEL90, 0) == 0) {
        PreferenceStore::SetInt(Constant::FB_EVENT_LEVEL90, 1);
        game->LogEventFirebase(std::string(Constant::FB_EVENT_LEVEL90) + "_Day" +
                               std::to_string(countLogin));
    }
    SendLevelStatus(Analytics::Feature_LEVEL_STATUS::ACTION_NAME::_finish,
                    useHint ? Analytics::Feature_LEVEL_STATUS::USE_HELP::_yes
                            : Analytics::Feature_LEVEL_STATUS::USE_HELP::_no,
                    currentLevel);
}

void GamePlayManager::RecordPendingWin() {
    // The player saw the success: leaving before the win display must not lose it.
    if (gameState == GameState::Success) RecordWin();
}

void GamePlayManager::OnDestroy() {
    RecordPendingWin();
}

void GamePlayManager::OnApplicationQuit() {
    RecordPendingWin();
}

void GamePlayManager::ShowEmoji() {
    ParticleSystem* fx = fx_emoji.Get();
    LevelManager* level = Level();
    if (!fx) return;
    fx->gameObject()->SetActive(true);
    // Without a level the first material is used; an index past the end of the list leaves the
    // texture as it was.
    std::size_t emoji = level ? static_cast<std::size_t>(level->typeEmoji) : 0;
    if (emoji < listMaterialEmoji.size()) fx->texture = listMaterialEmoji[emoji];
    if (level && level->posEmoji)
        fx->transform().SetPosition(level->posEmoji->transform.position());
    else
        fx->transform().SetPosition(Random::Range(0, 2) == 0 ? Vector3{2.2f, 3.5f, 0}
                                                             : Vector3{-2.2f, 3.5f, 0});
    fx->Play();
}

// Runs timeDelay after the win. If a developer jump has set up another level meanwhile, gameState
// is Playing again and the button stays hidden.
void GamePlayManager::ShowButtonNext() {
    if (gameState == GameState::Win) SetActive(btnNext, true);
}

void GamePlayManager::ClickButtonHint() {
    GameManager::Instance()->PLaySoundButton();
    // The free hint of level 2 can still be taken on a later visit, since the stored 0 outlives
    // the tutorial. This branch bypasses ShowHintSuccess, so useHint stays false and the reward
    // count does not grow.
    if (currentLevel == 2 && PreferenceStore::GetInt(Constant::FIRSTTUT_LV2, 0) == 0) {
        PreferenceStore::SetInt(Constant::FIRSTTUT_LV2, 1);
        SetActive(btnHint, false);
        if (LevelManager* level = Level()) level->ShowHintDraw();
        SetActive(tutorial_lv2, false);
        showTutLv2 = false;
        return;
    }
    // The press itself gives nothing; the hint comes from the callback.
    ShowRewardVideoFor(
        *this, [this] { ShowHintSuccess(); }, Constant::REWARDADS_HINT);
}

void GamePlayManager::ShowHintSuccess() {
    useHint = true;
    SetActive(btnHint, false);
    LevelManager* level = Level();
    switch (gameMode) {
        case GameMode::Draw:
            if (level) level->ShowHintDraw();
            break;
        case GameMode::Delete:
            ShowHintDelete();
            break;
        case GameMode::Search:
            isShowHint = true;
            if (level) level->ShowHintSearch();
            break;
        case GameMode::Drag:
            modeDrag_corou = StartCoroutine(ShowTutDrag());
            break;
        case GameMode::Xray:
            isShowHint = true;
            if (level) level->ShowHintXray();
            break;
    }
    // n is the count before this hint, so n == 2 is the third and n == 4 the fifth. Free hints
    // that come through here count too. The stored flag limits each event to one sending.
    int n = PreferenceStore::GetInt(Constant::CountRewardAds, 0);
    PreferenceStore::SetInt(Constant::CountRewardAds, n + 1);
    const char* flag = n == 2   ? Constant::FB_EVENT_REWARD3
                       : n == 4 ? Constant::FB_EVENT_REWARD5
                                : nullptr;
    if (flag && PreferenceStore::GetInt(flag, 0) == 0) {
        PreferenceStore::SetInt(flag, 1);
        GameManager::Instance()->LogEventFirebase(flag);
    }
}

// Repeats a hand gliding from the item to its target: 2.5 seconds of movement, then hidden for the
// rest of the 5-second cycle. Level and hand are looked up again on each pass because either may
// be gone after the wait.
Routine GamePlayManager::ShowTutDrag() {
    const Vector3 handOffset{0.55f, -0.45f, 0};
    while (gameState == GameState::Playing && useHint) {
        LevelManager* level = Level();
        GameObject* hand = modeDrag_Tut.Get();
        if (level && level->itemDrag && level->posSuccessDrag && hand) {
            hand->transform.SetPosition(level->itemDrag->transform.position() + handOffset);
            hand->SetActive(true);
            // The tween may outlast the hand, so the callback holds a Ref and tests it instead of
            // keeping the raw pointer.
            Ref<GameObject> handRef(hand);
            DOMove(hand->transform, level->posSuccessDrag->transform.position() + handOffset, 2.5f)
                .OnComplete([handRef] {
                    if (GameObject* h = handRef.Get()) h->SetActive(false);
                });
        }
        co_await WaitForSecondsRealtime(5);
    }
}

void GamePlayManager::ClickButtonNext() {
    GameManager* game = GameManager::Instance();
    game->PLaySoundButton();
    game->PlaySoundNext();
    // SetupLevel does not hide the emoji effect, so whoever leaves a won level stops it first;
    // Hacklevel does the same.
    if (ParticleSystem* fx = fx_emoji.Get()) {
        fx->gameObject()->SetActive(false);
        fx->Stop();
    }
    // SetupLevel is handed over as a callback, so the gate decides when the next level is built.
    // The second argument is true on the last level, where no further one exists.
    NextGate().Next(*this, currentLevel >= game->maxLevel, currentLevel, [this] { SetupLevel(); });
}

NextLevelGate GamePlayManager::NextGate() const {
    return {commingSoon, transitionNext, &RemoteConfigControl::level_noads,
            Constant::FORCEADS_NEXT_LEVEL};
}
