/*
 * Runs the erase-mode scene as a loop of spawn, stroke, verdict and next level. Start restores the
 * stored level and SpawnLevel puts its template into the scene; each release of the finger then
 * goes to CheckVictory, which asks the brush whether the stroke won. A win raises _isWin, which
 * holds off further verdicts, and moves _levelCurrent on at once, so from then until the next
 * spawn it names the level to come, not the one on screen. ClickNext leads, at times through an
 * ad, to MoveOn, which spawns that level and lowers _isWin after a short delay.
 */
#include "erase_mode/GameManagerModeDelete.h"

#include "effects/UILogin7Day.h"
#include "erase/HintObject.h"
#include "erase/ObjectEraser.h"
#include "erase_mode/LevelControl.h"
#include "erase_mode/SettingsManager.h"
#include "game/GameManager.h"
#include "game/RatePopup.h"
#include "names/Constant.h"
#include "names/RefActivation.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
#include "services/Vibration.h"

RIDDLEBOX_COMPONENT(GameManagerModeDelete);

void GameManagerModeDelete::Reflect(TypeBuilder<GameManagerModeDelete>& t) {
    using G = GameManagerModeDelete;
    t.Field("_settingsManager", &G::_settingsManager)
        .Field("_isWin", &G::_isWin)
        .Field("_inGame", &G::_inGame)
        .Field("_levelCurrent", &G::_levelCurrent)
        .Field("_levelMax", &G::_levelMax)
        .Field("_btHint", &G::_btHint)
        .Field("_btNext", &G::_btNext)
        .Field("_levelText", &G::_levelText)
        .Field("_levelEdit", &G::_levelEdit)
        .Field("_tempLevel", &G::_tempLevel)
        .Field("_winParticles", &G::_winParticles)
        .Field("_transition", &G::_transition)
        .Field("_textcommingSoon", &G::_textcommingSoon)
        .Field("popupRate", &G::popupRate)
        .Field("contentPopRate", &G::contentPopRate)
        .Field("starOn", &G::starOn)
        .Field("starOff", &G::starOff)
        .Field("_Star", &G::m_Star)
        .Field("Rate", &G::Rate)
        .Field("Rate_success", &G::Rate_success)
        .Field("flareHint", &G::flareHint)
        .Field("onMouseEvent", &G::onMouseEvent)
        .Field("closeRate", &G::closeRate)
        .Field("gameMode", &G::gameMode)
        .Field("gameState", &G::gameState);
    // HideCommingSoon has to stay among the operations, because ClickNext's delayed call names it
    // by string.
    t.Operation("ClickNext", &G::ClickNext)
        .Operation("ClickHint", &G::ClickHint)
        .Operation("ClickButtonMenu", &G::ClickButtonMenu)
        .Operation("Rate_Star", &G::Rate_Star)
        .Operation("ClosePopRate", &G::ClosePopRate)
        .Operation("HideCommingSoon", &G::HideCommingSoon);
}

namespace {
std::string LevelPath(int id) {
    return std::string(Constant::LevelSource) + std::to_string(id);
}
}  // namespace

// A negative id is turned down before any file is looked up. The .json ending is added for this
// test alone; Resources::Load gets the path without it.
bool GameManagerModeDelete::HasLevel(int id) {
    return id >= 0 && !Resources::FindFile(LevelPath(id) + ".json").empty();
}

// Counts up from 0 until a number has no template: with 0, 1, 2 and 4 present it returns 2, since
// a gap ends the search.
int GameManagerModeDelete::LastLevel() {
    int last = -1;
    while (HasLevel(last + 1)) ++last;
    return last;
}

void GameManagerModeDelete::Start() {
    GameManager* game = GameManager::Instance();
    // This scene plays its own music; the menu button gives the main music back.
    game->PauseAudioBG(true);
    Eraser::Instance()->SetHost(this);
    _levelMax = PreferenceStore::GetInt(Constant::MAXLEVEL_MODE_DELETE, 0);
    _levelCurrent = PreferenceStore::GetInt(Constant::CURRENTLEVEL_DELETE, 0);
    // Two caps apply in turn: with 9 stored, a maxLevel of 7 and templates up to 4, the level
    // becomes 7 and then 4.
    if (_levelCurrent > game->maxLevel) _levelCurrent = game->maxLevel;
    // A number past this scene's own last level would open an empty scene and stay stored.
    if (const int last = LastLevel(); _levelCurrent > last) _levelCurrent = last < 0 ? 0 : last;
    SpawnLevel(_levelCurrent);
    if (game->isIOS && _levelText) _levelText->transform().localPosition += Vector3{0, -50, 0};
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
}

