/*
 * Mirrors the state of the house ad provider onto a small widget tree. Build makes the banner and
 * the card once and hides both; Update then polls the provider each frame, switches them on or off
 * and rewrites the card's texts. Presses travel the other way, from the button listeners through
 * Click and Close to the provider, and a closed card disappears at the next Update. The view keeps
 * no ad state of its own.
 */
#include "platform/sdk/ads/HouseAdView.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/ModalPanel.h"
#include "platform/render/ui/Text.h"
#include "platform/sdk/OverlayWidgets.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/ads/HouseAdProvider.h"

namespace {
using namespace OverlayWidgets;

constexpr Color kCardColor{0.09f, 0.11f, 0.19f, 1};
constexpr Color kButtonColor{0.96f, 0.76f, 0.22f, 1};
constexpr Color kBannerColor{0.16f, 0.45f, 0.78f, 1};

// Looked up afresh on each call, so a replaced service is noticed; null when the service is of
// another type, which callers must check.
HouseAdProvider* Provider() {
    return dynamic_cast<HouseAdProvider*>(&Services::Ads());
}

// Rounds up, so 2.1 seconds left reads 3, and 0 appears only when nothing is left.
std::string Seconds(double left) {
    return std::to_string(static_cast<int>(std::ceil(left)));
}
}  // namespace

RIDDLEBOX_COMPONENT(HouseAdView);

void HouseAdView::Reflect(TypeBuilder<HouseAdView>& t) {
    t.Field("presentsToPlayer", &HouseAdView::presentsToPlayer);
}

HouseAdView* HouseAdView::Create(GameObject& canvasObject, bool presentsToPlayer) {
    auto* view = canvasObject.AddComponent<HouseAdView>();
    view->presentsToPlayer = presentsToPlayer;
    view->Build();
    return view;
}

void HouseAdView::Build() {
    GameObject& root = *gameObject();
    // The banner first: a full-screen card is drawn over it.
    GameObject* banner =
        Panel(root, "HouseAdBanner", {0, 0}, {1, 0}, {0, 160}, {0, 80}, kBannerColor);
    Label(*banner, "HouseAdBannerText", "RIDDLEBOX  -  draw, rub, search, drag", 44, {0, 0}, {1, 1},
          {0, 0}, {0, 0});
    _banner = banner;
    GameObject* card = Panel(root, "HouseAdCard", {0, 0}, {1, 1}, {0, 0}, {0, 0}, kCardColor);
    card->AddComponent<ModalPanel>();  // nothing under the ad, game or UI, sees the pointer
    // The listeners hold a Ref rather than a bare pointer, and do nothing once the view no longer
    // resolves.
    Ref<HouseAdView> self(this);
    card->AddComponent<Button>()->AddListener([self] {
        if (HouseAdView* view = self.Get()) view->Click();
    });
    _title = Label(*card, "HouseAdTitle", "RIDDLEBOX", 110, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 160},
                   {0, 260});
    _message =
        Label(*card, "HouseAdMessage", "", 56, {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 240}, {0, 40});
    _countdown =
        Label(*card, "HouseAdCountdown", "", 72, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 120}, {0, -220});
    GameObject* close =
        Panel(*card, "HouseAdClose", {1, 1}, {1, 1}, {220, 120}, {-150, -110}, kButtonColor);
    close->AddComponent<Button>()->AddListener([self] {
        if (HouseAdView* view = self.Get()) view->Close();
    });
    _closeLabel = Label(*close, "HouseAdCloseLabel", "X", 56, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    _closeLabel->color = {0.1f, 0.1f, 0.1f, 1};
    _close = close;
    _card = card;

    card->SetActive(false);
    banner->SetActive(false);
}

void HouseAdView::Update() {
    HouseAdProvider* ads = Provider();
    HouseAdProvider::Card shown = ads ? ads->card() : HouseAdProvider::Card::None;
    // Repeated every frame, which also restores the flag after OnDisable has cleared it.
    if (ads) ads->SetViewAttached(presentsToPlayer);
    if (_card) _card->SetActive(shown != HouseAdProvider::Card::None);
    if (_banner) _banner->SetActive(ads && ads->bannerVisible());
    // Past this point ads is not null: without a provider, shown is None.
    if (shown == HouseAdProvider::Card::None) return;

    bool interstitial = shown == HouseAdProvider::Card::Interstitial;
    double left = ads->CountdownLeft();
    if (_message)
        _message->text = interstitial ? "Draw, rub, search and drag:\na riddle in every picture"
                                      : "Watch to the end to get your hint";
    if (_countdown)
        _countdown->text =
            interstitial ? (ads->CanClose() ? "" : Seconds(left)) : "Reward in " + Seconds(left);
    // During an interstitial the button appears when the countdown ends; on a rewarded card it is
    // there from the start.
    if (_close) _close->SetActive(ads->CanClose());
    if (_closeLabel) _closeLabel->text = interstitial ? "X" : "Skip";
}

// A view that no longer updates cannot offer the close button, so the provider must go back to
// closing interstitials by itself.
void HouseAdView::OnDisable() {
    if (HouseAdProvider* ads = Provider()) ads->SetViewAttached(false);
}

void HouseAdView::Close() {
    if (HouseAdProvider* ads = Provider()) ads->CloseCard();
}

void HouseAdView::Click() {
    if (HouseAdProvider* ads = Provider()) ads->ClickCard();
}
