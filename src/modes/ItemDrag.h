#pragma once
#include "platform/anim/Tween.h"
#include "platform/assets/Reflection.h"
#include "platform/render/Camera.h"

// The item a Drag level moves: picked up by a press near it, follows the finger with the grip
// kept, and glides onto the level's drop target as soon as it comes close enough.
class ItemDrag final : public Component {
public:
    float smoothFollow = 0.25f;
    Vector2 Offset;
    Vector2 _cameraPos;
    Vector2 _objLastPost;
    Vector2 vector;
    Ref<Camera> _camera;
    bool move = false;
    Ref<GameObject> m_Tranform;  // spelled so in the stored levels: the item's own node
    float distance = 1.5f;
    Vector2 vectorDistance;

    static void Reflect(TypeBuilder<ItemDrag>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void CallAnimShake();

private:
    void Press();
    void Hold();
    void SnapIfClose();
    Vector2 Position() const;

    Tween _shake;
    Vector2 _pickedUpAt;
    bool _snapping = false;  // gliding onto the target: the level is won, nothing picks it up
};
