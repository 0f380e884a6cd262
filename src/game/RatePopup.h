#pragma once
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"

// The rating popup of a scene with levels, on its controller's object: the scene's controller
// decides when to offer it (Show); the star buttons, the close button, the back key and the
// thank-you routine are its own.
class RatePopup final : public Component {
public:
    static constexpr float kPopupSeconds = 0.25f;

    Ref<GameObject> popupRate;
    Ref<RectTransform> contentPopRate;
    Sprite starOn, starOff;
    std::vector<Ref<Image>> m_Star;  // "_Star" in scenes: a leading _ before a capital is reserved
    Ref<GameObject> Rate;
    Ref<GameObject> Rate_success;
    bool closeRate = false;

    static void Reflect(TypeBuilder<RatePopup>& t);

    // The back key now closes it; the rating page shows with every star off.
    void ShowPopRateUs();
    // Stores the count, lights that many stars, opens the store page for five, and thanks the
    // player before closing.
    void Rate_Star(int stars);
    void ClosePopRate();

private:
    Routine ShowRateSuccess();
};
