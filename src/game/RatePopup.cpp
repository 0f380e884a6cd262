/*
 * Shows and closes the rating popup and keeps EscapeManager's currentPopup in step with it. Show
 * resets the page, ChooseStars stores and lights the choice, and ShowThanks swaps the rating page
 * for the thanks.
 */
#include "game/RatePopup.h"

#include "effects/AnimationPopup.h"
#include "game/EscapeManager.h"
#include "game/StorePage.h"
#include "names/Constant.h"
#include "names/RefActivation.h"
#include "platform/store/PreferenceStore.h"

// The stars are turned off and the rating page restored each time, since an earlier showing may
// have left stars lit or the thanks visible.
void RatePopup::Show() const {
    EscapeManager::Instance()->currentPopup = CurrentPopup::PopupRate;
    closeRate = false;
    SetActive(popup, true);
    if (RectTransform* c = content.Get())
        AnimationPopup::Instance()->ShowPopup(c->transform(), TypePopup::Scale, kPopupSeconds);
    SetActive(rate, true);
    SetActive(rateSuccess, false);
    for (const Ref<Image>& star : stars)
        if (Image* image = star.Get()) image->sprite = starOff;
}

void RatePopup::ChooseStars(int count) const {
    PreferenceStore::SetInt(Constant::KeyStar, count);
    // A count of 3 lights indices 0 to 2 and turns the rest off, so a lower second choice also
    // clears stars.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Image* image = stars[i].Get())
            image->sprite = static_cast<int>(i) < count ? starOn : starOff;
    if (count >= 5) OpenStorePage();
}

void RatePopup::ShowThanks() const {
    SetActive(rate, false);
    SetActive(rateSuccess, true);
}

void RatePopup::Close() const {
    EscapeManager::Instance()->currentPopup = CurrentPopup::GamePlay;
    closeRate = true;
    if (RectTransform* c = content.Get())
        AnimationPopup::Instance()->HidePopup(c->transform(), TypePopup::Scale, kPopupSeconds);
}
