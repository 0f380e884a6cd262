/*
 * Plays AudioSource components against a recording device and checks both what isPlaying reports
 * and which events reached the device. Each test writes silent WAV files with AddClip, builds
 * sources on new game objects, and lets time pass by running frames. A frame is 0.02 s, so 50
 * frames make a second, and the frame counts are chosen to land clearly before or after a clip's
 * end. The device's journal is shared by all sources of a test, so its order and length also show
 * which calls had no effect.
 */
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "unit/audio/AudioTestSupport.h"

namespace {
class AudioSourceTest : public AudioTest {
protected:
    // Builds a source on a game object of its own; the object's name is what the journal later
    // reports as the event's source. The clip is a path without extension: AddClip("Chime", ...)
    // writes Sounds/Chime.wav, which is played as "Sounds/Chime".
    static AudioSource* MakeSource(const std::string& name, const std::string& clip,
                                   bool loop = false) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip = AudioClip(clip);
        source->loop = loop;
        return source;
    }
    // One line per journal entry, streamed into assertions so that a failed count shows what was
    // recorded.
    static std::string JournalText() {
        std::string text;
        for (const AudioEvent& e : Device().Journal()) text += Describe(e) + "\n";
        return text;
    }
};

TEST_F(AudioSourceTest, PlayStartsOverEvenWhenPlayingOrPaused) {
    AddClip("Chime", 1.0);
    AudioSource* s = MakeSource("Chime", "Sounds/Chime");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(30);  // 0.6 s in
    s->Play();
    Frames(30);  // 1.2 s after the first start, 0.6 s after the second
    EXPECT_TRUE(s->isPlaying()) << "a second Play must restart the clip";
    // The second start is now 0.6 + 0.5 = 1.1 s old, past the 1.0 s clip.
    Frames(25);
    EXPECT_FALSE(s->isPlaying()) << "the one-shot clip ends after its length";

    s->Play();
    Frames(40);
    s->Pause();
    s->Play();  // from the start again, not from 0.8 s
    // Had Play resumed at 0.8 s, the clip would have ended 0.2 s later; 0.6 s after a fresh start
    // it still sounds.
    Frames(30);
    EXPECT_TRUE(s->isPlaying());

    auto plays = Device().PlaysOf("Sounds/Chime");
    // Four Play calls give four entries: the restart while playing and the one while paused each
    // count as a new play.
    ASSERT_EQ(plays.size(), 4u) << JournalText();
    EXPECT_NEAR(plays[1].time - plays[0].time, 0.6, 1e-6);
    EXPECT_EQ(plays[0].source, "Chime");
}

