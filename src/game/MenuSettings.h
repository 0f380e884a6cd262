#pragma once
#include "platform/assets/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"

// The menu's music, sound and vibration switches: the same stored switches as the gameplay
// scene's settings panel, with icons that follow them from the start.
class MenuSettings final : public Component {
public:
    Ref<Image> music, sound, vibrate;
    Sprite musicOn, musicOff, soundOn, soundOff, vibrateOn, vibrateOff;

    static void Reflect(TypeBuilder<MenuSettings>& t);

    void Start() override;
    void ButtonMusic();
    void ButtonSound();
    void ButtonVibrate();

private:
    void ShowSwitches();
};
