#pragma once
#include "platform/assets/Reflection.h"
#include "platform/render/Camera.h"

// Moves a Search or X-ray glass after the finger: a press anywhere off the user interface, then
// the glass glides towards a point up and to the left of the finger so the finger never hides it.
class MoveGlass final : public Component {
public:
    float smoothFollow = 0.25f;
    Vector2 Offset{-1.1f, 1.1f};
    Vector2 _cameraPos;
    Vector2 _objLastPost;
    Vector2 vector;
    Ref<Camera> _camera;
    bool clickUI = false;

    static void Reflect(TypeBuilder<MoveGlass>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
};
