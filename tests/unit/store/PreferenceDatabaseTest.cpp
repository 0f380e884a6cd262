/*
 * Tests the preference store at three levels. The parameterised tests run the same reads and
 * writes against a file-backed and an in-memory store, so both must give equal answers. The file
 * tests then close, kill, damage, lock or block the file and check what a reopened store finds,
 * together with the console lines written on the way. The last tests fill the disk, through a page
 * limit or through FullDiskVfs, and follow refused writes from memory back to the file. Stores are
 * closed before a reopen wherever the test is about what closing leaves on disk.
 */
#include "platform/store/PreferenceDatabase.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/core/Debug.h"
#include "unit/store/FullDiskVfs.h"
#include "unit/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Console lines written while `action` runs.
std::vector<std::string> LinesDuring(const std::function<void()>& action) {
    // The log keeps growing over the run, so the earlier length marks where the new lines begin.
    // They are returned as copies.
    const std::size_t before = Debug::Lines().size();
    action();
    const auto& lines = Debug::Lines();
    return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
}

// Runs SQL on `file` through a connection of its own, as another program would.
void ExecOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // `error` is streamed when the check fails, which is when SQLite has set it; on success it
    // stays null, and freeing null does nothing.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// ---- Semantics shared by the file-backed and the in-memory store ----

enum class Backend { File, Memory };
// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// in its messages.
void PrintTo(Backend b, std::ostream* os) {
    *os << (b == Backend::File ? "File" : "Memory");
}

class PreferenceSemanticsTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store = NewStore("prefs.db"); }

    // The file name matters for the file backend alone. The check inside makes sure that a file
    // store which silently fell back to memory does not pass as the File variant.
    std::unique_ptr<PreferenceDatabase> NewStore(const std::string& fileName) const {
        auto made = GetParam() == Backend::File
                        ? std::make_unique<PreferenceDatabase>(folder.Path() / fileName)
                        : std::make_unique<PreferenceDatabase>();
        EXPECT_EQ(made->IsFileBacked(), GetParam() == Backend::File);
        return made;
    }

    // Members are destroyed in reverse order, so the store closes before the folder object goes.
    TempFolder folder;
    std::unique_ptr<PreferenceDatabase> store;
};

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceSemanticsTest,
                         testing::Values(Backend::File, Backend::Memory), [](const auto& info) {
                             return info.param == Backend::File ? "File" : "Memory";
                         });

