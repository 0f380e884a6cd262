// Animation clips: parse, then sample the clip over its length on a small object tree.
#include "FuzzSupport.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initializer runs once, on the first input.
    static bool ready = QuietForFuzzing();
    (void)ready;
    std::string error;
    nlohmann::json doc = ParseJsonText(AsText(data, size), error);
    if (error.empty()) {
        if (auto clip = AnimationClip::Parse(doc, "fuzz", error)) {
            GameObject* root = GameObject::Create("Root");
            GameObject::Create("Child", root);
            // Nine samples a quarter of the length apart, from 0 to twice the length, so ClipTime
            // also gets times past the end.
            for (int i = 0; i <= 8; ++i) clip->Apply(*root, clip->ClipTime(clip->length * i / 4));
        }
    }
    // Rejected inputs reach this too, so each input starts afresh.
    Engine::ResetForTests();
    ForgetLines();
    return 0;
}
