#pragma once
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

enum class AudioEventKind { Play, Pause, UnPause, Stop, Volume, AppPause, AppResume };

// One line of the recording device's journal. Times are real seconds since start
// (Time::realtimeSinceStartup, simulated in headless runs). App events have no voice.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    double time = 0;
    AudioDevice::Voice voice = AudioDevice::kNoVoice;
    std::string source;  // the voice's label
    std::string clip;    // resource path of the clip last played on the voice
    float volume = 0;    // the voice's volume after the event
    bool loop = false;
};

std::string_view AudioEventKindName(AudioEventKind kind);
// "0.40 Play Sounds/Win volume 1 loop false (Audio/Win)", for test messages and dumps.
std::string Describe(const AudioEvent& event);

// Plays nothing and writes down what would have been heard, so sound rules can be checked
// without a sound card. A voice's playing time follows the real clock: a one-shot clip ends
// after its length (clips of unknown length play until stopped), paused time does not count.
class RecordingAudioDevice final : public AudioDevice {
public:
    Voice OpenVoice(const std::string& label) override;
    void CloseVoice(Voice voice) override;
    bool Play(Voice voice, const AudioClip& clip, float volume, bool loop) override;
    void Pause(Voice voice) override;
    void UnPause(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetAppPaused(bool paused) override;

    // The latest kJournalLimit events, oldest first: a long run must not grow without bound.
    static constexpr std::size_t kJournalLimit = 4096;
    const std::deque<AudioEvent>& Journal() const { return _journal; }
    void ClearJournal() {
        _journal.clear();
        _earlierPlays.clear();
    }
    // Plays of one clip, in order: those still in the journal, after the first play at each
    // volume (to 0.01) among those the journal has let go.
    std::vector<AudioEvent> PlaysOf(std::string_view clip) const;

private:
    struct VoiceState {
        bool open = false;
        std::string label;
        std::string clip;
        double length = 0;  // 0: unknown, plays until stopped
        float volume = 1;
        bool loop = false;
        bool started = false;  // Play ran and no Stop since
        bool paused = false;
        double position = 0;   // seconds played before resumedAt
        double resumedAt = 0;  // real time the voice last started moving
    };
    VoiceState* Find(Voice voice);
    const VoiceState* Find(Voice voice) const;
    bool Moving(const VoiceState& v) const { return v.started && !v.paused && !_appPaused; }
    double Position(const VoiceState& v) const;
    void Freeze(VoiceState& v);  // folds the moving time into position
    void Record(AudioEventKind kind, Voice voice);

    std::vector<VoiceState> _voices;
    std::deque<AudioEvent> _journal;
    // Clip and volume in hundredths -> the first play that left the journal.
    std::map<std::pair<std::string, int>, AudioEvent> _earlierPlays;
    bool _appPaused = false;
};
