#pragma once
#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Text;

// What the player sees of the house ads, drawn on a canvas above the game: the full-screen card
// of an interstitial (its countdown, then the close button "HouseAdClose"; a tap elsewhere on the
// card is a click), the rewarded countdown card (with "HouseAdClose" to skip it, which forfeits
// the reward) and the bottom banner. It reads the installed HouseAdProvider every frame and shows
// nothing when another ad service is installed. `presentsToPlayer` tells the provider that a
// player can press the close button; headless runs leave it off so cards close by themselves.
class HouseAdView final : public Component {
public:
    bool presentsToPlayer = true;

    static void Reflect(TypeBuilder<HouseAdView>& t);
    // Builds the card and the banner under `canvasObject` (which holds the Canvas).
    static HouseAdView* Create(GameObject& canvasObject, bool presentsToPlayer);

    void Update() override;
    void OnDisable() override;

private:
    void Build();
    void Close();
    void Click();

    Ref<GameObject> _card;
    Ref<Text> _title;
    Ref<Text> _message;
    Ref<Text> _countdown;
    Ref<GameObject> _close;
    Ref<Text> _closeLabel;
    Ref<GameObject> _banner;
};
