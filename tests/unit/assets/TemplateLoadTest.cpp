// Loading templates: every field kind, references, nested templates, and damaged content.
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneGraph.h"
#include "unit/assets/AssetsTest.h"

namespace {

// Load covers the whole way from a path to a live object without a parent, and gives null when the
// template cannot be loaded.
class TemplateLoad : public AssetsTest {
protected:
    GameObject* Load(const std::string& path) {
        auto tpl = Resources::Load(path);
        return tpl ? Instantiate(*tpl) : nullptr;
    }
};

TEST_F(TemplateLoad, EveryFieldKind) {
    LogCapture log;
    GameObject* probe = Load("templates/AllFields");
    ASSERT_TRUE(probe);
    // Comparing with an empty list, rather than testing for emptiness, prints the unexpected lines
    // when it fails.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    EXPECT_EQ(probe->tag, "Player");
    EXPECT_EQ(probe->transform.localPosition, Vector3(1.5f, -2, 0));
    EXPECT_EQ(probe->transform.localRotation, 30);
    EXPECT_EQ(probe->transform.localScale, Vector3(2, 3, 1)) << "[x, y] keeps a scale's z";

    auto* p = probe->GetComponent<FieldProbe>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->ratio, 0.25f);
    EXPECT_EQ(p->label, "hello");
    // Light is not the default, so both spellings, by name and by number, must really have been
    // read.
    EXPECT_EQ(p->shadeByName, Shade::Light);
    EXPECT_EQ(p->shadeByNumber, Shade::Light);
    EXPECT_EQ(p->offset, Vector2(4, 5));
    EXPECT_EQ(p->point, Vector3(6, 7, 8));
    EXPECT_EQ(p->tint, (Color{0.5f, 0.25f, 1, 1}));
    // Hex channels become n / 255, so 128 is about 0.502 and not 0.5. Without alpha digits the
    // colour is opaque.
    EXPECT_EQ(p->hexTint, (Color{1, 128 / 255.f, 0, 1}));
    EXPECT_EQ(p->hexTintAlpha, (Color{0, 0, 0, 128 / 255.f}));

    GameObject* parts = probe->FindChild("Parts");
    GameObject* leaf = probe->FindChild("Parts/Leaf");
    GameObject* other = probe->FindChild("Other");
    ASSERT_TRUE(parts && leaf && other);
    EXPECT_EQ(p->target.Get(), leaf);
    EXPECT_EQ(p->self.Get(), probe);
    // The reference leads to an object, and the field receives that object's component of the
    // field's own type.
    EXPECT_EQ(p->recorder.Get(), parts->GetComponent<Recorder>());
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].Get(), parts);
    EXPECT_EQ(p->targets[1].Get(), leaf);
    // An empty reference keeps its place in the list, so the positions of the others do not shift.
    EXPECT_FALSE(p->targets[2]);
    ASSERT_EQ(p->recorders.size(), 2u);
    EXPECT_EQ(p->recorders[1].Get(), other->GetComponent<Recorder>());
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->notes, (std::map<std::string, std::string>{{"loop", "the answer is a loop"},
                                                            {"rub", "a rub"}}));
    EXPECT_EQ(p->anchor.Get(), other) << "a reference behind a setter resolves too";
    // Exactly one call: the loader does not first store an empty reference and then set the
    // resolved one.
    EXPECT_EQ(p->anchorSets, 1);
}

TEST_F(TemplateLoad, ReferencesAreResolvedBeforeAwakeAndAwakeWaitsForActivation) {
    bool resolvedAtAwake = false;
    // The hook runs inside Awake itself, so it sees what a component would see there. It checks
    // both directions, the parent's reference to the child and the child's reference back.
    Recorder::On("Hidden.Awake", [&](Recorder& r) {
        GameObject* child = r.gameObject()->FindChild("Child");
        resolvedAtAwake =
            r.target.Get() == child && child->GetComponent<Recorder>()->peer.Get() == &r;
    });
    GameObject* hidden = Load("templates/Hidden");
    ASSERT_TRUE(hidden);
    // A full frame passes while the object is inactive, which must leave no trace in the record.
    Frames(1);
    EXPECT_TRUE(Take().empty()) << "an inactive copy neither awakes nor updates";
    hidden->SetActive(true);
    // Already true before the next frame: Awake runs within SetActive.
    EXPECT_TRUE(resolvedAtAwake);
    Frames(1);
    // Awake and OnEnable come as a pair for each object, parent first. The Starts wait for the
    // frame, and all of them run before the first Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable", "Child.Awake",
                                                "Child.OnEnable", "Hidden.Start", "Child.Start",
                                                "Hidden.Update", "Child.Update"}));
}

