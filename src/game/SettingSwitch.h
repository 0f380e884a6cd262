#pragma once

class Image;
class Sprite;

// The player's on/off entries ("MusicMute", "SoundMute", "VibrateOff": absent reads as 0, and a
// non-zero value means off) and the icons that show them. Shared by every scene with switches.
class SettingSwitch final {
public:
    SettingSwitch() = delete;

    // Writes 1 if the entry read 0, else 0.
    static void Toggle(const char* key);
    // The icon shows `off` while the entry is non-zero, else `on`, sized to the sprite's pixels.
    static void ShowIcon(Image* icon, const char* key, const Sprite& off, const Sprite& on);
};
