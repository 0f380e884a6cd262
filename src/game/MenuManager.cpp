/*
 * Runs the home screen: progress texts, a paged grid of level tiles, a locked-level notice and a
 * quit popup. Start hides the panel and the notice and fills the texts; after that the buttons and
 * the back key drive it. OpenLevelSelect picks a page and BuildPage fills it anew, as it does for
 * NextPage and PrevPage. Pressing a tile ends in ClickLevel, which stores the level and loads the
 * gameplay scene. Progress comes from the preference store, where MAXLEVEL is the first level not
 * yet solved.
 */
#include "game/MenuManager.h"

#include <algorithm>

#include "effects/EffectCoin.h"
#include "effects/EffectUpScore.h"
#include "game/GameManager.h"
#include "names/Constant.h"
#include "names/RefActivation.h"
#include "platform/assets/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/sdk/Services.h"
#include "platform/store/PreferenceStore.h"

RIDDLEBOX_COMPONENT(MenuManager);

void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
    t.Field("textContinue", &MenuManager::textContinue)
        .Field("textProgress", &MenuManager::textProgress)
        .Field("textTotal", &MenuManager::textTotal)
        .Field("textDeleteProgress", &MenuManager::textDeleteProgress)
        .Field("panelLevels", &MenuManager::panelLevels)
        .Field("tileParent", &MenuManager::tileParent)
        .Field("tileTemplate", &MenuManager::tileTemplate)
        .Field("textPage", &MenuManager::textPage)
        .Field("notice", &MenuManager::notice)
        .Field("textNotice", &MenuManager::textNotice)
        .Field("coin", &MenuManager::coin)
        .Field("counterEffect", &MenuManager::counterEffect)
        .Field("columns", &MenuManager::columns)
        .Field("rows", &MenuManager::rows)
        .Field("tileSpacing", &MenuManager::tileSpacing)
        .Field("page", &MenuManager::page)
        .Field("popupQuit", &MenuManager::popupQuit);
    // "HideNotice" is also the string that ShowNotice invokes and that ShowNotice and BuildPage
    // cancel, so a rename has to cover those places too.
    t.Operation("OpenLevelSelect", &MenuManager::OpenLevelSelect)
        .Operation("CloseLevelSelect", &MenuManager::CloseLevelSelect)
        .Operation("NextPage", &MenuManager::NextPage)
        .Operation("PrevPage", &MenuManager::PrevPage)
        .Operation("ClickLevel", &MenuManager::ClickLevel)
        .Operation("HideNotice", &MenuManager::HideNotice)
        .Operation("OpenPopupQuit", &MenuManager::OpenPopupQuit)
        .Operation("ClosePopupQuit", &MenuManager::ClosePopupQuit)
        .Operation("QuitGame", &MenuManager::QuitGame);
}

namespace {
// Tile looks: solved, the level to play next, locked.
constexpr Color kSolved{0.024f, 0.839f, 0.627f, 1};     // #06D6A0
constexpr Color kFrontier{1.f, 0.820f, 0.400f, 1};      // #FFD166
constexpr Color kLocked{0.227f, 0.239f, 0.333f, 1};     // #3A3D55
constexpr Color kDarkInk{0.169f, 0.176f, 0.259f, 1};    // #2B2D42
constexpr Color kLockedInk{0.722f, 0.753f, 0.800f, 1};  // #B8C0CC

int MaxLevel() {
    return GameManager::Instance()->maxLevel;
}
// Reads 1 when nothing is stored, so a new player has level 1 open and none solved.
int Unlocked() {
    return PreferenceStore::GetInt(Constant::MAXLEVEL, 1);
}
}  // namespace

// With 38 levels, a stored 5 gives 4 solved, nothing stored gives 0, and a value past 39 still
// gives 38.
int MenuManager::SolvedLevels() {
    return std::clamp(Unlocked() - 1, 0, MaxLevel());
}

// Probes the level files from 0 upward and stops at the first missing one or after MaxLevel() + 1
// files.
int MenuManager::DeleteLevelCount() {
    int count = 0;
    while (count <= MaxLevel() && !Resources::FindFile(std::string(Constant::LevelSource) +
                                                       std::to_string(count) + ".json")
                                       .empty())
        ++count;
    return count;
}