void GameManagerModeDelete::PlaySound(int id) {
    if (SettingsManager* sounds = _settingsManager.Get()) sounds->ChangeSound(id);
}

// Clamps only its own copy of id: _levelCurrent stays as the caller left it, while the stored
// number and the label get the clamped one.
void GameManagerModeDelete::SpawnLevel(int id) {
    SetActive(onMouseEvent, true);
    GameManager* game = GameManager::Instance();
    if (id > game->maxLevel) id = game->maxLevel;
    // Checked before anything changes: a missing level leaves the current one playable and
    // the stored number as it was.
    std::shared_ptr<const Template> level = Resources::Load(LevelPath(id));
    if (!level) {
        Debug::LogError("erase-mode level " + LevelPath(id) +
                        " cannot be loaded; the current level stays");
        return;
    }
    PreferenceStore::SetInt(Constant::CURRENTLEVEL_DELETE, id);
    if (GameObject* old = _tempLevel.Get()) GameObject::Destroy(old);
    GameObject* copy = Instantiate(*level, _inGame.Get());
    _tempLevel = copy;
    if (copy) {
        copy->transform.localPosition = {0, 0.8f, 0};
        if (auto* control = copy->GetComponent<LevelControl>(); control && _levelEdit)
            _levelEdit->text = control->_questEN;
    }
    SetActive(_btHint, true);
    SetActive(_btNext, false);
    SetActive(flareHint, true);
    if (Text* label = _levelText.Get()) label->text = Constant::LevelText + std::to_string(id);
    // The state returns to Playing before the brush is told of the level, and by then the new copy
    // already stands in _tempLevel.
    gameState = GameState::Playing;
    Eraser::Instance()->OnSpawnLevel();
}

void GameManagerModeDelete::Update() {
    if (Input::GetMouseButtonUp(0)) CheckVictory();
}

// A stroke that does not win only plays the wrong sound and changes no state here. A win is
// handled once, as _isWin turns away further releases until DeactiveObj clears it.
void GameManagerModeDelete::CheckVictory() {
    if (_isWin) return;
    Eraser* brush = Eraser::Instance();
    if (!brush->CheckWin()) {
        PlaySound(SettingsManager::kWrong);
        return;
    }
    _isWin = true;
    gameState = GameState::Win;
    SetActive(onMouseEvent, false);
    SetActive(_btHint, false);
    SetActive(flareHint, false);
    // The routine waits a second before it reads _levelCurrent, so it sees the number raised on
    // the next line.
    StartCoroutine(SetActiveNext());
    ++_levelCurrent;
    // Winning an earlier level again leaves the stored maximum alone. A first win of level 4 makes
    // _levelCurrent 5, stores 5 and, with a login count of 2, logs "WinLevel_Day2_4".
    if (_levelCurrent > _levelMax) {
        _levelMax = _levelCurrent;
        PreferenceStore::SetInt(Constant::MAXLEVEL_MODE_DELETE, _levelMax);
        Debug::Log("MaxLevel_Delete :" + std::to_string(_levelMax));
        const int countLogin = UILogin7Day::CurrentCount();
        if (countLogin <= 3)
            GameManager::Instance()->LogEventFirebase("WinLevel_Day" + std::to_string(countLogin) +
                                                      "_" + std::to_string(_levelCurrent - 1));
    }
    PlaySound(SettingsManager::kComplete);
    if (PreferenceStore::GetInt(Constant::VibrateOff, 0) == 0) Vibration::Vibrate();
    if (ParticleSystem* particles = _winParticles.Get()) particles->Play();
    brush->ResetEraser();
    PlayLevelWin();
}

void GameManagerModeDelete::PlayLevelWin() {
    GameObject* level = _tempLevel.Get();
    LevelControl* control = level ? level->GetComponent<LevelControl>() : nullptr;
    // Only a template that authors a win of its own swaps its pictures for it; the others keep
    // the winning stroke on screen.
    if (control && (control->_anim || control->_winObj)) control->CallWin();
}

