// The Delete part of the gameplay controller: the brush at set-up and the hint markers.
#include "erase/Eraser.h"
#include "erase/HintObject.h"
#include "erase/ObjectEraser.h"
#include "game/GamePlayManager.h"

void GamePlayManager::SetupDelete() {
    Eraser* brush = Eraser::Instance();
    brush->SetHost(this);
    brush->OnSpawnLevel();
}

bool GamePlayManager::EraserDeleteMode() const {
    return gameMode == GameMode::Delete;
}

bool GamePlayManager::EraserPlaying() const {
    return gameState == GameState::Playing;
}

void GamePlayManager::EraserPressed() {
    CheckHintTut();
}

void GamePlayManager::ShowHintDelete() {
    for (auto& picture : Eraser::Instance()->objectErasers)
        if (ObjectEraser* alive = picture.Get())
            if (HintObject* marker = alive->hintObject.Get()) marker->CallHint();
}