TEST_F(AudioSourceTest, TheJournalStaysBoundedAndKeepsEveryClipAndVolumePlayed) {
    AddClip("Win", 1.0);
    AddClip("Tick", 0.01);
    AudioSource* win = MakeSource("Win", "Sounds/Win");
    win->volume = 0.7f;
    win->Play();
    AudioSource* tick = MakeSource("Tick", "Sounds/Tick");
    // Three times the journal's limit, all after the single Win entry. Dropping simply the oldest
    // entries would lose Win, yet PlaysOf must still find it with its volume.
    for (std::size_t i = 0; i < 3 * RecordingAudioDevice::kJournalLimit; ++i) tick->Play();
    EXPECT_LE(Device().Journal().size(), RecordingAudioDevice::kJournalLimit);
    auto plays = Device().PlaysOf("Sounds/Win");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
    EXPECT_FALSE(Device().PlaysOf("Sounds/Tick").empty());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AddClip("Chime", 1.0);
    AudioSource* s = MakeSource("Chime", "Sounds/Chime");
    s->UnPause();  // nothing to resume
    s->Pause();    // nothing playing
    s->Play();
    Frames(15);  // 0.3 s played
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // 5 s of paused time, five times the clip's length, so a clock that kept running would have
    // finished the clip.
    Frames(250);
    EXPECT_FALSE(s->isPlaying()) << "paused time does not run the clip on";
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(30);  // 0.9 s played
    EXPECT_TRUE(s->isPlaying());
    // 0.3 + 0.6 + 0.2 = 1.1 s of played time, past the end.
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
    // The UnPause and Pause made before the first Play left no entry, and neither did the clip's
    // natural end.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Play", "Pause", "UnPause"})) << JournalText();
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVolumeAndChangesReachASoundingVoice) {
    AddClip("Click", 2.0);
    AudioSource* half = MakeSource("Half", "Sounds/Click");
    AudioSource* full = MakeSource("Full", "Sounds/Click");
    AudioSource* muted = MakeSource("Muted", "Sounds/Click");
    half->volume = 0.5f;
    muted->mute = true;
    for (AudioSource* s : {half, full, muted}) s->Play();
    // Plays are listed in the order they were started: half, full, muted. Mute reaches the device
    // as volume 0, not as a missing play.
    auto plays = Device().PlaysOf("Sounds/Click");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[1].volume, 1.f);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.f);

    // Emptied so that the entries below come only from the changes made while the voices sound.
    Device().ClearJournal();
    half->volume = 0.2f;
    full->volume = 3.f;  // clamped to 1: no change
    muted->mute = false;
    // The sources are compared with what their voices already have. Half goes from 0.5 to 0.2 and
    // muted from 0 to 1, but full stays at 1 after clamping and sends nothing, hence two entries.
    Frames(1);
    ASSERT_EQ(Device().Journal().size(), 2u) << JournalText();
    EXPECT_EQ(Device().Journal()[0].kind, AudioEventKind::Volume);
    EXPECT_EQ(Device().Journal()[0].source, "Half");
    EXPECT_FLOAT_EQ(Device().Journal()[0].volume, 0.2f);
    EXPECT_EQ(Device().Journal()[1].source, "Muted");
    EXPECT_FLOAT_EQ(Device().Journal()[1].volume, 1.f);
    EXPECT_TRUE(muted->isPlaying()) << "muting silences without stopping";
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnUntilStopped) {
    AddClip("Bed", 0.5);
    AudioSource* music = MakeSource("Music", "Sounds/Bed", true);
    AudioSource* effect = MakeSource("Effect", "Sounds/Bed", false);
    music->Play();
    effect->Play();
    // 2 s, four lengths of the 0.5 s clip: the looping source goes on while the one-shot is long
    // over.
    Frames(100);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    auto plays = Device().PlaysOf("Sounds/Bed");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Device().Journal().back().kind, AudioEventKind::Stop);
    effect->Stop();  // already over: nothing to stop
    // Two plays and the music's stop. Stopping a source whose clip has already ended adds no
    // entry.
    EXPECT_EQ(Device().Journal().size(), 3u) << JournalText();
}

TEST_F(AudioSourceTest, MissingClipIsSilentWithOneWarning) {
    AddClip("Real", 2.0);
    LogCapture log;
    AudioSource* ghost = MakeSource("Ghost", "Sounds/Nothing");
    AudioSource* other = MakeSource("Other", "Sounds/Nothing");
    ghost->Play();
    ghost->Play();
    other->Play();
    EXPECT_FALSE(ghost->isPlaying());
    EXPECT_TRUE(Device().Journal().empty()) << JournalText();
    // Three Play calls from two sources name the same missing clip; the warning is expected once
    // for the path, not once per call or per source.
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.find("Sounds/Nothing") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << log.All();

    // Switching a sounding source to a missing clip silences it.
    AudioSource* s = MakeSource("Switch", "Sounds/Real");
    s->Play();
    s->clip = AudioClip("Sounds/Nothing");
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // The first entry is the real clip. Playing the missing one adds only the Stop of the old
    // voice, and the earlier failed plays added nothing.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Play", "Stop"}));

    // No clip at all is silence without a warning.
    MakeSource("Empty", "")->Play();
    // Still the one line from the first missing clip: the later Play of the same path was not
    // reported again either.
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
}

