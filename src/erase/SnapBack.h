#pragma once

class SpriteRenderer;

// A picture put back after a stroke that did not win flashes red and fades to its own colours,
// so the player sees the try was refused rather than lost. Only the tint changes: the brush maps
// onto a picture that never moves.
void FlashSnapBack(SpriteRenderer& picture);
