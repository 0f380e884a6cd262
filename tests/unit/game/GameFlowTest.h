#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/GameManager.h"
#include "game/GamePlayManager.h"
#include "names/Constant.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/backend/Host.h"
#include "platform/core/Debug.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/ads/ScriptedAdService.h"
#include "platform/sdk/analytics/ScriptedAnalytics.h"
#include "platform/sdk/device/LocalDateTime.h"
#include "platform/sdk/device/ScriptedDevice.h"
#include "platform/sdk/remote/ScriptedRemoteConfig.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/AppServiceLink.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"

// A fresh engine, an empty in-memory store and scriptable services; optionally the real
// gameplay scene behind the real start-up scene, and level templates of the test's own.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        FreshEngine();
        _searchPath = Resources::SearchPath();
        _screen = {Screen::width, Screen::height};
    }
    void TearDown() override {
        Engine::ResetForTests();
        Resources::SetSearchPath(_searchPath);
        Resources::ClearCache();
        if (!_fixtureFolder.empty()) std::filesystem::remove_all(_fixtureFolder);
        Screen::width = _screen.first;
        Screen::height = _screen.second;
        LaunchInfo::sceneOverride.clear();
        Debug::SetEcho(true);
    }

    // The engine as a fresh process has it, with the scriptable services in place.
    void FreshEngine() {
        Engine::ResetForTests();
        Services::SetAds(std::make_unique<ScriptedAdService>());
        Services::SetRemoteConfig(std::make_unique<ScriptedRemoteConfig>());
        analytics = &Services::SetAnalytics(std::make_unique<ScriptedAnalytics>());
        Services::SetDevice(std::make_unique<ScriptedDevice>());
    }

    // The game started again on the same data folder: the objects go, the store (as on disk)
    // and the services stay.
    static void Restart() {
        SceneManager::Reset();
        DelayedCalls::Clear();
        Time::Reset();
        Application::ResetQuit();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Host::Step(0.02);
        }
    }

    // The start-up scene, `configure` on its application service, then the gameplay scene with
    // its first level set up from the store as it stands.
    void OpenGameplay(const std::function<void(GameManager&)>& configure = {}) {
        OpenScene("GamePlay", configure);
    }
    // The same with any scene of the game behind the start-up scene.
    void OpenScene(const std::string& scene,
                   const std::function<void(GameManager&)>& configure = {}) {
        InstallSceneFiles();
        LaunchInfo::sceneOverride = scene;
        SceneManager::LoadSceneNow("Splash");
        GameManager* game = GameManager::Instance();
        game->firebaseIsReady = true;
        TrackerReady();
        if (configure) configure(*game);
        SceneManager::LoadScene(scene);
        Frames(3);
    }

    // The analytics dispatcher of the start-up scene, or one of the test's own; sending.
    static void TrackerReady() {
        Analytics::TrackerController* tracker = Analytics::TrackerController::Instance();
        if (!tracker)
            tracker = GameObject::Create("TrackerController")
                          ->AddComponent<Analytics::TrackerController>();
        tracker->firebaseIsReady = true;
    }

    // Writes a level template "Levels/Level<number>" into a folder searched before the shipped
    // assets.
    void AddLevelTemplate(int number, const nlohmann::json& document) {
        AddAsset("Levels/Level" + std::to_string(number) + ".json", document.dump(1));
    }
    // A file of the test's own in front of the shipped assets (`path` relative to assets/).
    void AddAsset(const std::string& path, const std::string& text) {
        if (_fixtureFolder.empty()) {
            _fixtureFolder = std::filesystem::temp_directory_path() /
                             ("riddlebox_flow_" + std::to_string(::getpid()) + "_" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(_fixtureFolder);
            std::vector<std::filesystem::path> search{_fixtureFolder};
            search.insert(search.end(), _searchPath.begin(), _searchPath.end());
            Resources::SetSearchPath(search);
        }
        const std::filesystem::path file = _fixtureFolder / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        Resources::ClearCache();
    }

    // A Draw level in the shipped format with checkpoints at `points` (world units) and walls.
    static nlohmann::json DrawLevel(const std::vector<Vector2>& points,
                                    Vector2 rootPosition = {0, 0}) {
        nlohmann::json hint = {{"name", "Hint"}, {"children", nlohmann::json::array()}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Appended rather than "P" + ...: GCC 12 at -O3 warns (-Wrestrict) on that form.
            std::string name = "P";
            name += std::to_string(i + 1);
            hint["children"].push_back({{"name", name}, {"position", {points[i].x, points[i].y}}});
        }
        auto wall = [](const char* name, float w, float h) {
            return nlohmann::json{
                {"name", name},
                {"components",
                 {{{"type", "Wall"}},
                  {{"type", "BoxCollider2D"}, {"size", {w, h}}, {"isTrigger", true}}}}};
        };
        return {{"name", "TestLevel"},
                {"position", {rootPosition.x, rootPosition.y}},
                {"components",
                 {{{"type", "LevelManager"},
                   {"mode", "Draw"},
                   {"textQuest", "Test quest"},
                   {"iconSuccess", "IconSuccess"},
                   {"first", "First"},
                   {"success", "Success"},
                   {"hint", "Hint"},
                   {"hintInstan", "HintInstan"},
                   {"listWall",
                    {"Walls/WallLeft", "Walls/WallRight", "Walls/WallBottom", "Walls/WallTop"}}}}},
                {"children",
                 {{{"name", "First"}},
                  {{"name", "Success"}, {"active", false}},
                  hint,
                  {{"name", "HintInstan"}},
                  {{"name", "Walls"},
                   {"children",
                    {wall("WallLeft", 0.3f, 40), wall("WallRight", 0.3f, 40),
                     wall("WallBottom", 40, 0.3f), wall("WallTop", 40, 0.3f)}}},
                  {{"name", "IconSuccess"}}}}};
    }

    // Sets up `level` again in the open gameplay scene; the old level goes at the frame's end.
    static void SetupLevel(int level) {
        PreferenceStore::SetInt(Constant::CURRENTLEVEL, level);
        GamePlayManager::Instance()->SetupLevel();
        Frames(1);
    }

    // A login day already counted today, so the scene's login widget keeps `count`.
    static void StoreCountedDay(int count) {
        PreferenceStore::SetInt("count_login", count);
        PreferenceStore::SetString("last_day_play",
                                   LocalDateTime::Format(Services::Device().Now()));
        PreferenceStore::SetInt("login_7_claimed", 1);
    }

    static Vector2 ScreenAt(Vector2 world) {
        return Camera::main()->WorldToScreenPoint(Vector3(world));
    }
    // The primary pointer at a world point, one frame each.
    static void Press(Vector2 world) {
        InputFeed::PointerDown(ScreenAt(world));
        Frames(1);
    }
    static void Move(Vector2 world) {
        InputFeed::PointerMove(ScreenAt(world));
        Frames(1);
    }
    static void Release() {
        InputFeed::PointerUp();
        Frames(1);
    }

    std::vector<std::string> EventNames() const { return analytics->EventNames(); }
    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->EventNames()) n += e == name;
        return n;
    }
    // The last value given to a user property, or "" when never set.
    std::string UserProperty(const std::string& name) const {
        std::string value;
        for (const auto& r : analytics->records)
            if (r.kind == "user_property" && r.name == name) value = r.value;
        return value;
    }

    ScriptedAnalytics* analytics = nullptr;

private:
    std::vector<std::filesystem::path> _searchPath;
    std::filesystem::path _fixtureFolder;
    std::pair<int, int> _screen;
};
