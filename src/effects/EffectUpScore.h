#pragma once
#include "platform/assets/Reflection.h"
#include "platform/render/ui/Text.h"

// A number on the text widget beside it that counts up to a new value in fixed steps while the
// text swells into a highlight colour and shrinks back; the last step shows the target exactly.
class EffectUpScore final : public Component {
public:
    int timeEffect = 10;  // steps from the start value to the target
    Color colorEffect{1, 235.f / 255.f, 4.f / 255.f, 1};
    int addSizeFont = 5;

    static void Reflect(TypeBuilder<EffectUpScore>& t);

    void Start() override;
    void FixedUpdate() override;

    void StartEffect(float score);
    void StartEffect(float score, float currentScore);

    bool isRunning() const { return mesEffect; }

private:
    void Show(float value);

    int runTime = 0;
    int timeHalfEffect = 5;
    Ref<Text> myText;
    bool mesEffect = false;
    Color oldColor = Color::white();
    float oldSize = 20;
    float stepScore = 0;
    Color stepColor = Color::white();
    float stepSize = 0;
    bool runUp = true;
    float scoreNew = 0;
    float scoreRun = 0;
};
