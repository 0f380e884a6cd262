#pragma once
#include <string>

#include "platform/assets/Reflection.h"
#include "platform/assets/TemplateRef.h"
#include "platform/render/ui/Text.h"

class EffectCoin;
class EffectUpScore;

// The home screen: progress of the main sequence and of the erase-mode scene, and a level select
// of numbered tiles (solved ones marked, locked ones greyed out). Continue and the erase-mode
// entry are SceneButtons.
class MenuManager final : public Component {
public:
    // Stores how many solved levels the menu last showed, so that new ones are celebrated once.
    static constexpr const char* kSeenSolved = "MenuSeenSolved";

    Ref<Text> textContinue;
    Ref<Text> textProgress;  // solved levels; counts up when new ones were solved
    Ref<Text> textTotal;     // "/ 38"
    Ref<Text> textDeleteProgress;
    Ref<GameObject> panelLevels;
    Ref<GameObject> tileParent;
    TemplateRef tileTemplate;
    Ref<Text> textPage;
    Ref<GameObject> notice;
    Ref<Text> textNotice;
    Ref<EffectCoin> coin;
    Ref<EffectUpScore> counterEffect;
    int columns = 5;
    int rows = 6;
    Vector2 tileSpacing{190, 190};
    int page = 0;
    Ref<GameObject> popupQuit;

    static void Reflect(TypeBuilder<MenuManager>& t);

    void Start() override;
    // The back key.
    void Update() override;

    void OpenLevelSelect();
    void CloseLevelSelect();
    void NextPage();
    void PrevPage();
    void ClickLevel(int level);
    void HideNotice();
    void OpenPopupQuit();
    void ClosePopupQuit();
    void QuitGame();

    // Solved main levels (levels below "MaxLevel", up to the last level).
    static int SolvedLevels();
    // Erase-mode levels that have a template, counted from level 0 without a gap.
    static int DeleteLevelCount();

private:
    void ShowProgress();
    void BuildPage();
    void ShowNotice(const std::string& text);
    int PageCount() const;
};
