/*
 * Carries a rubbing stroke from press to release across the registered pictures. EventOnMouseDown
 * opens it, Step advances it once a frame from Update or CheckWin, and EndStroke closes it and has
 * the pictures put back. While isMouseDown holds, checkCollisionTexture and curObjectEraser name
 * the one picture being rubbed; the registry is searched only when there is none. Questions about
 * the level go to the installed host first, otherwise to a GamePlayManager found in the loaded
 * scenes. StrokeRubbed has to be asked before Update ends the stroke, because EndStroke restores
 * the pictures it looks at.
 */
#include "erase/Eraser.h"

#include <algorithm>
#include <cstdio>

#include "erase/HintObject.h"
#include "erase/ObjectEraser.h"
#include "erase/SnapBack.h"
#include "game/GamePlayManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

RIDDLEBOX_COMPONENT(Eraser);

void Eraser::Reflect(TypeBuilder<Eraser>& t) {
    t.Field("offset", &Eraser::offset)
        .Field("smoothMouse", &Eraser::smoothMouse)
        .Field("erSize", &Eraser::erSize)
        .Field("eraserRender", &Eraser::eraserRender)
        .Field("objectErasers", &Eraser::objectErasers)
        .Field("curObjectEraser", &Eraser::curObjectEraser)
        .Field("isMouseDown", &Eraser::isMouseDown)
        .Field("cam", &Eraser::cam)
        .Field("cachePos", &Eraser::cachePos)
        .Field("mouse", &Eraser::mouse)
        .Field("vector", &Eraser::vector)
        .Field("checkCollisionTexture", &Eraser::checkCollisionTexture);
    t.Operation("EventOnMouseDown", &Eraser::EventOnMouseDown)
        .Operation("ResetEraser", &Eraser::ResetEraser)
        .Operation("OnSpawnLevel", &Eraser::OnSpawnLevel);
}

void Eraser::Start() {
    isMouseDown = false;
    cam = Camera::main();
    m_Transform = &transform();
    Vector3 at = m_Transform->position();
    cachePos = {at.x, at.y};
}

GamePlayManager* Eraser::Gameplay() {
    // Looked up, never created: a scene without a gameplay controller simply has none.
    if (!_gameplay)
        for (Scene* scene : SceneManager::LoadedScenes())
            for (auto& root : scene->roots())
                if (auto* found = root->GetComponentInChildren<GamePlayManager>()) {
                    // Kept, so the walk over the loaded scenes is repeated only while none is
                    // found or after the found one is destroyed.
                    _gameplay = found;
                    return found;
                }
    return _gameplay.Get();
}

bool Eraser::DeleteMode() {
    // The host is held as a Component, so the cast recovers its EraserHost side; with no host it
    // yields null and the gameplay controller answers instead.
    if (auto* host = dynamic_cast<EraserHost*>(_host.Get())) return host->EraserDeleteMode();
    GamePlayManager* gameplay = Gameplay();
    return gameplay && gameplay->gameMode == GameMode::Delete;
}

// Asked only when a stroke starts: one already under way keeps stepping after the level stops
// being played.
bool Eraser::Playing() {
    if (auto* host = dynamic_cast<EraserHost*>(_host.Get())) return host->EraserPlaying();
    GamePlayManager* gameplay = Gameplay();
    return gameplay && gameplay->gameState == GameState::Playing;
}

void Eraser::Pressed() {
    if (auto* host = dynamic_cast<EraserHost*>(_host.Get())) {
        host->EraserPressed();
        return;
    }
    if (GamePlayManager* gameplay = Gameplay()) gameplay->CheckHintTut();
}

Vector2 Eraser::PointerWorld() {
    if (!cam) cam = Camera::main();
    // Without a camera the brush's last position stands in for the finger.
    if (!cam) return cachePos;
    Vector3 world = cam->ScreenToWorldPoint(Input::mousePosition());
    return {world.x, world.y};
}

void Eraser::MoveBrush(Vector2 to) {
    // A press may arrive before Start has filled this in.
    if (!m_Transform) m_Transform = &transform();
    m_Transform->SetPosition({to.x, to.y, 0});
}

void Eraser::AddObjectEraser(ObjectEraser* eraser) {
    objectErasers.emplace_back(eraser);
}

void Eraser::ResetEraser() {
    objectErasers = {};
}

// Live pictures stay registered, so those of the new level that have already added themselves in
// their Start are not lost.
void Eraser::OnSpawnLevel() {
    curObjectEraser = nullptr;
    checkCollisionTexture = false;
    DropDestroyedPictures();
}

void Eraser::DropDestroyedPictures() {
    std::erase_if(objectErasers, [](const Ref<ObjectEraser>& picture) { return !picture; });
}