TEST_F(AudioSourceTest, PlaysOnEachActivationAndStopsWhenDeactivatedOrDestroyed) {
    AddClip("Bed", 3.0);
    Template tpl{"t", nlohmann::json::parse(R"({"name":"Music","components":[
        {"type":"AudioSource","clip":"Sounds/Bed","volume":0.4,"loop":true,"playOnAwake":true}]})")};
    // Instantiating the template is enough to start the sound, because playOnAwake is set; no Play
    // call is made here.
    GameObject* music = Instantiate(tpl);
    ASSERT_TRUE(music);
    auto* source = music->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(Device().Journal().size(), 1u);
    EXPECT_FLOAT_EQ(Device().Journal()[0].volume, 0.4f);
    EXPECT_TRUE(Device().Journal()[0].loop);

    music->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    {
        LogCapture log;
        // Play on an inactive object starts nothing and says so in the log. The sequence at the
        // end of the test shows that it leaves no journal entry.
        source->Play();
        EXPECT_NE(log.All().find("inactive"), std::string::npos) << log.All();
    }
    EXPECT_FALSE(source->isPlaying());
    // Activation starts the clip anew, with a second Play entry rather than an UnPause.
    music->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    GameObject* copy = Instantiate(*music);  // clip and settings travel with the copy
    EXPECT_EQ(copy->GetComponent<AudioSource>()->clip.path(), "Sounds/Bed");
    // First activation, reactivation and the copy's own activation make three plays.
    EXPECT_EQ(Device().PlaysOf("Sounds/Bed").size(), 3u);

    GameObject::Destroy(music);
    GameObject::Destroy(copy);
    // The stops are checked after a frame has run, so that the destruction has been carried out.
    Frames(1);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Play", "Stop", "Play", "Play", "Stop", "Stop"}))
        << JournalText();
}

TEST_F(AudioSourceTest, ClipFieldReadsAPathOrNull) {
    struct Case {
        const char* json;
        const char* path;  // null: a load error is expected
    };
    const Case cases[] = {{R"("Sounds/Win")", "Sounds/Win"},
                          {"null", ""},
                          {"7", nullptr},
                          {"[\"Sounds/Win\"]", nullptr}};
    for (const Case& c : cases) {
        // Starts with a path, so that reading null has to replace the old value rather than leave
        // it untouched.
        AudioClip clip(std::string("Sounds/Before"));
        LoadContext ctx;
        // Load reports failure through its returned text; an empty text means the value was
        // accepted.
        std::string error = FieldTraits<AudioClip>::Load(nlohmann::json::parse(c.json), clip, ctx);
        if (c.path) {
            EXPECT_TRUE(error.empty()) << c.json << ": " << error;
            EXPECT_EQ(clip.path(), c.path) << c.json;
            // An accepted value must be written back as the JSON it was read from, with null for a
            // clip that has no path.
            EXPECT_EQ(FieldTraits<AudioClip>::Save(clip, {}).dump(),
                      clip.empty() ? "null" : std::string(c.json));
        } else {
            EXPECT_FALSE(error.empty()) << c.json;
        }
    }
}

TEST_F(AudioSourceTest, AppPauseStopsTheClockOfEveryVoice) {
    AddClip("Chime", 1.0);
    AudioSource* s = MakeSource("Chime", "Sounds/Chime");
    s->Play();
    Frames(25);  // 0.5 s played
    Engine::ApplicationPause(true);
    // 2 s that must not count. Afterwards 0.5 + 0.4 = 0.9 s is still inside the 1.0 s clip, and
    // 0.2 s more is past it.
    Frames(100);
    Engine::ApplicationPause(false);
    Frames(20);  // 0.9 s played
    EXPECT_TRUE(s->isPlaying());
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
    // The app's pause is recorded as its own kind of event, not as a Pause of the source.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Play", "AppPause", "AppResume"}));
}

TEST_F(AudioSourceTest, NewDeviceCarriesTheMusicBedOverButNotOneShots) {
    AddClip("Bed", 0.5);
    AddClip("Chime", 1.0);
    AudioSource* music = MakeSource("Music", "Sounds/Bed", true);
    AudioSource* effect = MakeSource("Effect", "Sounds/Chime");
    music->volume = 0.3f;
    music->Play();
    effect->Play();
    // From here Device() returns the new recorder, whose journal starts empty; the two earlier
    // plays stay with the old one.
    AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
    // One frame lets the looping source start on the new device. It is only 0.02 s, so the 1.0 s
    // one-shot is silent because of the switch and not because it ran out.
    Frames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    ASSERT_EQ(Device().Journal().size(), 1u) << JournalText();
    EXPECT_EQ(Device().Journal()[0].clip, "Sounds/Bed");
    EXPECT_FLOAT_EQ(Device().Journal()[0].volume, 0.3f);
}
}  // namespace