void MenuManager::Start() {
    SetActive(panelLevels, false);
    SetActive(notice, false);
    ShowProgress();
}

void MenuManager::Update() {
    if (!Input::GetBackKeyDown()) return;
    // One step back: the quit popup closes, the level select goes back to the menu, the menu
    // asks whether to leave.
    if (popupQuit && popupQuit->activeSelf())
        ClosePopupQuit();
    else if (panelLevels && panelLevels->activeSelf())
        CloseLevelSelect();
    else
        OpenPopupQuit();
}

void MenuManager::OpenPopupQuit() {
    SetActive(popupQuit, true);
}

void MenuManager::ClosePopupQuit() {
    GameManager::Instance()->PLaySoundButton();
    SetActive(popupQuit, false);
}

void MenuManager::QuitGame() {
    GameManager::Instance()->PLaySoundButton();
    // The orderly quit that follows saves the play time (GameManager::OnApplicationQuit).
    Services::Device().Quit();
}

void MenuManager::ShowProgress() {
    const int solved = SolvedLevels();
    const int current =
        std::clamp(PreferenceStore::GetInt(Constant::CURRENTLEVEL, 1), 1, MaxLevel());
    if (Text* t = textContinue.Get()) t->text = "CONTINUE - LEVEL " + std::to_string(current);
    // The minimum keeps the counter from starting above its target if the stored progress went
    // back. With 3 seen and 5 solved it shows 3 first, then counts to 5.
    const int seen = std::min(PreferenceStore::GetInt(kSeenSolved, 0), solved);
    if (Text* t = textProgress.Get()) t->text = std::to_string(seen);
    if (Text* t = textTotal.Get()) t->text = "/ " + std::to_string(MaxLevel());
    // Stored before the effect runs, so leaving the menu early does not bring the same celebration
    // back.
    PreferenceStore::SetInt(kSeenSolved, solved);
    if (solved > seen) {
        // A coin flies to the counter, which then counts up to the new total.
        if (EffectCoin* c = coin.Get(); c && textProgress)
            c->SetUp(textProgress->transform().position());
        // The delayed call may find the menu gone, so it holds a Ref and tests it. Without a
        // counter effect the new total is written directly.
        Ref<MenuManager> self(this);
        Invoke(
            "CountUp",
            [self, solved, seen] {
                MenuManager* menu = self.Get();
                if (EffectUpScore* e = menu ? menu->counterEffect.Get() : nullptr)
                    e->StartEffect(static_cast<float>(solved), static_cast<float>(seen));
                else if (Text* t = menu ? menu->textProgress.Get() : nullptr)
                    t->text = std::to_string(solved);
            },
            EffectCoin::kOneLeg);
    }
    // Erase levels start at 0, hence the default for the current one. The solved number is held to
    // the levels found, so it cannot exceed the total beside it.
    const int deleteLevels = DeleteLevelCount();
    const int deleteSolved =
        std::clamp(PreferenceStore::GetInt(Constant::MAXLEVEL_MODE_DELETE, 0), 0, deleteLevels);
    const int deleteCurrent = PreferenceStore::GetInt(Constant::CURRENTLEVEL_DELETE, 0);
    if (Text* t = textDeleteProgress.Get())
        t->text = "Level " + std::to_string(deleteCurrent) + "  -  " +
                  std::to_string(deleteSolved) + " / " + std::to_string(deleteLevels) + " solved";
}

// Rounds up: 38 levels on 5 by 6 tiles give (38 + 29) / 30 = 2 pages. At least one tile per page
// keeps the division valid.
int MenuManager::PageCount() const {
    const int perPage = std::max(1, columns * rows);
    return std::max(1, (MaxLevel() + perPage - 1) / perPage);
}

