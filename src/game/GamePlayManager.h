#pragma once
#include <string>
#include <utility>
#include <vector>

#include "erase/EraserHost.h"
#include "names/GameEnums.h"
#include "platform/assets/Reflection.h"
#include "platform/assets/TemplateRef.h"
#include "platform/core/Singleton.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Text.h"

class Animator;
class Image;
class InputField;
class LevelManager;
struct NextLevelGate;
class RectTransform;

// Controller of the gameplay scene: sets up each level, records wins, gives hints, moves on.
// It hosts the brush of Delete levels.
class GamePlayManager final : public Singleton<GamePlayManager>, public EraserHost {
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
    // The layout below the picture, the same for every level: where both glasses rest at each
    // set-up (clear of the card and the slot row) and the centre of a Search level's slot row.
    Vector2 glassRest{4.25f, -5.5f};
    Vector2 slotRow{0, -5.3f};
    // Settings panel, quit and developer panels (GamePlayManagerSettings.cpp)
    Ref<Image> music, sound, vibrate;
    Sprite musicOn, musicOff, soundOn, soundOff, vibrateOn, vibrateOff;
    Ref<Animator> settingAnimator;
    std::string settingOn = "SettingsOn";
    std::string settingOff = "SettingsOff";
    bool activeSetting = false;
    Ref<GameObject> popupQuit;
    Ref<RectTransform> contentPopQuit;
    Ref<GameObject> DevMode;
    Ref<InputField> input;
    int clickCheat = 0;

    static void Reflect(TypeBuilder<GamePlayManager>& t);
    static void ReflectSettings(TypeBuilder<GamePlayManager>& t);

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Level set-up
    void SetupLevel();
    // The template a level number plays (iOS builds without the hint content skip some).
    static int TemplateNumberOf(int level);
    static std::string TemplatePathOf(int level);
    void SetupMode();
    void CheckHintTut();
    // Win, hint and next level. The level's controller reports its solved state (the success
    // display starts; no more play, no hint) and, after that display, its win.
    void ReportSuccess();
    void WinLevel(float timeDelay);
    // The progress and events of a win, once per level visit.
    void RecordWin();
    void RecordPendingWin();
    void ShowEmoji();
    void ShowButtonNext();
    void ClickButtonHint();
    void ShowHintSuccess();
    Routine ShowTutDrag();
    void ClickButtonNext();
    // Settings panel
    void ClickButtonSetting();
    // Opens or closes the panel at once, as its scene lays it out open, when a clip is missing.
    void ShowSettingsWithoutAnimation();
    void ButtonMusic();
    void ButtonSound();
    void ButtonVibrate();
    void SetupMusicSetting();
    void SetupSoundSetting();
    void SetupVibrateSetting();
    void ClickVibration(int milliseconds);
    // Whether a win of `level` offers the rating popup.
    static bool IsRateMilestone(int level);
    // Quit popup
    void OpenPopupQuit();
    void ClosePopupQuit();
    void QuitGame();
    // Developer level jump
    void CheckCheat();
    void Cheat();
    void Hacklevel();  // spelled so: bound by name from the scene
    // Taps on the hidden control beyond which the developer panel unlocks (the 10th tap).
    static constexpr int kCheatTaps = 9;

    // The brush of Delete levels (GamePlayManagerDelete.cpp).
    bool EraserDeleteMode() const override;
    bool EraserPlaying() const override;
    void EraserPressed() override;

private:
    bool winRecorded = false;
    // The settings panel's children as the scene lays them out (open), taken at Start.
    std::vector<std::pair<Ref<GameObject>, Vector3>> settingsLayout;
    NextLevelGate NextGate() const;
    // Delete levels (GamePlayManagerDelete.cpp).
    void SetupDelete();
    void ShowHintDelete();
    LevelManager* Level() const;
};
