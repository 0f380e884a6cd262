#pragma once
#include <cstdint>
#include <memory>
#include <string>

class AudioClip;
class RecordingAudioDevice;

// Where sound goes. Each AudioSource owns one voice; a voice plays one clip at a time. Two
// implementations: the SDL_mixer device (speakers) for windowed runs, and the recording device
// for headless runs and tests, which plays nothing and keeps a journal instead. Until a run opens
// the speakers, the current device is a recording one.
class AudioDevice {
public:
    using Voice = int;
    static constexpr Voice kNoVoice = -1;

    virtual ~AudioDevice() = default;

    // label names the voice in journals and messages (the source's object path).
    virtual Voice OpenVoice(const std::string& label) = 0;
    // Stops the voice and gives it back; unknown voices are ignored.
    virtual void CloseVoice(Voice voice) = 0;
    // Starts the clip from its beginning, replacing what the voice played. False (silence) when
    // the clip has no sound file or cannot be decoded, after one warning per file.
    virtual bool Play(Voice voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void UnPause(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Sounding now: started, not stopped or paused, and (unless looping) not at its end yet.
    virtual bool IsPlaying(Voice voice) const = 0;
    // The whole device, while the app is in the background; voices keep their own pause state.
    virtual void SetAppPaused(bool paused) = 0;

    // The device in use (a recording device until another is installed).
    static AudioDevice& Current();
    // Changes whenever the device is replaced, so voices of the old device are known stale.
    static std::uint32_t Generation();
    static void Install(std::unique_ptr<AudioDevice> device);
    // The current device when it is the recording one, else null.
    static RecordingAudioDevice* Recording();
    // Opens the speakers through SDL_mixer. Without a working sound card the recording device
    // stays, after one line on stderr (asking again then changes nothing until a device is
    // installed). Returns whether sound is now audible. Call it before the first scene loads, so
    // sources that play on awake are heard.
    static bool OpenSpeakers();
    // Releases the speakers (before SDL quits) and goes back to a fresh recording device.
    static void Close();
};