void Eraser::EventOnMouseDown() {
    if (!DeleteMode() || !Playing()) return;
    mouse = PointerWorld();
    MoveBrush(mouse);
    // Smoothing starts from here; otherwise the brush would glide in from where the last stroke
    // ended.
    cachePos = mouse;
    if (eraserRender) eraserRender->SetEnabled(true);
    isMouseDown = true;
    for (auto& picture : objectErasers)
        if (ObjectEraser* alive = picture.Get())
            if (HintObject* marker = alive->hintObject.Get()) marker->CancelHint();
    Pressed();
}

void Eraser::Deselect() {
    checkCollisionTexture = false;
    curObjectEraser = nullptr;
}

void Eraser::Update() {
    if (!isMouseDown || !DeleteMode()) return;
    Step();
    if (Input::GetMouseButtonUp(0)) EndStroke();
}

void Eraser::Step() {
    // Once a frame: on the release frame the judge asks for it before the brush's own update.
    if (!isMouseDown || !DeleteMode() || _steppedFrame == Time::frameCount) return;
    _steppedFrame = Time::frameCount;
    mouse = PointerWorld() + offset;
    // Covers a fixed share of the remaining distance each frame: at 0.5, with the finger 10 units
    // away, the brush reaches 5, then 7.5, then 8.75. A share of 0 leaves it still, 1 puts it on
    // the finger.
    vector = cachePos + (mouse - cachePos) * std::clamp(smoothMouse, 0.f, 1.f);
    MoveBrush(vector);
    cachePos = vector;
    const Vector3 at{vector.x, vector.y, 0};

    // A picture takes three frames to start clearing: the first selects it below, the second calls
    // UpdateLastPos, the third clears the first segment.
    if (checkCollisionTexture) {
        if (ObjectEraser* picture = curObjectEraser.Get()) {
            // The first frame on a picture only fixes where the segment starts.
            if (picture->isFirstLastPos)
                picture->UpdateTexture(vector, erSize);
            else
                picture->UpdateLastPos(vector);
            // Tested after rubbing, so the segment that leaves the picture is still cleared.
            if (!picture->CheckCollision(at)) Deselect();
        } else {
            Deselect();
        }
    } else {
        DropDestroyedPictures();
        for (auto& picture : objectErasers) {
            // Forgets the old segment start, so coming back to a picture does not rub a line from
            // where the brush left it.
            picture->isFirstLastPos = false;
            if (picture->CheckCollision(at)) {
                curObjectEraser = picture;
                checkCollisionTexture = true;
                // Where pictures overlap, the one registered first takes the brush.
                break;
            }
        }
    }
}

void Eraser::EndStroke() {
    isMouseDown = false;
    checkCollisionTexture = false;
    if (eraserRender) eraserRender->SetEnabled(false);
    for (auto& picture : objectErasers)
        if (ObjectEraser* alive = picture.Get()) {
            alive->isFirstLastPos = false;
            // Read before BackDefault, which wipes the record of what was rubbed.
            const bool rubbed = alive->Rubbed();
            alive->BackDefault();
            if (SpriteRenderer* look = alive->spriteRend.Get(); rubbed && look)
                FlashSnapBack(*look);
        }
}

bool Eraser::StrokeRubbed() const {
    return std::any_of(
        objectErasers.begin(), objectErasers.end(),
        [](const Ref<ObjectEraser>& picture) { return picture && picture->Rubbed(); });
}

void Eraser::OnDisable() {
    // Switched off mid-stroke (another level set up): the stroke ends, nothing stays rubbed.
    if (isMouseDown) EndStroke();
}

bool Eraser::CheckWin() {
    // The release frame's step belongs to the stroke being judged, not to the next one.
    Step();
    // The loop below dereferences each picture unchecked.
    DropDestroyedPictures();
    // With no pictures, all would stay true and count as a win.
    if (objectErasers.empty()) return false;
    bool all = true;
    const bool report = Debug::DebugLinesOn();
    std::string line = "erase check:";
    for (auto& picture : objectErasers) {
        // Called for every picture even after one fails, because Checkdone also resets the counter
        // for the next stroke.
        bool done = picture->Checkdone();
        all = all && done;
        if (!report) continue;
        char part[160];
        std::snprintf(part, sizeof part, " %s %.2f/%.2f %s %s,",
                      picture->gameObject()->name.c_str(), picture->lastRatio(), picture->_ratio,
                      picture->_isAccept ? "erase" : "spare", done ? "ok" : "no");
        line += part;
    }
    if (report) {
        // Replaces the comma after the last picture; the registry is not empty here, so there is
        // one.
        line.back() = ';';
        Debug::LogDebug(line + (all ? " solved" : " not solved"));
    }
    return all;
}
