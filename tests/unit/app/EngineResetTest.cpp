// One reset stands for a fresh process: a level played in this process after another level and
// Engine::ResetForTests ends exactly as the same level played by a fresh riddlebox process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LaunchInfo.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptPlayer.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"
#include "unit/store/TempFolder.h"

namespace {

// What a run leaves behind that a player or a tool can see.
struct RunResult {
    // Stays -1 when a run never starts, so a failed start cannot pass for a clean exit with 0.
    int status = -1;
    std::string prefs;      // "pref KEY=VALUE" lines
    std::string analytics;  // the --analytics-log file
    // Compares all three fields, so two runs are equal only if their preference lines and
    // analytics logs match character for character.
    bool operator==(const RunResult&) const = default;
};

void PrintTo(const RunResult& r, std::ostream* out) {
    *out << "status " << r.status << "\n" << r.prefs << r.analytics;
}

// Wins the level with its own solution, then lists the store; every run gets the same install id
// so that the analytics identify the same player.
constexpr const char* kScript = R"(at 0.5 autoplay
at 12 expect field GamePlayManager.gameState Win
at 12.1 prefs
)";
// Leaves the run in the middle of things: a finger down, a stroke under way.
constexpr const char* kCutShortScript = R"(at 0.5 down 540 900
at 0.6 move 620 1000
at 0.7 prefs
at 0.7 quit
)";
constexpr const char* kInstallId = "0123456789abcdef0123456789abcdef\n";

// Plays a level either inside this process or in a child process, with the same options and
// inputs, and returns both outcomes as a RunResult so that one comparison covers everything.
class SecondRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests that ran earlier in this process may have left state behind, so the first run
        // needs a reset too.
        Engine::ResetForTests();
        TempFolder::Write(folder.Path() / "win.script", kScript);
        TempFolder::Write(folder.Path() / "cut_short.script", kCutShortScript);
        // The device's clock starts at a fixed time, so the stored dates match too.
        TempFolder::Write(folder.Path() / "settings.json", R"({"clock": "2026-03-05 09:00:00"})");
    }
    // Runs after a failed ASSERT as well, so later tests get the echo back and no longer point at
    // this test's data folder.
    void TearDown() override {
        Engine::ResetForTests();
        DataFolder::Set({});
        Debug::SetEcho(true);
    }

    // Each name gets its own work folder with its own store, log and captured output. The name
    // must be new for every run, or a run would start from the preferences of the one before.
    // Script and settings are shared, since the runs only read them.
    LaunchOptions Options(int level, const std::string& name,
                          const char* script = "win.script") const {
        std::filesystem::path work = folder.Path() / name;
        std::filesystem::create_directories(work / "data");
        TempFolder::Write(work / "data" / "install_id", kInstallId);
        LaunchOptions o;
        o.headless = true;
        o.dataDir = (work / "data").string();
        o.scene = "GamePlay";
        o.level = level;
        o.seed = 1;
        o.scriptFile = (folder.Path() / script).string();
        o.settingsFile = (folder.Path() / "settings.json").string();
        o.analyticsLog = (work / "analytics.jsonl").string();
        return o;
    }

    // main() without FinishRun: the run's state stays for the reset to clear.
    static RunResult RunHere(const LaunchOptions& o) {
        ScriptParseResult script = ScriptParser::ParseFile(o.scriptFile);
        EXPECT_FALSE(script.error);
        RunResult result;
        // Leaves before stdout is redirected, so there is nothing to restore; the result keeps
        // status -1.
        if (PrepareRun(o) != 0) return result;
        // The script's `prefs` lines go to stdout, as they do from the game.
        std::filesystem::path out = std::filesystem::path(o.dataDir).parent_path() / "stdout";
        // Text still in the buffer belongs to the test's own output and would otherwise end up in
        // the capture file.
        std::fflush(stdout);
        // Keeps a second descriptor for the real stdout, from which it is put back after the run.
        int saved = ::dup(STDOUT_FILENO);
        int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(file, STDOUT_FILENO);
        ::close(file);
        ScriptPlayer player(std::move(script.actions), o.scriptFile, o.maxSeconds,
                            HeadlessRunner::kFrameSeconds);
        HeadlessRunner runner(player);
        result.status = runner.Run();
        // Has to come before stdout is put back: pref lines still in the buffer would go to the
        // real stdout and be missing from the file.
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        Engine::ResetForTests();  // also closes the analytics log
        std::istringstream lines(TempFolder::Read(out));
        // Other output is dropped, since only the stored preferences are compared. getline strips
        // the line end, so it is added again to match the lines that RunFresh reads with fgets.
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("pref ")) result.prefs += line + "\n";
        result.analytics = TempFolder::Read(o.analyticsLog);
        return result;
    }

    // Spells out as flags what Options sets as fields. A field added there needs its flag here, or
    // the two processes would play different runs. The level must be set, because it is
    // dereferenced.
    static RunResult RunFresh(const LaunchOptions& o) {
        std::string command = std::string(RIDDLEBOX_BINARY) + " --headless --data-dir '" +
                              o.dataDir + "' --scene GamePlay --level " + std::to_string(*o.level) +
                              " --seed 1 --analytics-log '" + o.analyticsLog + "' --settings '" +
                              o.settingsFile + "' --script '" + o.scriptFile + "' 2>/dev/null";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        char line[512];
        while (std::fgets(line, sizeof line, pipe))
            if (std::string(line).starts_with("pref ")) result.prefs += line;
        // pclose waits for the child to end, so the analytics log is complete when it is read
        // below. The exit code is only meaningful after a normal exit; otherwise the status is -1.
        int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.analytics = TempFolder::Read(o.analyticsLog);
        return result;
    }

    TempFolder folder;
};

