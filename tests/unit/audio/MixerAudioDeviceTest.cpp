#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "unit/audio/AudioTestSupport.h"

// SDL's "dummy" audio driver consumes samples at the real rate without a sound card, so the
// SDL_mixer device runs for real here.
namespace {
class MixerAudioDeviceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        const char* previous = getenv("SDL_AUDIODRIVER");
        // Copied at once, since a later setenv may invalidate the pointer getenv returned. The
        // separate flag tells an unset variable from one set to an empty string.
        _previousDriver = previous ? previous : "";
        _hadDriver = previous != nullptr;
    }
    void TearDown() override {
        // The base installs a recording device first, so the real one is gone before the driver
        // variable changes.
        AudioTest::TearDown();
        if (_hadDriver)
            setenv("SDL_AUDIODRIVER", _previousDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // Polls the real clock; the mixer thread decides when a clip ends. The bound only keeps a
    // clip that never ends from hanging the test: it is far beyond any clip's length.
    static bool EndsWithin(AudioDevice& device, AudioDevice::Voice voice, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (!device.IsPlaying(voice)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    std::string _previousDriver;
    bool _hadDriver = false;
};

TEST_F(MixerAudioDeviceTest, PlaysPausesAndStopsOnItsOwnChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::OpenSpeakers());
    ASSERT_EQ(AudioDevice::Recording(), nullptr);
    AddClip("Long", 5.0);
    AddClip("Short", 0.05);
    AudioDevice& device = AudioDevice::Current();
    AudioDevice::Voice music = device.OpenVoice("music");
    AudioDevice::Voice click = device.OpenVoice("click");
    ASSERT_NE(music, click);

    ASSERT_TRUE(device.Play(music, AudioClip("Sounds/Long"), 0.5f, true));
    EXPECT_TRUE(device.IsPlaying(music));
    device.Pause(music);
    EXPECT_FALSE(device.IsPlaying(music));
    device.SetAppPaused(true);
    device.SetAppPaused(false);
    EXPECT_FALSE(device.IsPlaying(music)) << "the app's resume must not undo the source's pause";
    device.UnPause(music);
    EXPECT_TRUE(device.IsPlaying(music));

    ASSERT_TRUE(device.Play(click, AudioClip("Sounds/Short"), 1.f, false));
    EXPECT_TRUE(EndsWithin(device, click, 60.0)) << "a one-shot clip ends by itself";
    EXPECT_TRUE(device.IsPlaying(music)) << "channels are independent";
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));

    {
        LogCapture log;
        EXPECT_FALSE(device.Play(click, AudioClip("Sounds/Missing"), 1.f, false));
        EXPECT_NE(log.All().find("Sounds/Missing"), std::string::npos);
    }

    // More voices than the mixer's first channels.
    std::vector<AudioDevice::Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device.OpenVoice("v"));
    EXPECT_TRUE(device.Play(voices.back(), AudioClip("Sounds/Long"), 1.f, false));
    EXPECT_TRUE(device.IsPlaying(voices.back()));
    device.CloseVoice(voices.back());
    EXPECT_FALSE(device.IsPlaying(voices.back()));

    AudioDevice::Close();
    EXPECT_NE(AudioDevice::Recording(), nullptr);
}

TEST_F(MixerAudioDeviceTest, WithoutSoundOutputTheGamePlaysSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(AudioDevice::OpenSpeakers());
    // Both attempts fail the same way, yet the log check below allows one line for the two
    // together.
    EXPECT_FALSE(AudioDevice::OpenSpeakers());  // the window backend asks again: no second line
    EXPECT_NE(AudioDevice::Recording(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_NE(log.All().find("No sound output"), std::string::npos) << log.All();

    // Sources go on against the recording device.
    AddClip("Click", 0.1);
    auto* source = GameObject::Create("Button")->AddComponent<AudioSource>();
    source->clip = AudioClip("Sounds/Click");
    source->Play();
    // Counted without running a frame: Play reaches the device within the call.
    EXPECT_EQ(Device().PlaysOf("Sounds/Click").size(), 1u);
}
}  // namespace