TEST_F(TemplateLoad, InstantiatedUnderAParentInHierarchyOrder) {
    GameObject* parent = GameObject::Create("Level");
    auto tpl = Resources::Load("templates/Hidden");
    ASSERT_TRUE(tpl);
    // The same template twice: each copy resolves against itself.
    GameObject* a = Instantiate(*tpl, parent);
    GameObject* b = Instantiate(*tpl, parent);
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->GetComponent<Recorder>()->target.Get(), a->FindChild("Child"));
    EXPECT_EQ(b->GetComponent<Recorder>()->target.Get(), b->FindChild("Child"));
    // Compares pointers: the second load returns the same template object and does not parse the
    // file again.
    EXPECT_EQ(Resources::Load("templates/Hidden"), tpl) << "loaded once, shared";
}

TEST_F(TemplateLoad, ActiveTemplateAwakesAtOnceInHierarchyOrder) {
    auto tpl = Resources::Load("templates/Outer");
    ASSERT_TRUE(tpl);
    // An active template awakes during Instantiate, since no frame has run before the record is
    // taken.
    Instantiate(*tpl, GameObject::Create("Level"));
    // Second appears twice because that object carries two Recorders, the one from its template
    // and an added one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Outer.Awake", "Outer.OnEnable", "First.Awake",
                                                "First.OnEnable", "Second.Awake", "Second.OnEnable",
                                                "Second.Awake", "Second.OnEnable"}));
    Frames(1);
    // Take also empties the record, so only this frame's calls are listed here.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Outer.Start", "First.Start", "Second.Start",
                                                "Second.Start", "Outer.Update", "First.Update",
                                                "Second.Update", "Second.Update"}));
}

TEST_F(TemplateLoad, NestedTemplates) {
    LogCapture log;
    GameObject* outer = Load("templates/Outer");
    ASSERT_TRUE(outer);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    GameObject* first = outer->FindChild("First");
    GameObject* second = outer->FindChild("Second");
    ASSERT_TRUE(first && second);

    // Each copy of the inner template points into itself.
    EXPECT_EQ(first->GetComponent<Recorder>()->target.Get(), first->FindChild("Part"));
    // Both copies contain a Part, so a reference resolved from the outer root instead of from the
    // copy could land in the wrong one.
    EXPECT_EQ(second->GetComponent<Recorder>()->target.Get(), second->FindChild("Part"));
    // Overrides: transform, the first Recorder's field; a second Recorder is added.
    EXPECT_EQ(first->transform.localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(second->transform.localPosition, Vector3(3, 4, 0));
    auto recorders = second->GetComponents<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    // An override changes only the fields it names: value goes from 1 to 2, while the target from
    // the template stays. The added Recorder comes after it.
    EXPECT_EQ(recorders[0]->value, 2);
    EXPECT_EQ(recorders[0]->target.Get(), second->FindChild("Part")) << "kept from the template";
    EXPECT_EQ(recorders[1]->value, 3);
    // Still 1, so the override was applied to the second copy and not to the shared template.
    EXPECT_EQ(first->GetComponent<Recorder>()->value, 1);
    EXPECT_TRUE(second->FindChild("Extra"));
    EXPECT_EQ(second->FindChild("Part")->transform.localPosition.z, 5);

    // The outer document reaches into its nested copies.
    const auto& targets = outer->GetComponent<Recorder>()->targets;
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].Get(), first->FindChild("Part"));
    EXPECT_EQ(targets[1].Get(), second->FindChild("Part"));
    EXPECT_EQ(targets[2].Get(), second);
}

TEST_F(TemplateLoad, TemplateThatIncludesItselfStopsWithAWarning) {
    LogCapture log;
    GameObject* loop = Load("templates/SelfNested");
    ASSERT_TRUE(loop);
    // The nesting is cut off at a limit with a single warning, and the levels built up to there
    // are kept, so the root is still returned.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.All().find("nest deeper"), std::string::npos) << log.All();
}

TEST_F(TemplateLoad, MalformedJsonIsOneLineWithFileLineAndColumn) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("templates/Malformed"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0];
    // The position is that of the syntax error in the file, and the path is given relative to the
    // search folder.
    EXPECT_NE(line.find("templates/Malformed.json: line 3, column 39: "), std::string::npos)
        << line;
    EXPECT_NE(line.find("syntax error"), std::string::npos) << line;
}

