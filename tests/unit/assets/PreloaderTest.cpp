// Getting a level's pictures ready before it is set up: which pictures a template shows, when
// their pixels are decoded (windows only), and how long they are held.
#include "platform/assets/Preloader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "unit/assets/AssetsTest.h"
#include "unit/store/TempFolder.h"

namespace {

// Gives every test its own pictures and two small levels that have one picture in common, so the
// tests can tell loaded, decoded, uploaded and held pictures apart.
class PreloaderTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Resources::SetSearchPath({_folder.Path()});
        // Sprites are cached by path across tests, and each test writes the same paths into a new
        // folder.
        Sprite::ClearCache();
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            Texture2D picture(3, 2);
            // One known pixel lets a test check that a decode delivered the real content. All five
            // files hold the same image, which the frame comparisons below rely on.
            picture.SetPixel(1, 1, Color32{9, 8, 7, 255});
            std::filesystem::create_directories(_folder.Path() / "Pics");
            ASSERT_TRUE(picture.SavePng(_folder.Path() / "Pics" / (std::string(name) + ".png")));
        }
        // Pictures in a component, a child, a nested template and a list; a string that names
        // no picture; a nested template that is missing.
        Write("Levels/Level1.json", R"({"name": "Level1",
            "components": [{"type": "SpriteRenderer", "sprite": "Pics/A"},
                           {"type": "LevelManager", "textQuest": "Pics/Nothing"}],
            "children": [{"name": "Child", "components": [{"type": "SpriteRenderer", "sprite": "Pics/B"}]},
                         {"name": "Frame", "template": "Prefabs/Frame"},
                         {"name": "Gone", "template": "Prefabs/Missing"}]})");
        // Pics/A appears here a second time, so the first level has five mentions but four
        // different pictures.
        Write("Prefabs/Frame.json", R"({"name": "Frame",
            "components": [{"type": "Image", "sprite": "Pics/C"},
                           {"type": "Emojis", "list": ["Pics/A", "Pics/D"]}]})");
        // Shares only Pics/A with the first level; B, C and D are not used here, and E is new.
        Write("Levels/Level2.json", R"({"name": "Level2",
            "components": [{"type": "SpriteRenderer", "sprite": "Pics/A"}],
            "children": [{"name": "E", "components": [{"type": "Image", "sprite": "Pics/E"}]}]})");
    }
    void TearDown() override {
        Sprite::ClearCache();
        AssetsTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The names contain folders, such as Levels/, which must exist before the file can be
        // written.
        std::filesystem::create_directories((_folder.Path() / name).parent_path());
        TempFolder::Write(_folder.Path() / name, text);
    }
    // The sprite is a temporary, so a caller that does not keep the result adds no lasting hold on
    // the picture.
    static std::shared_ptr<Texture2D> TextureOf(const char* path) {
        return Sprite::Load(path).texture();
    }

    TempFolder _folder;
};

TEST_F(PreloaderTest, HeadlessItLoadsEveryPictureOfTheTemplateButDecodesNone) {
    // The counter runs on across tests, so only its change says anything.
    const std::uint64_t decodes = Texture2D::decodesSoFar();
    // Four for A, B, C and D: the repeat, the string that names no picture and the missing
    // template add nothing.
    EXPECT_EQ(Preloader::Preload("Levels/Level1"), 4u);
    EXPECT_EQ(Preloader::InFlight(), 0);
    for (const char* path : {"Pics/A", "Pics/B", "Pics/C", "Pics/D"}) {
        ASSERT_TRUE(TextureOf(path)) << path;
        EXPECT_FALSE(TextureOf(path)->decoded()) << path;
    }
    EXPECT_EQ(Texture2D::decodesSoFar(), decodes);
    EXPECT_EQ(Preloader::Preload("Levels/NoSuchLevel"), 0u);
    // Neither the missing nested template nor the missing level leaves a diagnostic. The text
    // after << is evaluated only on failure, when there is a line to index.
    EXPECT_TRUE(Debug::DiagnosticLines().empty()) << Debug::DiagnosticLines()[0];
}