// Integers and flags are turned into text so that one table can hold reads of different types.
// Afterwards `Entries()` must be empty: reading with a default must not store that default.
TEST_P(PreferenceSemanticsTest, AbsentKeysReadAsTheGameExpects) {
    struct Case {
        const char* read;
        std::function<std::string(PreferenceDatabase&)> get;
        std::string expected;
    };
    const Case cases[] = {
        {"GetInt(CurrentLevel, 1)",
         [](auto& s) { return std::to_string(s.GetInt("CurrentLevel", 1)); }, "1"},
        {"GetInt(MaxLevel, 1)", [](auto& s) { return std::to_string(s.GetInt("MaxLevel", 1)); },
         "1"},
        {"GetInt(KeyStar)", [](auto& s) { return std::to_string(s.GetInt("KeyStar")); }, "0"},
        {"GetInt(FirstTutLv2, 0)",
         [](auto& s) { return std::to_string(s.GetInt("FirstTutLv2", 0)); }, "0"},
        {"GetString(last_day_play)", [](auto& s) { return s.GetString("last_day_play"); }, ""},
        {"GetString(last_day_play, x)", [](auto& s) { return s.GetString("last_day_play", "x"); },
         "x"},
        {"HasKey(FirstTutLv2)", [](auto& s) { return std::to_string(s.HasKey("FirstTutLv2")); },
         "0"},
        {"HasKey(FirstOpen)", [](auto& s) { return std::to_string(s.HasKey("FirstOpen")); }, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.get(*store), c.expected) << c.read;
    EXPECT_TRUE(store->Entries().empty());

    // Level 2's tutorial: present with value 0 means "shown, free hint not yet taken".
    store->SetInt("FirstTutLv2", 0);
    EXPECT_TRUE(store->HasKey("FirstTutLv2"));
    // The default 7 differs from the stored 0, so a store that treated 0 as absent would be
    // caught.
    EXPECT_EQ(store->GetInt("FirstTutLv2", 7), 0);
}

// A key has one value and one type. Reading it as the other type yields the caller's default,
// which is why -1 and "?" are used: neither is written by a case.
TEST_P(PreferenceSemanticsTest, ASetOfTheOtherTypeReplacesTheValue) {
    struct Case {
        const char* name;
        std::function<void(PreferenceDatabase&)> writes;
        int expectedInt;             // read with default -1
        std::string expectedString;  // read with default "?"
        std::string dumped;
    };
    const Case cases[] = {
        {"int then string",
         [](auto& s) {
             s.SetInt("k", 5);
             s.SetString("k", "five");
         },
         -1, "five", "five"},
        {"string then int",
         [](auto& s) {
             s.SetString("k", "five");
             s.SetInt("k", 5);
         },
         5, "?", "5"},
        {"int overwritten by int",
         [](auto& s) {
             s.SetInt("k", 5);
             s.SetInt("k", INT_MIN);
         },
         INT_MIN, "?", std::to_string(INT_MIN)},
        {"empty string is a value, not an absence",
         [](auto& s) {
             // A default-constructed view has a null data pointer. SQLite binds a null text
             // pointer as NULL, so the store has to turn it into empty text for the key to remain
             // present.
             s.SetInt("k", 5);
             s.SetString("k", std::string_view());
         },
         -1, "", ""},
        {"numeric text stays text", [](auto& s) { s.SetString("k", "42"); }, -1, "42", "42"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The numbered names (case1.db, case2.db and so on) give each case an empty file in the
        // shared folder, so one case's value cannot satisfy the next.
        store = NewStore("case" + std::to_string(++n) + ".db");
        c.writes(*store);
        EXPECT_TRUE(store->HasKey("k"));
        EXPECT_EQ(store->GetInt("k", -1), c.expectedInt);
        EXPECT_EQ(store->GetString("k", "?"), c.expectedString);
        EXPECT_EQ(store->Entries(), (Entries{{"k", c.dumped}}));
    }
}

TEST_P(PreferenceSemanticsTest, KeysAndValuesWithSqlTextAreStoredVerbatim) {
    const std::string hostile = "x'); DROP TABLE entries; --";
    const std::string quoted = "say \"hi\" and 'bye'";
    const std::string wildcard = "Key%";
    // The explicit length of 3 keeps the NUL and the "b"; without it the string would end at "a".
    const std::string withNul("a\0b", 3);
    store->SetInt("KeyStar", 4);
    store->SetString(hostile, quoted);
    store->SetInt(quoted, 3);
    store->SetString(withNul, hostile);

    EXPECT_FALSE(store->HasKey(wildcard)) << "keys must match exactly, not as patterns";
    EXPECT_FALSE(store->HasKey("a")) << "an embedded NUL must not cut the key short";
    EXPECT_EQ(store->GetString(hostile), quoted);
    EXPECT_EQ(store->GetInt(quoted), 3);
    EXPECT_EQ(store->GetString(withNul), hostile);
    // The expected order is by key bytes, not by insertion: "K" sorts before "a", then "s", then
    // "x".
    EXPECT_EQ(store->Entries(),
              (Entries{{"KeyStar", "4"}, {withNul, hostile}, {quoted, "3"}, {hostile, quoted}}));
}

// ---- The file ----

class PreferenceFileTest : public testing::Test {
protected:
    fs::path File() const { return folder.Path() / "prefs.db"; }
    std::unique_ptr<PreferenceDatabase> Open() const {
        return std::make_unique<PreferenceDatabase>(File());
    }

    TempFolder folder;
};

// Neither "a" nor "b" exists beforehand, so opening the store has to create both levels.
TEST_F(PreferenceFileTest, ValuesSurviveCloseAndReopenInAFolderCreatedOnDemand) {
    const fs::path file = folder.Path() / "a" / "b" / "prefs.db";
    {
        // The inner block closes this store before the second one opens, so the values checked
        // below come from disk.
        PreferenceDatabase store(file);
        ASSERT_TRUE(store.IsFileBacked());
        store.SetInt("CurrentLevel", 12);
        store.SetInt("time_play", INT_MAX);
        store.SetInt("KeyStar", -3);
        // The escapes are the UTF-8 bytes of an accented word, to show that text outside ASCII
        // comes back byte for byte.
        store.SetString("last_day_play", "2024-03-01 10:00:00 \xC3\xA9t\xC3\xA9");
    }
    PreferenceDatabase store(file);
    EXPECT_TRUE(store.IsFileBacked());
    EXPECT_EQ(store.Entries(), (Entries{{"CurrentLevel", "12"},
                                        {"KeyStar", "-3"},
                                        {"last_day_play", "2024-03-01 10:00:00 \xC3\xA9t\xC3\xA9"},
                                        {"time_play", std::to_string(INT_MAX)}}));
}

TEST_F(PreferenceFileTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PreferenceDatabase store(File());
        store.SetInt("CurrentLevel", 9);
        store.SetString("last_day_play", "today");
        // SIGKILL cannot be caught, so no destructor runs and the store gets no chance to close or
        // checkpoint. What the parent finds was already written by the two set calls.
        kill(getpid(), SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died from the signal; a normal exit would make the test pass for the
    // wrong reason.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Nothing was checkpointed: the writes live in the log only.
    ASSERT_GT(fs::file_size(File().string() + "-wal"), 0u);

    // Opening the file lets SQLite recover the committed writes from the leftover log.
    auto store = Open();
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 9);
    EXPECT_EQ(store->GetString("last_day_play"), "today");
}

TEST_F(PreferenceFileTest, CheckpointLeavesTheMainFileCompleteWithoutItsLog) {
    auto store = Open();
    store->SetInt("MaxLevel", 30);
    const fs::path copy = folder.Path() / "copy.db";
    // Copies the main file without its log and reads it as a store of its own. Side files from an
    // earlier round are removed, since a log left next to the new copy could be taken as part of
    // it. A result of 1 is the read default, meaning that the value is not in the main file.
    const auto copyMainFileAlone = [&] {
        fs::copy_file(File(), copy, fs::copy_options::overwrite_existing);
        fs::remove(copy.string() + "-wal");
        fs::remove(copy.string() + "-shm");
        return PreferenceDatabase(copy).GetInt("MaxLevel", 1);
    };
    EXPECT_EQ(copyMainFileAlone(), 1) << "before the checkpoint the write is in the log only";
    store->Checkpoint();
    EXPECT_EQ(copyMainFileAlone(), 30);
}

// Each case prepares a file that must be rejected for a different reason. The store has to keep
// the old bytes under a new name, report once, and carry on with an empty file at the original
// path.
TEST_F(PreferenceFileTest, ADamagedFileIsMovedAsideWithItsLogAndTheStoreStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) { TempFolder::Write(file, std::string(5000, '\x5a')); },
         "(file is not a database)"},
        {"SQLite file with a foreign table layout",
         [](const fs::path& file) {
             ExecOn(file,
                    "CREATE TABLE settings (name TEXT, value BLOB);"
                    "INSERT INTO settings VALUES ('CurrentLevel', 'x');");
         },
         "(unknown table layout)"},
        {"SQLite file of another application",
         [](const fs::path& file) {
             ExecOn(file, "PRAGMA application_id = 7; CREATE TABLE entries (key TEXT);");
         },
         "(file of another application)"},
        {"a file cut to 0 bytes",
         [](const fs::path& file) {
             // The store is created and closed first, then cut. SQLite itself would accept a file
             // of 0 bytes as a new database, so this loss has to be detected separately.
             PreferenceDatabase(file).SetInt("MaxLevel", 9);
             fs::resize_file(file, 0);
         },
         "(the file is empty)"},
        {"our own file with a scribbled page",
         [](const fs::path& file) {
             {
                 PreferenceDatabase store(file);
                 // 200 values of 100 characters make at least 20,000 bytes, enough to spread the
                 // data over more than the three pages needed below.
                 for (int i = 0; i < 200; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
             }
             std::string bytes = TempFolder::Read(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Pages count from 1, so bytes 8192 to 12287 are page 3. The header on page 1 stays
             // valid, so the damage is left for the integrity check to find.
             bytes.replace(2 * 4096, 4096, std::string(4096, '\x11'));
             TempFolder::Write(file, bytes);
         },
         "(integrity check failed: Page 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        const fs::path file = scratch.Path() / "prefs.db";
        c.make(file);
        // The bytes are taken before the store opens, to compare with the file that was moved
        // aside.
        const std::string main = TempFolder::Read(file);
        // Recognisable side files are planted because a log left behind would be paired with the
        // fresh database.
        TempFolder::Write(file.string() + "-wal", "old log");
        TempFolder::Write(file.string() + "-shm", "old index");

        std::unique_ptr<PreferenceDatabase> store;
        const auto lines = LinesDuring([&] { store = std::make_unique<PreferenceDatabase>(file); });

        std::optional<fs::path> aside;
        // The full name of the moved file is not known in advance, so the folder is searched by
        // prefix. Names with -wal or -shm are skipped, which leaves the main file and lets a
        // second one count as an error.
        for (const auto& entry : fs::directory_iterator(scratch.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                EXPECT_FALSE(aside) << "moved aside twice";
                aside = entry.path();
            }
        }
        ASSERT_TRUE(aside);
        EXPECT_EQ(TempFolder::Read(*aside), main);
        EXPECT_EQ(TempFolder::Read(aside->string() + "-wal"), "old log");
        EXPECT_TRUE(fs::exists(aside->string() + "-shm"));
        // The fresh store may already have a log of its own at this path, so the content is
        // compared instead of requiring that no file exists.
        EXPECT_NE(TempFolder::Read(file.string() + "-wal"), "old log");

        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].rfind("Preference store " + file.string() + " was damaged (", 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("); moved it to " + aside->string() + " and started fresh"),
                  std::string::npos)
            << lines[0];

        EXPECT_TRUE(store->IsFileBacked());
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
        store->SetInt("CurrentLevel", 2);
        // The store must close before the reopen. The second opening has to be silent and return
        // 2, which shows that the replacement file is accepted as healthy.
        store.reset();
        EXPECT_TRUE(LinesDuring([&] {
                        EXPECT_EQ(PreferenceDatabase(file).GetInt("CurrentLevel", 1), 2);
                    }).empty());
    }
}

// An open failure must not stop the game: the store reports it once and then works from memory,
// with later writes and checkpoints adding no lines.
TEST_F(PreferenceFileTest, AnUnusableFolderGivesOneLineAndAnInMemoryStore) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // returns the store's path
        bool needsPermissionChecks;
    };
    const Case cases[] = {
        {"a file stands where the folder should be",
         [](const fs::path& dir) {
             // A regular file as a parent makes creating the folder impossible whoever runs the
             // test, so this case needs no permission check.
             TempFolder::Write(dir / "blocker", "x");
             return dir / "blocker" / "data" / "prefs.db";
         },
         false},
        {"read-only folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "locked");
             // Read and execute let the owner look inside the folder, but without write permission
             // no file can be created there.
             fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return dir / "locked" / "prefs.db";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissionChecks && geteuid() == 0) continue;  // root ignores permissions
        TempFolder scratch;
        const fs::path file = c.make(scratch.Path());
        std::unique_ptr<PreferenceDatabase> store;
        const auto lines = LinesDuring([&] { store = std::make_unique<PreferenceDatabase>(file); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Preference store " + file.string() + " could not be opened", 0),
                  0u)
            << lines[0];
        EXPECT_FALSE(store->IsFileBacked());
        EXPECT_TRUE(LinesDuring([&] {
                        store->SetInt("MusicMute", 1);
                        store->Checkpoint();
                        EXPECT_EQ(store->GetInt("MusicMute"), 1);
                    }).empty());
    }
}