TEST_F(TemplateLoad, MissingResourceIsEmptyWithoutAMessage) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("templates/Missing"), nullptr);
    // This path leads back to a template that does exist, so null here means that leaving the
    // search folder is refused, not that nothing was found.
    EXPECT_EQ(Resources::Load("../fixtures/templates/AllFields"), nullptr);
    // An absolute path gets the same silent answer as a missing template.
    EXPECT_EQ(Resources::Load("/etc/passwd"), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(TemplateLoad, UnknownAndBadContentIsReportedWithFileAndObjectPath) {
    LogCapture log;
    GameObject* root = Load("templates/Unknown");
    ASSERT_TRUE(root);
    const std::string file = "templates/Unknown.json: ";
    // The list is compared whole, so the wording, the order and the absence of further lines all
    // count. 4294967296 is 2 to the power of 32; cut down to a 32-bit int it would quietly become
    // 0, so the number has to be checked before it is converted.
    std::vector<std::string> expected{
        file + "Root: unknown key 'layer'",
        file + "Root: FieldProbe: unknown field 'colour'",
        file + "Root: FieldProbe.count: expected a number",
        file + "Root: FieldProbe.notes: 'bad': expected a string",
        file + "Root/Child: unknown component type 'Nope'",
        file + "Root/Child: FieldProbe.count: number 4294967296 is out of range",
        // References are checked once the whole tree exists, in the order they were read.
        file + "Root/Child: FieldProbe.recorder: reference \".\" has no Recorder",
        file + "Root/Child: FieldProbe.target: reference \"Missing/Path\" points at nothing",
    };
    EXPECT_EQ(log.Lines(), expected);
    // What could be read was read.
    EXPECT_FLOAT_EQ(root->GetComponent<FieldProbe>()->ratio, 2);
    // The same holds inside a map: the entry with the wrong type is dropped and the good one
    // remains.
    EXPECT_EQ(root->GetComponent<FieldProbe>()->notes,
              (std::map<std::string, std::string>{{"ok", "kept"}}));
    GameObject* child = root->FindChild("Child");
    ASSERT_TRUE(child);
    // The unknown type adds no component, and the transform is not counted, so only the FieldProbe
    // is left.
    EXPECT_EQ(child->components().size(), 1u);
}

TEST_F(TemplateLoad, DocumentsOfTheWrongShapeNeverCrash) {
    LogCapture log;
    // Every text is valid JSON and goes straight to the builder, so only the shape is wrong: lists
    // for objects, numbers for strings, missing types and references of the wrong kind.
    const char* documents[] = {
        R"([1, 2])",
        R"({"name": 5, "components": [7, {"type": 3}, {"enabled": true}]})",
        R"({"name": "A", "children": {"name": "B"}, "components": {}})",
        R"({"name": "A", "template": 12, "active": "yes", "position": [1]})",
        R"({"name": "A", "components": [{"type": "FieldProbe", "target": 4, "shadeByName": "Grey",
            "shadeByNumber": 9, "tint": "#12", "numbers": [1, "x", 3], "enabled": 1,
            "recorders": [{"object": "x"}, {"children": [99]}]}]})",
    };
    for (const char* text : documents) {
        auto built = ObjectBuilder::Build(nlohmann::json::parse(text), "inline.json");
        // Build may return nothing. Otherwise the finished tree is moved into the scene as a root,
        // so that its components are brought to life with whatever was read.
        if (built) SceneGraph::AttachBuilt(std::move(built), nullptr);
    }
    EXPECT_FALSE(log.Lines().empty());
    // rfind with position 0 can match only at the start of the line, which makes it a test for the
    // prefix.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.rfind("inline.json: ", 0), 0u) << "every line names the document: " << line;
}

TEST_F(TemplateLoad, TwoComponentsOfOneTypeStayTwo) {
    // Within one document a second entry of the same type is a new component. Only an object that
    // uses a nested template treats such an entry as an override of the component already there.
    auto built =
        ObjectBuilder::Build(nlohmann::json::parse(
                                 R"({"name": "A", "components": [{"type": "Recorder", "value": 1},
                                            {"type": "Recorder", "value": 2}]})"),
                             "inline.json");
    ASSERT_TRUE(built);
    // The tree is examined without being attached to a scene: the components and their fields
    // exist as soon as Build returns.
    auto recorders = built->GetComponents<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    EXPECT_EQ(recorders[0]->value, 1);
    EXPECT_EQ(recorders[1]->value, 2);
}

TEST_F(TemplateLoad, SceneReferencesCrossRoots) {
    // Provides the loader that finds scenes by name; it has to be in place before the first load.
    InstallSceneFiles();
    ASSERT_TRUE(SceneManager::LoadSceneNow("TwoRoots"));
    GameObject* left = GameObject::Find("Left");
    ASSERT_TRUE(left);
    // The target lies under a different root than Left, so references can be resolved only when
    // all the roots of the scene exist.
    EXPECT_EQ(left->GetComponent<Recorder>()->target.Get(), GameObject::Find("Inside"));
    LogCapture log;
    // The capture starts after the good load, so the one line belongs to the missing scene.
    EXPECT_FALSE(SceneManager::LoadSceneNow("NoSuchScene"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(GameObject::Find("Left")) << "a failed load leaves the scene alone";
    // The loader is global, so it is taken out again for the tests that follow.
    SceneManager::SetLoader(nullptr);
}

}  // namespace
