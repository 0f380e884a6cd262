/*
 * Writes a frame rate into a text widget from an endless coroutine begun in Start. Visibility is
 * separate: it follows a stored preference, so the loop keeps updating a hidden text.
 */
#include "effects/ShowFps.h"

#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"

RIDDLEBOX_COMPONENT(ShowFps);

void ShowFps::Reflect(TypeBuilder<ShowFps>& t) {
    t.Field("textFPS", &ShowFps::textFPS);
    t.Operation("Toggle", &ShowFps::Toggle);
}

void ShowFps::Start() {
    ApplyVisibility();
    StartCoroutine(FrameRateLoop());
}

void ShowFps::Toggle() {
    // A missing preference reads as 0, so the first toggle stores 1.
    PreferenceStore::SetInt(kPreference, PreferenceStore::GetInt(kPreference, 0) != 0 ? 0 : 1);
    ApplyVisibility();
}

void ShowFps::ApplyVisibility() {
    if (Text* text = textFPS.Get()) text->SetEnabled(PreferenceStore::GetInt(kPreference, 0) != 0);
}

Routine ShowFps::FrameRateLoop() {
    for (;;) {
        co_await WaitForSeconds(0.5f);
        Text* text = textFPS.Get();
        // The text is looked up again after each wait, and a zero frame time is skipped because it
        // would be divided by.
        if (!text || Time::deltaTime <= 0) continue;
        text->text = "FPS: " + ShortestText(1.f / Time::deltaTime);
    }
}
