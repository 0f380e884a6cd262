// Singleton<T>::Instance(): the cached instance, else one found in the loaded scenes, else a new
// surviving "<Type> (Singleton)" object; and what happens when scenes change under it.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneGraph.h"
#include "platform/core/Singleton.h"
#include "unit/core/EngineTest.h"

namespace {

// The three ids tell the tests which object was returned: 2 comes from the scene file, 1 from the
// hidden object, and 0 is a freshly created one.
class Service final : public Singleton<Service> {
public:
    int id = 0;
    bool sawItselfInAwake = false;
    static inline int awakes = 0;
    void Awake() override {
        ++awakes;
        // Asks for the instance while it is still being set up. Were it not yet findable here,
        // this call would create another Service, and awakes would exceed 1.
        sawItselfInAwake = Instance() == this;
    }
};

// Scenes by name: "WithService" holds one Service (id 2) under a parent, "Empty" holds nothing.
bool LoadTestScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots) {
    // Every name other than "WithService" yields a lone Root and still reports success.
    auto root = std::make_unique<GameObject>("Root");
    if (name == "WithService") {
        auto holder = std::make_unique<GameObject>("Holder");
        holder->AddComponent<Service>()->id = 2;
        SceneGraph::AdoptChild(*root, std::move(holder));
    }
    roots.push_back(std::move(root));
    return true;
}

class Singletons : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and outlives each test, so it has to start from zero here.
        Service::awakes = 0;
        SceneManager::SetLoader(LoadTestScene);
    }
    void TearDown() override {
        // The loader is static state as well and would otherwise stay installed for tests outside
        // this fixture.
        SceneManager::SetLoader(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(Singletons, CachedInstanceWinsOverLaterDuplicates) {
    Service* first = GameObject::Create("First")->AddComponent<Service>();
    // This first query is what fills the cache, so it must come before the second component
    // exists.
    EXPECT_EQ(Service::Instance(), first);
    Service* duplicate = GameObject::Create("Second")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_FALSE(duplicate->IsDestroyed()) << "duplicates are left alone";
}

TEST_F(Singletons, FoundOnAnActiveObjectOfTheLoadedScenes) {
    GameObject* hidden = GameObject::Create("Hidden");
    // Switched off before the component is added, so the Service is never on an active object.
    hidden->SetActive(false);
    hidden->AddComponent<Service>()->id = 1;
    ASSERT_TRUE(SceneManager::LoadSceneNow("WithService"));
    EXPECT_EQ(Service::Instance()->id, 2);
    // The search covers inactive objects too, so null here means the fallback object was not
    // created at all.
    EXPECT_EQ(GameObject::FindIncludingInactive("Service (Singleton)"), nullptr);
}

TEST_F(Singletons, CreatedWhenNoneExistsAndSurvivesSceneChanges) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Empty"));
    Service* created = Service::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "Service (Singleton)");
    // Belonging to the persistent scene is what carries the object through the scene load below.
    EXPECT_EQ(created->gameObject()->scene(), &SceneManager::persistentScene());
    EXPECT_TRUE(created->sawItselfInAwake);
    EXPECT_EQ(Service::awakes, 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("WithService"));
    // A full frame after the load gives any delayed destruction the chance to show itself.
    Engine::Frame(0.02);
    EXPECT_EQ(Service::Instance(), created) << "the cached one lives on";
    EXPECT_FALSE(created->IsDestroyed());
}

TEST_F(Singletons, AfterItsSceneIsUnloadedTheNextSceneDecides) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("WithService"));
    Ref<Service> cached(Service::Instance());
    ASSERT_TRUE(cached);
    // Loading the same name again replaces the objects, so the handle goes empty even though an
    // equal Service exists.
    ASSERT_TRUE(SceneManager::LoadSceneNow("WithService"));
    EXPECT_FALSE(cached);
    Service* found = Service::Instance();
    EXPECT_EQ(found->id, 2);
    // Compared as handles, since a new object may reuse the address of the old one.
    EXPECT_NE(Ref<Service>(found), cached);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Empty"));
    Service* created = Service::Instance();
    EXPECT_EQ(created->gameObject()->name, "Service (Singleton)");
}

TEST_F(Singletons, DestroyedInstanceCountsAsEmptyAtOnce) {
    Service* first = GameObject::Create("First")->AddComponent<Service>();
    ASSERT_EQ(Service::Instance(), first);
    GameObject::Destroy(first->gameObject());
    Service* next = Service::Instance();
    // No frame has run since Destroy. The old pointer is only compared here, not dereferenced.
    EXPECT_NE(next, first);
    EXPECT_FALSE(next->IsDestroyed());
}

}  // namespace
