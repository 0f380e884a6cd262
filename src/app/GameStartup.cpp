#include "app/GameStartup.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/LevelOverlay.h"
#include "app/ScriptHooksSetup.h"
#include "app/ServicesSetup.h"
#include "names/Constant.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace {
constexpr const char* kCannotSaveToast = "Progress cannot be saved: the disk is full";

// The temporary data folder of a headless run without --data-dir; removed when the run ends,
// however it ends.
class TemporaryDataFolder {
public:
    // Covers a run that returns or exits without reaching FinishRun. After an earlier Remove the
    // path is empty and this does nothing.
    ~TemporaryDataFolder() { Remove(); }
    std::filesystem::path Make() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "riddlebox-XXXXXX").string();
        // mkdtemp creates the folder and replaces the X's inside pattern itself, so the string
        // holds the real name afterwards. An empty path tells the caller that it failed.
        if (ec || !mkdtemp(pattern.data())) return {};
        _path = pattern;
        return _path;
    }
    void Remove() {
        if (_path.empty()) return;
        std::error_code ec;
        // The error_code form keeps a failed delete from throwing, which matters because the
        // destructor calls this.
        std::filesystem::remove_all(_path, ec);
        _path.clear();
    }

private:
    std::filesystem::path _path;
};

TemporaryDataFolder& FreshFolder() {
    static TemporaryDataFolder folder;
    return folder;
}

// A game without its assets says where it looked.
std::string SearchedFolders() {
    std::string folders;
    for (const std::filesystem::path& folder : Resources::SearchPath())
        folders += (folders.empty() ? "" : ", ") + folder.string();
    return folders;
}

// Returns the exit status so that a caller can report and leave in one statement.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "riddlebox: %s\n", message.c_str());
    return 2;
}
}  // namespace

int PrepareRun(const LaunchOptions& options) {
    spdlog::set_pattern("riddlebox %l: %v");
    LaunchInfo::sceneOverride = options.scene;
    LaunchInfo::headless = options.headless;
    LaunchInfo::autoplay = options.autoplay;
    LaunchInfo::offline = options.offline;
    LaunchInfo::settingsFile = options.settingsFile;
    Screen::width = options.EffectiveWidth();
    Screen::height = options.EffectiveHeight();
    Random::InitState(options.seed.value_or(1));

    std::filesystem::path data;
    if (options.headless && options.dataDir.empty()) {
        // A script run twice must start from the same nothing, and must never touch the
        // player's real progress.
        data = FreshFolder().Make();
        if (data.empty()) return Refuse("cannot make a temporary data folder; give --data-dir");
        std::fprintf(stderr,
                     "riddlebox: headless run without --data-dir: data in %s, removed at exit\n",
                     data.string().c_str());
    } else {
        data = DataFolder::Resolve(options.dataDir);
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec) return Refuse("--data-dir: cannot create '" + data.string() + "': " + ec.message());
    DataFolder::Set(data);
    PreferenceStore::OnCannotSave([] { Services::Device().ShowToast(kCannotSaveToast); });
    PreferenceStore::Open(data / "prefs.db");
    Engine::AddPauseHook([](bool paused) {
        if (paused) PreferenceStore::Checkpoint();
    });
    Engine::AddQuitHook([] { PreferenceStore::Checkpoint(); });
    if (options.level) PreferenceStore::SetInt(Constant::CURRENTLEVEL, *options.level);
    if (options.deleteLevel)
        PreferenceStore::SetInt(Constant::CURRENTLEVEL_DELETE, *options.deleteLevel);

    if (!options.analyticsLog.empty() && !AnalyticsJournal::SetLogFile(options.analyticsLog))
        return Refuse("--analytics-log: cannot write '" + options.analyticsLog + "'");

    // A bad settings file is reported and the built-in settings stand in for it.
    InstallServices(ServicesLaunch{options.headless, options.offline, options.settingsFile});
    // A store that could not be opened at all is told like a full disk, once the toast can show.
    if (PreferenceStore::CannotSave()) Services::Device().ShowToast(kCannotSaveToast);
    // Buttons, the pointer-over-UI answer and screenshots work in every run; headless runs
    // draw only when a screenshot asks for a frame.
    RenderSystem::Install();
    InstallScriptHooks();
    InstallSceneFiles();
    if (options.overlay) LevelOverlay::Install();
    bool haveStartup = Resources::FindFile(std::string("scenes/") + kStartupScene + ".json") != "";
    if (!options.scene.empty() && Resources::FindFile("scenes/" + options.scene + ".json").empty())
        return Refuse("--scene: there is no scene '" + options.scene + "'");
    // The start-up scene's services come up first in every run; --scene then replaces the rest.
    if (haveStartup && !SceneManager::LoadSceneNow(kStartupScene))
        return Refuse(std::string("the start-up scene '") + kStartupScene + "' cannot be loaded");
    if (!options.scene.empty()) {
        if (haveStartup)
            SceneManager::LoadScene(options.scene);
        else if (!SceneManager::LoadSceneNow(options.scene))
            return Refuse("--scene: '" + options.scene + "' cannot be loaded");
    } else if (!haveStartup) {
        return Refuse(std::string("there is no start-up scene '") + kStartupScene + "' in " +
                      SearchedFolders());
    }
    return 0;
}

void FinishRun() {
    // Scenes, timers, tweens, physics, input, UI, rendering, sound, services and the store, in
    // that order (core/Subsystems.h): nothing is left for static destructors.
    Engine::Shutdown();
    FreshFolder().Remove();
}
