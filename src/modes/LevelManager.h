/*
 * Declares the level's single controller, whose public fields mix authored data with running state
 * such as the counters. Play reports arrive through SuccessPoint, CollisionWall and SuccessItem,
 * and the winning path of each mode ends in ShowSuccess, which starts the Win routine. The member
 * functions are defined in separate sources for the shared and Draw part, the Delete part, and the
 * Search and X-ray part.
 */
#pragma once
#include <string>
#include <vector>

#include "names/GameEnums.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Reflection.h"
#include "platform/core/Singleton.h"
#include "platform/render/SpriteRenderer.h"

// The controller on every level template's root: prepares the level for its mode, holds its goal
// counters, takes the mechanics' reports and runs the success and win sequence.
class LevelManager final : public Singleton<LevelManager> {
public:
    GameMode mode = GameMode::Draw;
    TypeEmoji typeEmoji = TypeEmoji::Tym;
    Ref<GameObject> iconSuccess;
    Ref<GameObject> posEmoji;
    Ref<Animator> anim;
    std::string textQuest;
    Ref<GameObject> first;
    Ref<GameObject> success;
    // Draw
    Ref<GameObject> hint;
    Ref<GameObject> hintInstan;
    // Filled by SetupDraw with the markers it creates, in the order of the children of `hint`;
    // ShowHintDraw reveals them in that order.
    std::vector<Ref<GameObject>> listHint;
    std::vector<Ref<GameObject>> listWall;  // left, right, bottom, top
    int totalpoint = 0;
    int presentcount = 0;
    bool collisionWall = false;
    // Set by the Draw and Search win checks so that success is shown once.
    bool isWin = false;
    float distance = 3.5f;
    // Bounding box of the checkpoints, before `distance` is added.
    float posX_left = 0, posX_right = 0, posY_bottom = 0, posY_top = 0;
    // Search
    std::vector<Ref<GameObject>> listObjectItem;
    std::vector<Ref<GameObject>> listObjectRemove;
    Ref<GameObject> Destination;
    std::vector<Ref<GameObject>> listDestination;
    int totalItem = 0;
    // Rises when an item is found, before it has flown to its slot.
    int countItem = 0;
    // Xray
    Ref<GameObject> itemXray;
    std::vector<Ref<GameObject>> listObjectRemove_Xray;
    Ref<GameObject> posSuccessXray;
    // Drag
    Ref<GameObject> posSuccessDrag;
    Ref<GameObject> itemDrag;
    bool hideItem = true;

    static void Reflect(TypeBuilder<LevelManager>& t);

    void Start() override;
    void Update() override;

    void ShowSuccess();
    Routine Win(float time);
    Routine SuccessModeXray();
    void SuccessPoint();
    void CollisionWall();
    void ShowHintDraw();
    void SuccessItem(GameObject* item);
    void ShowHintSearch();
    void ShowHintXray();
    Routine ShowItemSearch(Ref<SpriteRenderer> sprite);
    Routine ShowItemXray(Ref<SpriteRenderer> sprite);

private:
    void SetupDraw();
    void SetupSearch();
    void ReleaseCheckDelete();
    void FadeOut(const std::vector<Ref<GameObject>>& layers);
    void PlayAnimOrShow(const char* state);
    bool HintStillShowing() const;
    void FlyToSlot(Ref<GameObject> item, int index);
};
