#pragma once
#include <string>
#include <vector>

#include "game/GameEnums.h"
#include "platform/assets/Reflection.h"
#include "platform/assets/TemplateRef.h"
#include "platform/core/Singleton.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ui/Text.h"

class LevelManager;

// Controller of the gameplay scene: sets up each level, records wins, gives hints, moves on.
class GamePlayManager final : public Singleton<GamePlayManager> {
public:
    // Level state
    GameMode gameMode = GameMode::Draw;
    GameState gameState = GameState::Playing;
    int currentLevel = 0;
    int currentLevel_FixHint = 0;
    Ref<LevelManager> levelManager;
    bool useHint = false;
    bool isShowHint = false;
    bool showTutLv2 = false;
    RoutineHandle modeDrag_corou;
    // Level display and win objects
    Ref<Text> textLevel;
    Ref<Text> textQuest;
    Ref<GameObject> btnHint;
    Ref<GameObject> btnNext;
    Ref<ParticleSystem> fxWin;
    Ref<GameObject> commingSoon;  // spelled so in the stored scenes
    Ref<GameObject> iconSuccess;
    Ref<GameObject> parentLevel;
    Ref<GameObject> transitionNext;
    TemplateRef hintObject;
    Ref<ParticleSystem> fx_emoji;
    std::vector<std::string> listMaterialEmoji;  // sprite paths indexed by TypeEmoji
    // Tutorials
    Ref<GameObject> tutorial_lv1, tutorial_lv2, tutorial_lv3, tutorial_lv7, tutorial_lv8,
        tutorial_lv13;
    // Mode tools
    Ref<GameObject> modeDraw_Line;
    Ref<GameObject> modeDelete_onMouseEvent;
    Ref<GameObject> modeDelete_Erase;
    Ref<GameObject> modeSearch_Glass;
    Ref<GameObject> modeXray_Glass;
    Ref<GameObject> modeDrag_Tut;
    std::vector<Ref<GameObject>> listUIMode;

    static void Reflect(TypeBuilder<GamePlayManager>& t);

    void Start() override;

    // Level set-up
    void SetupLevel();
    void SetupMode();
    void CheckHintTut();
    // Win, hint and next level
    void WinLevel(float timeDelay);
    void ShowEmoji();
    void ShowButtonNext();
    void ClickButtonHint();
    void ShowHintSuccess();
    Routine ShowTutDrag();
    void ClickButtonNext();
    void HideCommingSoon();  // spelled so: named by a delayed call
    Routine DeactiveObj(Ref<GameObject> obj);

private:
    void MoveOn();
    // Delete levels (GamePlayManagerDelete.cpp).
    void SetupDelete();
    void ShowHintDelete();
    LevelManager* Level() const;
};
