#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"

// The rating popup's steps, shared by the gameplay scene's and the erase-mode scene's
// controllers, which keep the authored pieces as fields of their own and lend them here.
// The button clicks and the thank-you routine stay with the controller that owns the popup.
struct RatePopup {
    static constexpr float kPopupSeconds = 0.25f;

    const Ref<GameObject>& popup;
    const Ref<RectTransform>& content;
    const Sprite& starOn;
    const Sprite& starOff;
    const std::vector<Ref<Image>>& stars;
    const Ref<GameObject>& rate;
    const Ref<GameObject>& rateSuccess;
    bool& closeRate;

    // The back key now closes it; the rating page shows with every star off.
    void Show() const;
    // Stores the count, lights that many stars, opens the store page for five.
    void ChooseStars(int count) const;
    void ShowThanks() const;
    void Close() const;
};
