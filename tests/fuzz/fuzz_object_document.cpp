// Scene-object templates and scenes: parse, build (references, nested templates from assets/),
// bring to life for a frame, copy, and tear down.
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectBuilder.h"
#include "platform/assets/Reflection.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateRef.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneGraph.h"

namespace {
// B is 2 rather than 1, so an enumerator's value differs from its place in the entry table.
enum class Kind { A = 0, B = 2 };
std::span<const EnumEntry<Kind>> ReflectEnum(Kind) {
    // Static, because the returned span only refers to the entries and does not keep them alive.
    static const EnumEntry<Kind> entries[] = {{Kind::A, "A"}, {Kind::B, "B"}};
    return entries;
}
}  // namespace

// One field of every kind the loader reads, so component documents reach every reader.
class FuzzProbe final : public Component {
public:
    bool flag = false;
    int count = 0;
    unsigned char small = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Kind kind = Kind::A;
    Vector2 offset;
    Vector3 point;
    Color tint;
    Ref<GameObject> target;
    Ref<FuzzProbe> peer;
    std::vector<Ref<GameObject>> targets;
    std::vector<int> numbers;
    std::vector<Vector2> points;
    TemplateRef prefab;

    // Ties a text name to each member; a member added above needs its own line here to be
    // reflected.
    static void Reflect(TypeBuilder<FuzzProbe>& t) {
        t.Field("flag", &FuzzProbe::flag)
            .Field("count", &FuzzProbe::count)
            .Field("small", &FuzzProbe::small)
            .Field("ratio", &FuzzProbe::ratio)
            .Field("precise", &FuzzProbe::precise)
            .Field("label", &FuzzProbe::label)
            .Field("kind", &FuzzProbe::kind)
            .Field("offset", &FuzzProbe::offset)
            .Field("point", &FuzzProbe::point)
            .Field("tint", &FuzzProbe::tint)
            .Field("target", &FuzzProbe::target)
            .Field("peer", &FuzzProbe::peer)
            .Field("targets", &FuzzProbe::targets)
            .Field("numbers", &FuzzProbe::numbers)
            .Field("points", &FuzzProbe::points)
            .Field("prefab", &FuzzProbe::prefab);
    }
};
RIDDLEBOX_COMPONENT(FuzzProbe);

namespace {
// Returns a value only so that it can initialize a static and thus run once.
bool Init() {
    QuietForFuzzing();
    // Has to be set before the first build, since a document can refer to templates under this
    // folder.
    Resources::SetSearchPath({RIDDLEBOX_SOURCE_ASSETS});
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = Init();
    (void)ready;
    std::string error;
    nlohmann::json doc = ParseJsonText(AsText(data, size), error);
    if (error.empty()) {
        // An object with an "objects" key is taken as a scene; everything else that parsed, arrays
        // and plain values included, goes to the single-object build.
        if (doc.is_object() && doc.contains("objects")) {
            std::vector<std::unique_ptr<GameObject>> roots;
            ObjectBuilder::BuildRoots(doc["objects"], "fuzz.json", roots);
            // Ownership of each root moves from the local list to the scene graph.
            for (auto& root : roots) SceneGraph::AttachBuilt(std::move(root), nullptr);
        } else if (auto built = ObjectBuilder::Build(doc, "fuzz.json")) {
            GameObject* live = SceneGraph::AttachBuilt(std::move(built), nullptr);
            Engine::Frame(0.02);
            // The frame just run can destroy the object, and a destroyed one is not copied.
            if (!live->IsDestroyed()) Instantiate(*live, nullptr);
            for (auto* probe : live->GetComponentsInChildren<FuzzProbe>())
                if (probe->prefab) Instantiate(*probe->prefab.Get(), live);
        }
        // The first frame for a scene's roots, but the second for a single object, which by now
        // may have copies beside it.
        Engine::Frame(0.02);
    }
    // Outside the error check, so a parse failure takes the same way out.
    Engine::ResetForTests();
    ForgetLines();
    return 0;
}