// A store that could not open its file keeps its values in memory and tries the file again when
// something is set. The retry that succeeds must also carry over what was written before it.
TEST_F(PreferenceFileTest, AFileThatCannotBeOpenedIsTriedAgainAtEachWrite) {
    const fs::path blocker = folder.Path() / "blocker";
    TempFolder::Write(blocker, "x");
    const fs::path file = blocker / "prefs.db";
    PreferenceDatabase store(file);
    EXPECT_TRUE(store.WaitsForTheFile());
    store.SetInt("CurrentLevel", 4);
    EXPECT_FALSE(store.IsFileBacked());
    // With the blocker gone, the next write can create a folder of the same name and the database
    // inside it.
    fs::remove(blocker);
    const auto lines = LinesDuring([&] { store.SetInt("MaxLevel", 5); });
    EXPECT_TRUE(store.IsFileBacked());
    EXPECT_FALSE(store.WaitsForTheFile());
    EXPECT_EQ(lines, (std::vector<std::string>{"Preference store " + file.string() +
                                               " opened; the run's progress goes to it"}));
    // CurrentLevel was set while there was no file, so finding it here proves that the held values
    // were written along with MaxLevel.
    EXPECT_EQ(PreferenceDatabase(file).Entries(),
              (Entries{{"CurrentLevel", "4"}, {"MaxLevel", "5"}}));
}