TEST_F(PreloaderTest, InAWindowThePicturesAreDecodedAndUploadedBeforeTheirFirstDraw) {
    // Uploading needs a renderer, and this one works without a real window. SetDecodeAhead then
    // switches on the behaviour of a windowed run.
    ASSERT_TRUE(RenderSystem::InitHeadless());
    Preloader::SetDecodeAhead(true);
    const std::uint64_t decodes = Texture2D::decodesSoFar();
    EXPECT_EQ(Preloader::Preload("Levels/Level1"), 4u);
    // Decoding runs on a worker, so the counts and flags below mean something only after this
    // wait.
    Preloader::WaitForAll();
    EXPECT_EQ(Texture2D::decodesSoFar() - decodes, 4u);
    for (const char* path : {"Pics/A", "Pics/B", "Pics/C", "Pics/D"}) {
        auto texture = TextureOf(path);
        EXPECT_TRUE(texture->decoded()) << path;
        // No frame has been drawn yet, so the upload can only come from the preload.
        EXPECT_TRUE(TextureCache::HeldAnywhere(texture->id())) << path;
        EXPECT_EQ(texture->GetPixel(1, 1), (Color32{9, 8, 7, 255})) << path;
    }
    // Asked again, nothing is decoded twice.
    Preloader::Preload("Levels/Level1");
    Preloader::WaitForAll();
    EXPECT_EQ(Texture2D::decodesSoFar() - decodes, 4u);
    RenderSystem::Shutdown();
}

TEST_F(PreloaderTest, InAWindowAPictureNotPreloadedIsDecodedOnTheWorkerAndShownWhenReady) {
    ASSERT_TRUE(RenderSystem::InitHeadless());
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->orthographicSize = 0.02f;  // the picture fills it
    // The blank frame to compare with, taken before there is any picture in the scene.
    std::optional<RenderSystem::Capture> empty = RenderSystem::CaptureFrame();
    ASSERT_TRUE(empty);
    Preloader::SetDecodeAhead(true);
    GameObject::Create("Picture")->AddComponent<SpriteRenderer>()->sprite = Sprite::Load("Pics/E");
    // Kept for the whole test, so that the later checks look at the very picture that was drawn.
    std::shared_ptr<Texture2D> texture = TextureOf("Pics/E");
    // The first draw starts the decode on the worker and leaves the picture out.
    std::optional<RenderSystem::Capture> first = RenderSystem::CaptureFrame();
    ASSERT_TRUE(first);
    // Equal to the blank frame: the draw neither waited for the decode nor showed something half
    // finished.
    EXPECT_EQ(first->pixels, empty->pixels);
    EXPECT_EQ(Preloader::InFlight(), 1);
    EXPECT_FALSE(TextureCache::HeldAnywhere(texture->id()));
    RenderSystem::CaptureFrame();  // drawn again while decoding: no second decode
    EXPECT_EQ(Preloader::InFlight(), 1);
    Preloader::WaitForAll();
    EXPECT_TRUE(texture->decoded());
    std::optional<RenderSystem::Capture> shown = RenderSystem::CaptureFrame();
    ASSERT_TRUE(shown);
    // The picture differs from the blank frame without anyone assigning the sprite again; drawing
    // after the decode is enough.
    EXPECT_NE(shown->pixels, empty->pixels);
    // Headless, a draw decodes the picture itself.
    Preloader::SetDecodeAhead(false);
    // Pics/D has not been loaded in this test, so it starts without decoded pixels once the worker
    // is out of use.
    Sprite::ClearCache();
    GameObject::Find("Picture")->GetComponent<SpriteRenderer>()->sprite = Sprite::Load("Pics/D");
    std::optional<RenderSystem::Capture> headless = RenderSystem::CaptureFrame();
    ASSERT_TRUE(headless);
    EXPECT_TRUE(TextureOf("Pics/D")->decoded());
    // D and E are the same image, so a decode inside the draw must give the same frame as one on
    // the worker.
    EXPECT_EQ(headless->pixels, shown->pixels);
    EXPECT_EQ(Preloader::InFlight(), 0);
    RenderSystem::Shutdown();
}

TEST_F(PreloaderTest, PicturesAreHeldUntilTheNextPreloadWhichKeepsTheOnesItShares) {
    Preloader::Preload("Levels/Level1");
    // Only the ids are kept. Holding the pictures themselves would keep them alive and hide
    // whether the preloader does.
    const std::uint64_t a = TextureOf("Pics/A")->id();
    const std::uint64_t b = TextureOf("Pics/B")->id();
    // The earlier load kept no reference, so a picture nobody held would come back with another
    // id.
    EXPECT_EQ(TextureOf("Pics/B")->id(), b) << "held: the same picture on every load";
    // The second level names A and E. A is carried over, while B loses its last holder.
    Preloader::Preload("Levels/Level2");
    EXPECT_EQ(TextureOf("Pics/A")->id(), a) << "shared with the next level";
    EXPECT_NE(TextureOf("Pics/B")->id(), b) << "let go of, so loaded afresh";
}
}  // namespace
