#pragma once
#include <cstdint>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/core/Singleton.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

class ObjectEraser;
class GamePlayManager;

// What a scene's controller tells the brush. The gameplay scene's GamePlayManager answers by
// default; a scene with a controller of its own (the erase-mode scene) installs it with
// Eraser::SetHost.
class EraserHost {
public:
    virtual ~EraserHost() = default;
    // The level being played is a Delete level.
    virtual bool EraserDeleteMode() const = 0;
    // The level is still being played (not yet won).
    virtual bool EraserPlaying() const = 0;
    // A stroke has started on the play area: dismiss whatever hint or tutorial is showing.
    virtual void EraserPressed() = 0;
};

// The brush of the Delete mode and the registry of the current level's erasable pictures. Its
// object is the brush: it follows the finger with smoothing while a stroke lasts, feeds the
// picture under it, and restores every touched picture when the finger is lifted.
//
// On the release frame the level's win check runs before the brush (the level's parent comes
// before the brush in the scene): the check first has the brush take that frame's step, so the
// stroke is judged whole; a winning stroke empties the registry, and the rubbed pictures stay as
// they are until the success display replaces them.
class Eraser final : public Singleton<Eraser> {
public:
    Vector2 offset;
    float smoothMouse = 0.5f;
    int erSize = 40;
    Ref<SpriteRenderer> eraserRender;
    std::vector<Ref<ObjectEraser>> objectErasers;
    Ref<ObjectEraser> curObjectEraser;
    bool isMouseDown = false;
    Ref<Camera> cam;
    Transform* m_Transform = nullptr;
    Vector2 cachePos;
    Vector2 mouse;
    Vector2 vector;
    bool checkCollisionTexture = false;

    static void Reflect(TypeBuilder<Eraser>& t);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void AddObjectEraser(ObjectEraser* eraser);
    void ResetEraser();
    void OnSpawnLevel();
    void EventOnMouseDown();
    // Judges the stroke (after this frame's step); every picture's counters start again at 0.
    bool CheckWin();
    // Moves the brush towards the finger and rubs, once a frame while a stroke lasts.
    void Step();
    // The stroke under way (or just released, before the brush lets go) has rubbed a picture:
    // letting go will put it back, a wrong try.
    bool StrokeRubbed() const;

    // A component that is also an EraserHost; null goes back to the gameplay scene's controller.
    template <typename T>
    void SetHost(T* host) {
        static_assert(std::is_base_of_v<EraserHost, T> && std::is_base_of_v<Component, T>);
        _host = host;
    }

private:
    // Forgets pictures destroyed without a ResetEraser (a level left without a win).
    void DropDestroyedPictures();
    bool DeleteMode();
    bool Playing();
    void Pressed();
    GamePlayManager* Gameplay();
    Vector2 PointerWorld();
    void MoveBrush(Vector2 to);
    void Deselect();
    void EndStroke();

    std::uint64_t _steppedFrame = ~std::uint64_t{0};
    Ref<Component> _host;
    Ref<GamePlayManager> _gameplay;
};
