#pragma once
#include <vector>

#include "erase/Eraser.h"
#include "names/GameEnums.h"
#include "platform/assets/Reflection.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"

class SettingsManager;
struct RatePopup;

// The controller of the erase-mode scene: its own sequence of Delete levels from level 0, each
// judged when the finger is lifted, with a next button behind an interstitial, a hint behind a
// rewarded video and a rating prompt at milestones. It is the brush's host: the brush acts while
// this scene's state is Playing, which a spawned level sets and a win ends.
class GameManagerModeDelete final : public Component, public EraserHost {
public:
    Ref<SettingsManager> _settingsManager;
    bool _isWin = false;
    Ref<GameObject> _inGame;
    int _levelCurrent = 0;
    int _levelMax = 0;
    Ref<GameObject> _btHint;
    Ref<GameObject> _btNext;
    Ref<Text> _levelText;
    Ref<Text> _levelEdit;
    Ref<GameObject> _tempLevel;
    Ref<ParticleSystem> _winParticles;
    Ref<GameObject> _transition;
    Ref<GameObject> _textcommingSoon;  // spelled so in the stored scenes
    Ref<GameObject> popupRate;
    Ref<RectTransform> contentPopRate;
    Sprite starOn, starOff;
    std::vector<Ref<Image>> m_Star;  // "_Star" in scenes: a leading _ before a capital is reserved
    Ref<GameObject> Rate, Rate_success;
    Ref<GameObject> flareHint;
    Ref<GameObject> onMouseEvent;
    bool closeRate = false;
    // What the brush reads: always Delete here; Playing from a spawn to the winning release.
    GameMode gameMode = GameMode::Delete;
    GameState gameState = GameState::Playing;

    static void Reflect(TypeBuilder<GameManagerModeDelete>& t);

    void Start() override;
    void Update() override;

    void ClickNext();
    void ClickHint();
    void ClickButtonMenu();
    void Rate_Star(int index);
    void ClosePopRate();
    void HideCommingSoon();  // spelled so: named by a delayed call
    void SpawnLevel(int id);
    void CheckVictory();
    void ShowPopRateUs();

    // A template "Level_2_<id>" exists.
    static bool HasLevel(int id);
    // The highest level number with a template (they run from 0 without a gap); -1 for none.
    static int LastLevel();

    bool EraserDeleteMode() const override { return gameMode == GameMode::Delete; }
    bool EraserPlaying() const override { return gameState == GameState::Playing; }
    void EraserPressed() override {}

private:
    Routine SetActiveNext();
    Routine DeactiveObj(Ref<GameObject> obj);
    Routine ShowRateSuccess();
    void MoveOn();
    void PlayLevelWin();
    RatePopup RateView();
    void GrantHint();
    void PlaySound(int id);
};