// Opens the rating popup, when one is due, before the next button appears. The level number has
// already moved on, so 11 means that level 10 has just been won.
Routine GameManagerModeDelete::SetActiveNext() {
    co_await WaitForSeconds(1);
    const bool milestone =
        _levelCurrent == 11 || _levelCurrent == 26 || _levelCurrent == 51 || _levelCurrent == 101;
    if (milestone && PreferenceStore::GetInt("CheckRate", 0) == 0) ShowPopRateUs();
    SetActive(_btNext, true);
}

void GameManagerModeDelete::ClickNext() {
    PlaySound(SettingsManager::kNext);
    // Past the last level, or past the last level that has been made: the notice.
    if (_levelCurrent > GameManager::Instance()->maxLevel || !HasLevel(_levelCurrent)) {
        SetActive(_textcommingSoon, true);
        Invoke("HideCommingSoon", 3);
        return;
    }
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    const int levelNoAds = remote ? remote->level_noads_mode_delete : 2;
    AdsManager* ads = AdsManager::instance.Get();
    // Levels up to and including levelNoAds open without an ad. With the fallback of 2, winning
    // level 1 goes straight to level 2, while winning level 2 leads to an ad before level 3.
    if (_levelCurrent > levelNoAds && ads) {
        // The callback may come after this scene has gone, so it holds a Ref and asks it for the
        // controller again instead of capturing the bare pointer.
        Ref<GameManagerModeDelete> self(this);
        ads->ShowAdUnit(
            [self] {
                if (GameManagerModeDelete* mode = self.Get()) mode->MoveOn();
            },
            Constant::FORCEADS_NEXT_LEVEL_MODE_DELETE, false);
        return;
    }
    MoveOn();
}

void GameManagerModeDelete::MoveOn() {
    SpawnLevel(_levelCurrent);
    SetActive(_transition, true);
    StartCoroutine(DeactiveObj(_transition));
}

void GameManagerModeDelete::HideCommingSoon() {
    SetActive(_textcommingSoon, false);
}

// MoveOn's _isWin stays up until here, half a second after the spawn, so a release during the
// transition is not judged against the new level.
Routine GameManagerModeDelete::DeactiveObj(Ref<GameObject> obj) {
    co_await WaitForSeconds(0.5f);
    SetActive(obj, false);
    _isWin = false;
}

void GameManagerModeDelete::ClickHint() {
    GameManager::Instance()->PLaySoundButton();
    // Level 2 gives its hint at once. Elsewhere GrantHint waits for the reward callback, and
    // without an ads service the click gives no hint.
    if (_levelCurrent == 2) {
        GrantHint();
        return;
    }
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) return;
    Ref<GameManagerModeDelete> self(this);
    ads->ShowRewardVideo(
        [self] {
            if (GameManagerModeDelete* mode = self.Get()) mode->GrantHint();
        },
        Constant::REWARDADS_HINT_MODE_DELETE);
}

// Asks each picture in the brush's list that has a hint object to show it, then hides the button
// and its flare until SpawnLevel brings them back.
void GameManagerModeDelete::GrantHint() {
    for (const Ref<ObjectEraser>& picture : Eraser::Instance()->objectErasers)
        if (ObjectEraser* p = picture.Get(); p && p->hintObject) p->hintObject->CallHint();
    PlaySound(SettingsManager::kClick);
    SetActive(_btHint, false);
    SetActive(flareHint, false);
}

void GameManagerModeDelete::ClickButtonMenu() {
    GameManager* game = GameManager::Instance();
    if (AudioSource* music = game->audioBG.Get()) music->Play();
    game->LoadScene("Menu");
}

RatePopup GameManagerModeDelete::RateView() {
    return {popupRate, contentPopRate, starOn, starOff, m_Star, Rate, Rate_success, closeRate};
}

void GameManagerModeDelete::ShowPopRateUs() {
    RateView().Show();
}

void GameManagerModeDelete::Rate_Star(int index) {
    GameManager::Instance()->PLaySoundButton();
    RateView().ChooseStars(index);
    StartCoroutine(ShowRateSuccess());
}

// The thanks come one second after the stars are chosen, and the popup closes half a second later
// unless closeRate is set by then.
Routine GameManagerModeDelete::ShowRateSuccess() {
    co_await WaitForSeconds(1);
    RateView().ShowThanks();
    co_await WaitForSeconds(0.5f);
    if (!closeRate) ClosePopRate();
}

void GameManagerModeDelete::ClosePopRate() {
    GameManager::Instance()->PLaySoundButton();
    RateView().Close();
}
