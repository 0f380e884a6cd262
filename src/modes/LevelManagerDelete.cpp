// The Delete part of the level controller: the release check polls the brush.
#include "erase/Eraser.h"
#include "game/GameManager.h"
#include "modes/LevelManager.h"

void LevelManager::ReleaseCheckDelete() {
    // This runs before the brush's own release (the level sits above the brush in the scene), so
    // a winning stroke is judged and its pictures leave the registry before the brush would put
    // them back: the stroke stays on screen until the success display.
    Eraser* eraser = Eraser::Instance();
    if (!eraser->CheckWin()) {
        // A stroke that rubbed something is a wrong try and sounds like one; a tap stays quiet.
        if (eraser->StrokeRubbed()) GameManager::Instance()->PlaySoundOutLevel();
        return;
    }
    ShowSuccess();
    eraser->ResetEraser();
}
