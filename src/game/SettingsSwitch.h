#pragma once
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"

// The player's three switches ("MusicMute", "SoundMute", "VibrateOff"), shared by the gameplay
// scene's settings panel and the menu.
namespace SettingsSwitch {
// Flips the stored switch between 0 and 1.
void Toggle(const char* key);
// The icon shows `off` while the switch is set, else `on`, at the sprite's own size.
void ShowSwitch(const Ref<Image>& icon, const char* key, const Sprite& off, const Sprite& on);
}  // namespace SettingsSwitch