void MenuManager::OpenLevelSelect() {
    GameManager::Instance()->PLaySoundButton();
    // Open on the page of the level to play next.
    const int perPage = std::max(1, columns * rows);
    // Levels start at 1 and pages at 0: level 30 gives 29 / 30 = 0, level 31 gives 30 / 30 = 1.
    // Once everything is solved the unlocked level can lie past the end, so the last level stands
    // in for it.
    page = std::clamp((std::min(Unlocked(), MaxLevel()) - 1) / perPage, 0, PageCount() - 1);
    SetActive(panelLevels, true);
    BuildPage();
}

void MenuManager::CloseLevelSelect() {
    GameManager::Instance()->PLaySoundButton();
    HideNotice();
    SetActive(panelLevels, false);
}

void MenuManager::NextPage() {
    GameManager::Instance()->PLaySoundButton();
    if (page + 1 < PageCount()) {
        ++page;
        BuildPage();
    }
}

void MenuManager::PrevPage() {
    GameManager::Instance()->PLaySoundButton();
    if (page > 0) {
        --page;
        BuildPage();
    }
}

void MenuManager::BuildPage() {
    // A locked-level notice is about the page it was shown on.
    CancelInvoke("HideNotice");
    HideNotice();
    GameObject* parent = tileParent.Get();
    const Template* tile = tileTemplate.Get();
    if (!parent || !tile) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) GameObject::Destroy(parent->GetChild(i));
    const int perPage = std::max(1, columns * rows);
    // With 30 tiles per page, page 1 starts at level 31 and, if there are 38 levels, ends at 38
    // instead of 60.
    const int first = page * perPage + 1;
    const int last = std::min(MaxLevel(), first + perPage - 1);
    const int unlocked = Unlocked();
    for (int level = first; level <= last; ++level) {
        GameObject* object = Instantiate(*tile, parent);
        if (!object) return;
        object->name = "Tile" + std::to_string(level);
        const int index = level - first;
        // Centres the grid on the parent with row 0 on top. For 5 by 6 tiles 190 apart, index 7 is
        // column 2, row 1: x = (2 - 2) * 190 = 0, y = (2.5 - 1) * 190 = 285.
        const float x = (static_cast<float>(index % columns) - (columns - 1) / 2.f) * tileSpacing.x;
        const float y = ((rows - 1) / 2.f - static_cast<float>(index / columns)) * tileSpacing.y;
        object->transform.localPosition = {x, y, 0};
        // Declares both flags at once. A level equal to unlocked is neither solved nor locked and
        // takes the frontier colour.
        const bool solved = level<unlocked, locked = level> unlocked;
        if (auto* image = object->GetComponent<Image>())
            image->color = solved ? kSolved : locked ? kLocked : kFrontier;
        if (auto* label = object->GetComponentInChildren<Text>()) {
            label->text = std::to_string(level);
            label->color = locked ? kLockedInk : kDarkInk;
        }
        if (GameObject* tick = object->FindChild("Tick")) tick->SetActive(solved);
        if (auto* button = object->GetComponent<Button>()) {
            Ref<MenuManager> self(this);
            button->AddListener([self, level] {
                if (MenuManager* menu = self.Get()) menu->ClickLevel(level);
            });
        }
    }
    if (Text* t = textPage.Get())
        t->text = std::to_string(page + 1) + " / " + std::to_string(PageCount());
}

// Numbers outside 1 to maxLevel are ignored without a sound; a locked level answers with its own
// sound and the notice.
void MenuManager::ClickLevel(int level) {
    GameManager* game = GameManager::Instance();
    if (level < 1 || level > game->maxLevel) return;
    if (level > Unlocked()) {
        game->PlaySoundOutLevel();
        ShowNotice("Level " + std::to_string(level) + " is locked");
        return;
    }
    game->PLaySoundButton();
    PreferenceStore::SetInt(Constant::CURRENTLEVEL, level);
    game->LoadScene("GamePlay");
}

void MenuManager::ShowNotice(const std::string& text) {
    if (Text* t = textNotice.Get()) t->text = text;
    SetActive(notice, true);
    // Drops the timer of an earlier notice. Without this, a second tap 1.5 seconds after the first
    // would lose its notice after half a second instead of 2.
    CancelInvoke("HideNotice");
    Invoke("HideNotice", 2);
}

void MenuManager::HideNotice() {
    SetActive(notice, false);
}