// A write refused because of a lock is treated differently from a full disk: the store leaves the
// file for good in this run and continues from memory.
TEST_F(PreferenceFileTest, AFailedWriteKeepsTheRunGoingInMemoryWithWhatWasRead) {
    auto store = Open();
    store->SetInt("CurrentLevel", 5);

    // Another connection holds the write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The exclusive transaction takes the write lock, so the store's next set waits for its busy
    // timeout and then fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto lines = LinesDuring([&] { store->SetInt("MaxLevel", 6); });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Preference store " + File().string() + " could not be written", 0),
              0u)
        << lines[0];
    EXPECT_FALSE(store->IsFileBacked());
    // CurrentLevel was written to the file before the failure, so it must have been carried into
    // memory when the store switched.
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 5);
    EXPECT_EQ(store->GetInt("MaxLevel", 1), 6);
    store.reset();
    // MaxLevel is missing from the file although the lock was released before the store closed, so
    // values from the in-memory phase are not written back.
    EXPECT_EQ(Open()->Entries(), (Entries{{"CurrentLevel", "5"}}));
}

// A full disk loses nothing: the file stays, refused writes are held (reads see them), the player
// is told once, and everything goes to disk once there is room again.
TEST_F(PreferenceFileTest, AFullDiskKeepsTheFileAndSavesWhenThereIsRoom) {
    auto store = Open();
    store->SetInt("MaxLevel", 3);
    int told = 0;
    store->OnCannotSave([&] { ++told; });
    // Eight values of 3000 characters come to 24,000 bytes, while four pages of 4096 bytes hold
    // 16,384, so the loop must run out of room partway.
    store->LimitPagesForTests(4);
    std::vector<std::string> lines = LinesDuring([&] {
        for (int i = 0; i < 8; ++i)
            store->SetString(std::string("big").append(std::to_string(i)), std::string(3000, 'x'));
        // The same key is set six times while the disk is full; the read below must return the
        // last value, 9.
        for (int level = 4; level <= 9; ++level) store->SetInt("MaxLevel", level);
    });
    EXPECT_TRUE(store->IsFileBacked());
    EXPECT_GT(store->UnsavedCount(), 0u);
    EXPECT_EQ(store->GetInt("MaxLevel", 0), 9);
    EXPECT_TRUE(store->HasKey("big7"));
    EXPECT_EQ(told, 1);
    // Fourteen writes were made, yet one console line and one callback are expected, so repeated
    // refusals stay quiet.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is full"), std::string::npos) << lines[0];

    store->Checkpoint();  // still no room: still held, nothing said twice
    EXPECT_GT(store->UnsavedCount(), 0u);
    EXPECT_EQ(told, 1);
    // Raising the limit does not save anything by itself; the checkpoint that follows makes the
    // store try the held writes again.
    store->LimitPagesForTests(100000);
    lines = LinesDuring([&] { store->Checkpoint(); });
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_EQ(lines, (std::vector<std::string>{"Preference store " + File().string() +
                                               ": progress saved again"}));
    // Closing and reopening shows that the values are in the file and were not just answered from
    // memory.
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("MaxLevel", 0), 9);
    EXPECT_EQ(reopened->GetString("big7").size(), 3000u);
}

