#include "game/RatePopup.h"

#include "effects/AnimationPopup.h"
#include "game/EscapeManager.h"
#include "game/GameManager.h"
#include "game/StorePage.h"
#include "names/Constant.h"
#include "names/RefActivation.h"
#include "platform/store/PreferenceStore.h"

RIDDLEBOX_COMPONENT(RatePopup);

void RatePopup::Reflect(TypeBuilder<RatePopup>& t) {
    RIDDLEBOX_FIELDS(t, popupRate, contentPopRate, starOn, starOff, Rate, Rate_success, closeRate)
        .Field("_Star", &RatePopup::m_Star);
    RIDDLEBOX_OPERATIONS(t, ShowPopRateUs, Rate_Star, ClosePopRate);
}

namespace {
void PlayClick() {
    GameManager::Instance()->PLaySoundButton();
}
}  // namespace

void RatePopup::ShowPopRateUs() {
    Ref<RatePopup> self(this);
    EscapeManager::Instance()->Open(CurrentPopup::PopupRate, [self] {
        if (RatePopup* popup = self.Get()) popup->ClosePopRate();
    });
    closeRate = false;
    SetActive(popupRate, true);
    if (RectTransform* c = contentPopRate.Get())
        AnimationPopup::Instance()->ShowPopup(c->transform(), TypePopup::Scale, kPopupSeconds);
    SetActive(Rate, true);
    SetActive(Rate_success, false);
    for (const Ref<Image>& star : m_Star)
        if (Image* image = star.Get()) image->sprite = starOff;
}

void RatePopup::Rate_Star(int stars) {
    PlayClick();
    PreferenceStore::SetInt(Constant::KeyStar, stars);
    for (std::size_t i = 0; i < m_Star.size(); ++i)
        if (Image* image = m_Star[i].Get())
            image->sprite = static_cast<int>(i) < stars ? starOn : starOff;
    if (stars >= 5) OpenStorePage();
    StartCoroutine(ShowRateSuccess());
}

Routine RatePopup::ShowRateSuccess() {
    co_await WaitForSeconds(1);
    SetActive(Rate, false);
    SetActive(Rate_success, true);
    co_await WaitForSeconds(0.5f);
    // Closed by hand meanwhile, or by an earlier star's routine: not a second time.
    if (!closeRate) ClosePopRate();
}

void RatePopup::ClosePopRate() {
    PlayClick();
    EscapeManager::Instance()->Closed();
    closeRate = true;
    if (RectTransform* c = contentPopRate.Get())
        AnimationPopup::Instance()->HidePopup(c->transform(), TypePopup::Scale, kPopupSeconds);
}