TEST_F(SecondRunTest, LevelAfterAResetPlaysAsInAFreshProcess) {
    Debug::SetEcho(false);
    // The cut-short run goes first, so that the finger still down and the unfinished stroke are
    // what the reset has to clear before level 1 starts.
    RunResult cutShort = RunHere(Options(2, "here2", "cut_short.script"));
    // Each status is asserted before any comparison, because two runs that failed alike would also
    // compare equal.
    ASSERT_EQ(cutShort.status, 0);
    RunResult first = RunHere(Options(1, "here1"));
    ASSERT_EQ(first.status, 0);
    RunResult second = RunHere(Options(3, "here3"));
    ASSERT_EQ(second.status, 0);
    // Shows that level 3 was really won: the stored level has moved on from 3 to 4. Without this,
    // two runs that both missed the win could still match.
    ASSERT_NE(second.prefs.find("pref CurrentLevel=4"), std::string::npos) << second.prefs;
    EXPECT_FALSE(second.analytics.empty());

    // The options differ from those of the run above only in the work folder, so any difference in
    // the result comes from state left in this process.
    EXPECT_EQ(second, RunFresh(Options(3, "fresh3")));
    EXPECT_EQ(first, RunFresh(Options(1, "fresh1")));
    EXPECT_EQ(cutShort, RunFresh(Options(2, "fresh2", "cut_short.script")));
}

// Every subsystem left as a run leaves it, then one reset: each must read as in a fresh process.
TEST(EngineReset, EverySubsystemForgetsTheLastRun) {
    // The quit hook below holds a reference to this local, so the hook must be gone before the
    // test returns.
    int quitHookCalls = 0;
    // One subsystem: dirty leaves traces in it, and fresh tells whether they are gone.
    struct Part {
        const char* name;
        std::function<void()> dirty;
        std::function<bool()> fresh;
    };
    const Part parts[] = {
        {"core objects",
         [] {
             GameObject* left = GameObject::Create("LeftOver");
             // Marked to outlive a scene change, so clearing the scene alone would not remove it.
             GameObject::DontDestroyOnLoad(left);
             Debug::Log("from the last run");
             // Moves the clock off zero, which gives the check on Time::time something to find.
             Engine::Frame(0.5);
             Application::Quit();
         },
         [] {
             // The search includes inactive objects, so a leftover that was merely switched off
             // still counts as a failure.
             return !GameObject::FindIncludingInactive("LeftOver") && Debug::Lines().empty() &&
                    Time::time == 0 && !Application::QuitRequested();
         }},
        {"engine hooks", [&] { Engine::AddQuitHook([&] { ++quitHookCalls; }); },
         [&] {
             // Calls the quit step for real: a hook that survived the reset would raise the
             // counter from 0 to 1.
             Engine::ApplicationQuit();
             return quitHookCalls == 0;
         }},
        {"physics",
         [] {
             GameObject* box = GameObject::Create("Box");
             box->AddComponent<BoxCollider2D>()->isTrigger = true;
             GameObject::Create("Other")->AddComponent<BoxCollider2D>();
             // A frame runs with both boxes in place, because the check covers the tracked pairs
             // as well as the list of colliders.
             Engine::Frame(0.02);
         },
         [] {
             return PhysicsWorld::Instance().colliders().empty() &&
                    PhysicsWorld::Instance().pairs().trackedPairs() == 0;
         }},
        {"input",
         [] {
             InputFeed::PointerDown({10, 10});
         },
         [] { return Input::touchCount() == 0 && !Input::GetMouseButton(0); }},
        {"audio", [] { AudioDevice::Current().OpenVoice("left over"); },
         [] {
             RecordingAudioDevice* device = AudioDevice::Recording();
             // A missing recording device counts as a failure and is never dereferenced.
             return device && device->Journal().empty();
         }},
        {"services",
         [] {
             ServiceSettings settings;
             settings.appId = "org.example.last";
             Services::SetSettings(settings);
             AnalyticsJournal::Append(
                 {.kind = "event", .name = "last_run", .params = {}, .value = {}});
         },
         [] {
             // Compares with a newly built ServiceSettings, so the check still holds if the
             // default app id changes.
             return Services::Settings().appId == ServiceSettings{}.appId &&
                    AnalyticsJournal::Records().empty();
         }},
        {"preference store", [] { PreferenceStore::SetInt("LeftOver", 1); },
         [] { return !PreferenceStore::IsOpen() && !PreferenceStore::HasKey("LeftOver"); }},
        {"game statics",
         [] {
             // A lambda that does nothing still counts as set, which is enough for the check
             // below.
             AdsManager::actionFullAds = [] {};
             AdsManager::forceAdsPosition = "WinLevel";
         },
         [] { return !AdsManager::actionFullAds && AdsManager::forceAdsPosition.empty(); }},
    };
    Debug::SetEcho(false);
    // Gives a known start, whatever earlier tests left behind.
    Engine::ResetForTests();
    // All parts are dirtied before the one reset, so it has to clear them together, as after a
    // real run.
    for (const Part& part : parts) part.dirty();
    Engine::ResetForTests();
    for (const Part& part : parts) EXPECT_TRUE(part.fresh()) << part.name;
    // The checks act on the engine too, ApplicationQuit among them, so the next test gets another
    // reset.
    Engine::ResetForTests();
    Debug::SetEcho(true);
}

}  // namespace