// The disk full for the main file only, as in a checkpoint at pause or quit: the file stays in
// use, and the next win still reaches it.
TEST_F(PreferenceFileTest, AFullDiskDuringACheckpointKeepsTheFile) {
    // Declared before the store so that the store opens through this layer, and destroyed after
    // it.
    FullDiskVfs disk;
    auto store = Open();
    store->SetInt("CurrentLevel", 5);
    disk.Set(FullDiskVfs::Fail::MainFiles);
    store->Checkpoint();
    EXPECT_TRUE(store->IsFileBacked());
    // The set still succeeds under MainFiles because it goes to the log, which that mode does not
    // refuse.
    store->SetInt("CurrentLevel", 6);
    disk.Set(FullDiskVfs::Fail::None);
    store.reset();
    EXPECT_EQ(Open()->GetInt("CurrentLevel", 0), 6);
}

// Writes held for want of room are saved when the store closes, if there is room by then.
TEST_F(PreferenceFileTest, WritesHeldByAFullDiskAreSavedAtClose) {
    FullDiskVfs disk;
    auto store = Open();
    store->SetInt("CurrentLevel", 5);
    disk.Set(FullDiskVfs::Fail::AllFiles);
    // With log writes refused too, the new value cannot be committed and is held in memory as the
    // one unsaved entry.
    store->SetInt("CurrentLevel", 6);
    EXPECT_EQ(store->UnsavedCount(), 1u);
    disk.Set(FullDiskVfs::Fail::None);
    // Room is back but no further write or checkpoint is made, so closing alone has to save the
    // held value; otherwise the reopened file would still read 5.
    store.reset();
    EXPECT_EQ(Open()->GetInt("CurrentLevel", 0), 6);
}

}  // namespace
