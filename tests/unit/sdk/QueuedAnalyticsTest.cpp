/*
 * Runs the queued analytics sink against a real HTTP collector on the local machine: events are
 * logged, a simulated frame loop lets uploads happen, and the tests compare what arrived with what
 * is still queued. The fixture resets the engine, starts the server and holds the settings handed
 * to each sink, so a test edits them before calling Make. Collector fields are written on the
 * server's threads and are read under its mutex once uploads may run. Several tests also open
 * AnalyticsQueue directly on a sink's file to see what was stored, or on a file that was damaged
 * or made unreadable beforehand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <mutex>
#include <set>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/sdk/analytics/AnalyticsJournal.h"
#include "platform/sdk/analytics/QueuedAnalytics.h"
#include "unit/sdk/LoopbackServer.h"
#include "unit/store/FullDiskVfs.h"
#include "unit/store/TempFolder.h"

namespace {

// The number is the order of logging, so comparing a list of names checks order as well as
// completeness.
std::string EventName(int i) {
    std::string name = "e";
    name += std::to_string(i);
    return name;
}

// A collector that acknowledges or refuses batches as told and keeps the event ids it took.
class Collector {
public:
    // Adds its routes while the server is not yet listening: the collector is built as a fixture
    // member, and Start only comes in SetUp. The handlers capture this, so the object must stay
    // where it was built.
    explicit Collector(LoopbackServer& loopback) {
        loopback.server().Post("/collect",
                               [this](const httplib::Request& req, httplib::Response& res) {
                                   // The handler runs on a server thread while the test's thread
                                   // reads the same fields.
                                   std::lock_guard lock(mutex);
                                   // Counts refused requests too, so this is the number of
                                   // attempts and not of deliveries: with refuse at 3 and one
                                   // event it ends at 4.
                                   ++batches;
                                   // Each refusal uses up one. The body of a refused batch is not
                                   // read, so its ids do not count as taken and the retry is no
                                   // duplicate.
                                   if (refuse > 0) {
                                       --refuse;
                                       res.status = 503;
                                       return;
                                   }
                                   nlohmann::json batch = nlohmann::json::parse(req.body);
                                   for (const auto& e : batch["events"]) {
                                       std::int64_t id = e["id"].get<std::int64_t>();
                                       // insert reports false for an id already in the set. The
                                       // name is appended either way, so a resent event shows up
                                       // both in the counter and in the list.
                                       if (!ids.insert(id).second) ++duplicates;
                                       names.push_back(e["name"].get<std::string>());
                                   }
                                   res.status = 200;
                               });
        // A collector that moved: a client following the 302 would GET /swallow and take its
        // 200 for a delivery.
        loopback.server().Post("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/swallow");
        });
        loopback.server().Get("/swallow", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++swallowed;
            res.status = 200;
        });
    }
    std::mutex mutex;
    int refuse = 0;
    int batches = 0;
    int duplicates = 0;
    int swallowed = 0;
    std::set<std::int64_t> ids;
    std::vector<std::string> names;
};

class QueuedAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine, Debug and the journal are reached through static calls and shared by the whole
        // process, so each test clears what the one before it left.
        Engine::ResetForTests();
        Debug::SetEcho(false);
        AnalyticsJournal::Clear();
        loopback.Start();
        // The port is fixed when the server object is constructed, so the URL is valid here
        // whatever the port number turned out to be.
        settings.collectorUrl = loopback.Url("/collect");
        // Small enough to tell the two upload triggers apart: three events fill a batch, while
        // fewer can be made to wait out the 10 s interval.
        settings.batchSize = 3;
        settings.uploadInterval = 10;
        settings.timeout = 2;
    }
    void TearDown() override {
        Engine::ResetForTests();
        Debug::SetEcho(true);
    }
    // Every call builds a new sink from the settings as they stand at that moment. Without a path
    // the test does not care about a queue file.
    std::unique_ptr<QueuedAnalytics> Make(const std::filesystem::path& file = {}) {
        return std::make_unique<QueuedAnalytics>(
            QueuedAnalytics::Options{.queueFile = file, .settings = settings, .isOnline = {}});
    }
    // Frames as the headless loop runs them: outstanding jobs end before each frame.
    static void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one: 0.1 s gives 5 frames, 10 s gives 500.
        for (int frames = static_cast<int>(seconds / 0.02 + 0.5); frames > 0; --frames) {
            // A request begun in one frame is over before the next one starts, however long the
            // server really takes, so results do not depend on the machine's speed.
            MainThreadQueue::WaitForOutstandingJobs();
            Engine::Frame(0.02);
        }
    }

    // Must stay declared before the collector, whose constructor registers handlers on it.
    LoopbackServer loopback;
    Collector collector{loopback};
    ServiceSettings::Analytics settings;
    TempFolder folder;
};

TEST_F(QueuedAnalyticsTest, EveryCallReachesTheJournalAndItsLogLine) {
    std::filesystem::path log = folder.Path() / "analytics.jsonl";
    ASSERT_TRUE(AnalyticsJournal::SetLogFile(log));
    settings.collectorUrl.clear();
    auto analytics = Make();
    analytics->SetUserId("abc");
    analytics->LogEvent("level_status", {{"action_name", "_start"}, {"level", "1"}});
    analytics->LogEvent("InterstitialNotReady");
    analytics->SetUserProperty("unlock_level", "2");
    // The log file is a process-wide setting, so it is taken away again before the file is read
    // back and the folder goes.
    AnalyticsJournal::SetLogFile({});

    const auto& records = AnalyticsJournal::Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].params,
              (std::vector<AnalyticsParameter>{{"action_name", "_start"}, {"level", "1"}}));
    std::vector<nlohmann::json> lines;
    std::istringstream in(TempFolder::Read(log));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "user_id");
    EXPECT_EQ(lines[1]["name"], "level_status");
    // Parameters are written as an array of key and value pairs, which keeps their order. An event
    // without parameters gets an empty array, not a missing field.
    EXPECT_EQ(lines[1]["params"],
              nlohmann::json::parse(R"([["action_name","_start"],["level","1"]])"));
    EXPECT_EQ(lines[2]["params"], nlohmann::json::array());
    EXPECT_EQ(lines[3]["value"], "2");
    EXPECT_EQ(analytics->Queued(), 4) << "no collector: everything stays queued";
}

TEST_F(QueuedAnalyticsTest, UploadsInBatchesAndNeverResendsWhatWasAcknowledged) {
    auto analytics = Make();
    for (int i = 0; i < 7; ++i) analytics->LogEvent(EventName(i));
    Run(0.1);  // two full batches go at once, the last event waits for the interval
    EXPECT_EQ(analytics->Queued(), 1);
    Run(10);
    EXPECT_EQ(analytics->Queued(), 0);
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.names,
              (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5", "e6"}));
    EXPECT_EQ(collector.duplicates, 0);
    // Seven events in batches of three make 3 + 3 + 1, so three requests; a resend would raise
    // this count.
    EXPECT_EQ(collector.batches, 3);
}

TEST_F(QueuedAnalyticsTest, RefusedUploadsBackOffAndThenGoThroughOnce) {
    collector.refuse = 3;
    auto analytics = Make();
    analytics->LogEvent("only");
    std::vector<double> attempts;
    int seen = 0;
    // 2000 frames are 40 s, well over the 2 + 4 + 8 = 14 s of waits, and they end the loop if the
    // queue never empties.
    for (int frame = 0; frame < 2000 && analytics->Queued() > 0; ++frame) {
        MainThreadQueue::WaitForOutstandingJobs();
        // Frames are run one by one here, not through Run, so that each new request can be stamped
        // with the clock to within a frame or so.
        Engine::Frame(0.02);
        std::lock_guard lock(collector.mutex);
        if (collector.batches != seen) {
            seen = collector.batches;
            attempts.push_back(Time::realtimeSinceStartup);
        }
    }
    ASSERT_EQ(attempts.size(), 4u);
    // 2, 4, 8 seconds between attempts; give each its frame of slack.
    EXPECT_NEAR(attempts[1] - attempts[0], 2, 0.05);
    EXPECT_NEAR(attempts[2] - attempts[1], 4, 0.05);
    EXPECT_NEAR(attempts[3] - attempts[2], 8, 0.05);
    // With nothing queued, 30 more seconds must add no request: the count stays at 4.
    Run(30);
    {
        // The lock has to be gone before Run is called again below, since the handler needs the
        // same mutex to answer.
        std::lock_guard lock(collector.mutex);
        EXPECT_EQ(collector.names, (std::vector<std::string>{"only"}));
        EXPECT_EQ(collector.batches, 4);
        collector.refuse = 1;
    }
    // A delivery starts the back-off over: the next refusal waits 2 s again, not 16.
    EXPECT_EQ(analytics->failedUploads(), 0);
    analytics->LogEvent("later");
    Run(0.1);
    EXPECT_EQ(analytics->failedUploads(), 1);
    // The refusal came somewhere within the 0.1 s just run, so slightly less than 2 s is left; the
    // tolerance covers that.
    EXPECT_NEAR(analytics->nextUploadAt() - Time::realtimeSinceStartup, 2, 0.2);
}

TEST_F(QueuedAnalyticsTest, QueueIsBoundedAndDropsTheOldest) {
    settings.collectorUrl.clear();
    settings.maxQueue = 3;
    auto analytics = Make(folder.Path() / "queue.db");
    for (int i = 0; i < 5; ++i) analytics->LogEvent(EventName(i));
    EXPECT_EQ(analytics->Queued(), 3);
    // Opened with a limit of 10, so the trimming to three rows can only be the sink's: of e0 to e4
    // the two oldest are gone.
    AnalyticsQueue queue(folder.Path() / "queue.db", 10);
    std::vector<std::string> names;
    for (const auto& row : queue.Peek(10))
        names.push_back(nlohmann::json::parse(row.payload)["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"e2", "e3", "e4"}));
}

// What one run could not send, the next run sends.
TEST_F(QueuedAnalyticsTest, QueueSurvivesTheRun) {
    std::string url = settings.collectorUrl;
    settings.collectorUrl.clear();
    // The temporary sink is destroyed at the end of this statement, which ends the first run
    // before the second opens the file.
    Make(folder.Path() / "queue.db")->LogEvent("from the first run");
    settings.collectorUrl = url;
    auto second = Make(folder.Path() / "queue.db");
    EXPECT_EQ(second->Queued(), 1);
    // One leftover event makes no full batch, yet it goes within 0.1 s: a new sink does not wait
    // out the interval first.
    Run(0.1);
    EXPECT_EQ(second->Queued(), 0);
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.names, (std::vector<std::string>{"from the first run"}));
}

TEST_F(QueuedAnalyticsTest, DamagedQueueFileIsMovedAsideAndStartsFresh) {
    TempFolder::Write(folder.Path() / "queue.db", std::string(4096, 'x'));
    Debug::ClearLines();
    AnalyticsQueue queue(folder.Path() / "queue.db", 10);
    EXPECT_TRUE(queue.IsFileBacked());
    EXPECT_EQ(queue.Count(), 0);
    ASSERT_EQ(Debug::Lines().size(), 1u);
    queue.Push("{}");
    EXPECT_EQ(queue.Count(), 1);
    // A second damaged file keeps the first copy: each goes under a name of its own.
    TempFolder::Write(folder.Path() / "queue2.db", std::string(4096, 'y'));
    { AnalyticsQueue again(folder.Path() / "queue2.db", 10); }
    // The next damaged bytes should not lie beside a write-ahead log of the earlier database.
    // remove accepts a missing file.
    std::filesystem::remove(folder.Path() / "queue2.db-wal");
    TempFolder::Write(folder.Path() / "queue2.db", std::string(4096, 'z'));
    { AnalyticsQueue third(folder.Path() / "queue2.db", 10); }
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::string name = entry.path().filename().string();
        // SQLite's -wal and -shm companions are skipped, so each database moved aside counts once.
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            ++aside;
    }
    // One each for the x, y and z files; if the third had replaced the second's copy there would
    // be two.
    EXPECT_EQ(aside, 3);
}

TEST_F(QueuedAnalyticsTest, AnUnusableButUndamagedQueueFileIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop the queue";
    Make(folder.Path() / "queue.db")->LogEvent("kept");
    struct Case {
        const char* what;
        std::filesystem::perms file, dir;
    };
    using P = std::filesystem::perms;
    for (Case c :
         {Case{"unreadable file", P::none, P::owner_all},
          Case{"read-only folder and file", P::owner_read, P::owner_read | P::owner_exec}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::permissions(folder.Path() / "queue.db", c.file);
        std::filesystem::permissions(folder.Path(), c.dir);
        Debug::ClearLines();
        AnalyticsQueue queue(folder.Path() / "queue.db", 10);
        EXPECT_FALSE(queue.IsFileBacked());
        // Access is given back before the first ASSERT, which leaves the test on failure, so the
        // folder is not left locked. It also lets the next case start from an intact file.
        std::filesystem::permissions(folder.Path(), P::owner_all);
        std::filesystem::permissions(folder.Path() / "queue.db", P::owner_read | P::owner_write);
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_NE(Debug::Lines()[0].find("cannot be used"), std::string::npos) << Debug::Lines()[0];
        AnalyticsQueue reopened(folder.Path() / "queue.db", 10);
        EXPECT_EQ(reopened.Count(), 1) << "the event is still in its file";
    }
}

// A short spell of full disk mid-run: refused events are held and written once there is room,
// an acknowledgement the disk refused still counts, and no id is reused or sent twice.
TEST_F(QueuedAnalyticsTest, AFullDiskHoldsEventsAndLosesOrRepeatsNone) {
    // The pass with a collector has to come first, because the other one clears the URL in the
    // shared settings and nothing sets it again.
    for (bool collecting : {true, false}) {
        SCOPED_TRACE(collecting ? "with a collector" : "without a collector");
        TempFolder scratch;
        const std::filesystem::path file = scratch.Path() / "queue.db";
        FullDiskVfs disk;
        if (!collecting) settings.collectorUrl.clear();
        // Declared last, so on leaving the pass the sink is destroyed before the disk and the
        // folder it works on.
        auto analytics = Make(file);
        for (int i = 0; i < 4; ++i) analytics->LogEvent(EventName(i));
        Run(0.1);
        disk.Set(FullDiskVfs::Fail::AllFiles);
        for (int i = 4; i < 9; ++i) analytics->LogEvent(EventName(i));
        Run(12);  // an upload and its acknowledgement while nothing can be written
        // With a collector, e0 to e2 go as a full batch and e3 after the interval, leaving the
        // five held events e4 to e8. Without one, all 4 + 5 = 9 remain.
        EXPECT_EQ(analytics->Queued(), collecting ? 5 : 9);
        disk.Set(FullDiskVfs::Fail::None);
        analytics->LogEvent(EventName(9));
        Run(30);
        std::vector<std::string> all;
        for (int i = 0; i < 10; ++i) all.push_back(EventName(i));
        if (collecting) {
            EXPECT_EQ(analytics->Queued(), 0);
            std::lock_guard lock(collector.mutex);
            EXPECT_EQ(collector.names, all);
            EXPECT_EQ(collector.duplicates, 0);
            // Ten distinct ids for ten events: the held ones did not get an id that was already
            // used.
            EXPECT_EQ(collector.ids.size(), 10u);
        } else {
            // Closes the sink first, so the check below sees what it left on disk.
            analytics.reset();
            std::vector<std::string> names;
            for (const auto& row : AnalyticsQueue(file, 100).Peek(100))
                names.push_back(nlohmann::json::parse(row.payload)["name"]);
            EXPECT_EQ(names, all);
        }
    }
}

TEST_F(QueuedAnalyticsTest, ARedirectedUploadIsNotADelivery) {
    settings.collectorUrl = loopback.Url("/moved");
    auto analytics = Make();
    // Three events fill a batch, so the upload is tried at once and not after the interval.
    for (int i = 0; i < 3; ++i) analytics->LogEvent(EventName(i));
    Run(0.2);
    EXPECT_EQ(analytics->Queued(), 3) << "the batch waits for a collector that takes it";
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.swallowed, 0);
}

}  // namespace
