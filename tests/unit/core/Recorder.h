#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Writes every lifecycle callback it receives to one shared journal as "<object>.<Callback>", and
// runs the hook registered for that line, if any, so a case can act from inside a callback.
class Recorder final : public Component {
public:
    int value = 0;
    Ref<GameObject> target;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> targets;

    static void Reflect(TypeBuilder<Recorder>& type);

    using Hook = std::function<void(Recorder&)>;
    // key: "<object>.<Callback>", e.g. "A.Update"
    static void On(const std::string& key, Hook hook);
    static std::vector<std::string>& Journal();
    static void Reset();

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }

private:
    void Note(const char* callback);
};
