#pragma once
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/assets/Resources.h"
#include "unit/core/EngineTest.h"

enum class Shade { Dark = 0, Light = 3 };
std::span<const EnumEntry<Shade>> ReflectEnum(Shade);

// One field of every kind the loader supports.
class FieldProbe final : public Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    Shade shadeByName = Shade::Dark;
    Shade shadeByNumber = Shade::Dark;
    Vector2 offset;
    Vector3 point;
    Color tint;
    Color hexTint;
    Color hexTintAlpha;
    Ref<GameObject> target;
    Ref<GameObject> self;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> targets;
    std::vector<Ref<Recorder>> recorders;
    std::vector<int> numbers;
    std::map<std::string, std::string> notes;
    // Reached through a setter, the way a field with side effects is declared.
    Ref<GameObject> anchor;
    int anchorSets = 0;

    static void Reflect(TypeBuilder<FieldProbe>& type);
};

// Loads templates from tests/fixtures and puts the game's asset folders back afterwards.
class AssetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _saved = Resources::SearchPath();
        Resources::SetSearchPath({RIDDLEBOX_TEST_FIXTURES});
    }
    void TearDown() override {
        Resources::SetSearchPath(_saved);
        EngineTest::TearDown();
    }

private:
    std::vector<std::filesystem::path> _saved;
};
