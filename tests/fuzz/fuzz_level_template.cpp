// Level templates of every mode set up in the real gameplay scene: each input is one level
// document, set up as the stored level over the shipped scene and services, then played for a
// few frames of press, stroke and release. Built over the whole game (RIDDLEBOX_FUZZ_GAME).
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "game/GamePlayManager.h"
#include "names/Constant.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/backend/Host.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/ads/ScriptedAdService.h"
#include "platform/sdk/analytics/ScriptedAnalytics.h"
#include "platform/sdk/device/ScriptedDevice.h"
#include "platform/sdk/remote/ScriptedRemoteConfig.h"
#include "platform/store/PreferenceStore.h"

namespace {
std::filesystem::path g_levels;

void Frames(int count) {
    for (int i = 0; i < count; ++i) Host::Step(0.02);
}

bool Init() {
    QuietForFuzzing();
    // The inputs go in front of the shipped assets, as "Levels/Level1".
    std::string folder =
        (std::filesystem::temp_directory_path() / "riddlebox-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) abort();
    g_levels = std::filesystem::path(folder) / "Levels";
    std::filesystem::create_directories(g_levels);
    std::vector<std::filesystem::path> search{folder};
    for (const auto& path : Resources::SearchPath()) search.push_back(path);
    Resources::SetSearchPath(search);

    Screen::width = 1080;
    Screen::height = 1920;
    Services::SetAds(std::make_unique<ScriptedAdService>());
    Services::SetRemoteConfig(std::make_unique<ScriptedRemoteConfig>());
    Services::SetAnalytics(std::make_unique<ScriptedAnalytics>());
    Services::SetDevice(std::make_unique<ScriptedDevice>());
    RenderSystem::Install();
    // Past the first-visit tutorials, which would hold the pointer.
    for (const char* key : {Constant::FIRSTTUT_LV1, Constant::FIRSTTUT_LV2, Constant::FIRSTTUT_LV3,
                            Constant::FIRSTTUT_LV7, Constant::FIRSTTUT_LV8, Constant::FIRSTTUT_LV13,
                            Constant::FIRSTTUT_Drag})
        PreferenceStore::SetInt(key, 1);
    PreferenceStore::SetInt(Constant::CURRENTLEVEL, 1);
    InstallSceneFiles();
    LaunchInfo::sceneOverride = "GamePlay";
    SceneManager::LoadSceneNow("Splash");
    SceneManager::LoadScene("GamePlay");
    Frames(3);
    // The game empties its object tables (Engine::Shutdown) before main returns; libFuzzer's
    // exit comes with no such step, and the tables would be torn down in any order. The run's
    // findings are in by then: leave without tearing anything down.
    std::atexit([] { std::_Exit(0); });
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = Init();
    (void)ready;
    std::ofstream(g_levels / "Level1.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Resources::ClearCache();
    PreferenceStore::SetInt(Constant::CURRENTLEVEL, 1);
    GamePlayManager::Instance()->SetupLevel();
    Frames(1);
    // A stroke across the play area: draws, rubs, moves the glass or drags, by the mode.
    InputFeed::PointerDown({300, 900});
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        InputFeed::PointerMove({300.f + 80 * i, 900.f + 60 * i});
        Frames(1);
    }
    InputFeed::PointerUp();
    Frames(3);
    ForgetLines();
    return 0;
}
