/*
 * Flips integer entries in the preference store and picks an icon's sprite from them; a non-zero
 * value other than 1 also flips to 0.
 */
#include "game/SettingSwitch.h"

#include "platform/render/ui/Image.h"
#include "platform/store/PreferenceStore.h"

void SettingSwitch::Toggle(const char* key) {
    PreferenceStore::SetInt(key, PreferenceStore::GetInt(key, 0) == 0 ? 1 : 0);
}

void SettingSwitch::ShowIcon(Image* icon, const char* key, const Sprite& off, const Sprite& on) {
    if (!icon) return;
    icon->sprite = PreferenceStore::GetInt(key, 0) != 0 ? off : on;
    icon->SetNativeSize();
}
