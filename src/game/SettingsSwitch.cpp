/*
 * Works straight on the preference store with 0 as the default, so the first flip of an absent key
 * stores 1; an empty icon reference is skipped.
 */
#include "game/SettingsSwitch.h"

#include "platform/store/PreferenceStore.h"

namespace SettingsSwitch {

void Toggle(const char* key) {
    PreferenceStore::SetInt(key, PreferenceStore::GetInt(key, 0) == 0 ? 1 : 0);
}

void ShowSwitch(const Ref<Image>& icon, const char* key, const Sprite& off, const Sprite& on) {
    Image* image = icon.Get();
    if (!image) return;
    image->sprite = PreferenceStore::GetInt(key, 0) != 0 ? off : on;
    image->SetNativeSize();
}

}  // namespace SettingsSwitch
