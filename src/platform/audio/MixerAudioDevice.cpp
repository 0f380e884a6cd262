/*
 * Plays clips by using a voice's index in _voices as its mixer channel number. Open loads the
 * library, starts SDL audio and opens the output before the object exists; the destructor takes
 * the audio down again. Play gets a decoded chunk from the per-file cache and starts it on the
 * channel. Two pauses meet on a channel, the source's in VoiceState and the app's in _appPaused,
 * and it runs only when neither holds it.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/AudioClip.h"
#include "platform/audio/detail/MixerLibrary.h"
#include "platform/core/Debug.h"

namespace {
// Sound libraries below SDL (ALSA above all) print pages of their own errors while SDL probes
// for a card that is not there; the one line that matters is ours, with SDL's reason.
class QuietStderr final {
public:
    QuietStderr() {
        // Flushed first, so text already buffered reaches the real stderr. The switch is made on
        // the descriptor because C libraries may write to it directly; without a saved copy there
        // would be no way back, so then nothing is redirected.
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // What was buffered meanwhile goes to /dev/null before the descriptor is put back.
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

// Set once Open has loaded the library; every device call comes after that.
const MixerLibrary& Mix() {
    return *MixerLibrary::Get();
}

// Maps 0..1 to the mixer's 0..128: 0.3 gives 38.4, rounded to 38.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (!MixerLibrary::Get(&error)) return nullptr;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        // OGG support is optional: WAV clips work without it.
        Mix().Init(MIX_INIT_OGG);
        // 1024 sample frames at 44100 Hz are about 23 ms per buffer. On failure the reason is
        // copied before the teardown calls, which could replace it.
        if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            Mix().Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    Mix().AllocateChannels(16);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix().HaltChannel(-1);
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mix().FreeChunk(chunk);
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::Known(Voice voice) const {
    return voice >= 0 && voice < static_cast<Voice>(_voices.size()) &&
           _voices[static_cast<std::size_t>(voice)].open;
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& file) {
    auto it = _chunks.find(file);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix().LoadWAV(file.c_str());
    if (!chunk) Debug::LogWarning("Sound '" + file + "' cannot be decoded: " + Mix_GetError());
    // A null is stored too, so a bad file is neither decoded nor reported again.
    _chunks.emplace(file, chunk);
    return chunk;
}

AudioDevice::Voice MixerAudioDevice::OpenVoice(const std::string& label) {
    auto free = std::find_if(_voices.begin(), _voices.end(), [](auto& v) { return !v.open; });
    if (free == _voices.end()) {
        _voices.emplace_back();
        free = _voices.end() - 1;
        int needed = static_cast<int>(_voices.size());
        // -1 only asks for the count. The 17th open voice finds 16 channels and raises them to 34,
        // so growth is rare.
        if (Mix().AllocateChannels(-1) < needed) Mix().AllocateChannels(std::max(needed, 16) * 2);
    }
    *free = VoiceState{};
    free->open = true;
    free->label = label;
    return static_cast<Voice>(free - _voices.begin());
}

void MixerAudioDevice::CloseVoice(Voice voice) {
    if (!Known(voice)) return;
    Mix().HaltChannel(voice);
    _voices[static_cast<std::size_t>(voice)] = VoiceState{};
}

bool MixerAudioDevice::Play(Voice voice, const AudioClip& clip, float volume, bool loop) {
    if (!Known(voice)) return false;
    const auto& file = clip.File();
    Mix_Chunk* chunk = file.empty() ? nullptr : Chunk(file.string());
    if (!chunk) {
        Mix().HaltChannel(voice);
        return false;
    }
    _voices[static_cast<std::size_t>(voice)].paused = false;
    // Volume first, so the start is never heard at the old level.
    Mix().Volume(voice, MixerVolume(volume));
    if (Mix().PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Debug::LogWarning("Sound '" + clip.path() + "' cannot be played: " + Mix_GetError());
        return false;
    }
    // A clip started in the background is held until SetAppPaused(false).
    if (_appPaused) Mix().Pause(voice);
    return true;
}

void MixerAudioDevice::Pause(Voice voice) {
    if (!Known(voice) || !IsPlaying(voice)) return;
    _voices[static_cast<std::size_t>(voice)].paused = true;
    Mix().Pause(voice);
}

void MixerAudioDevice::UnPause(Voice voice) {
    if (!Known(voice)) return;
    VoiceState& v = _voices[static_cast<std::size_t>(voice)];
    if (!v.paused) return;
    v.paused = false;
    // While the app is paused only the flag is cleared; SetAppPaused(false) then resumes the
    // channel.
    if (!_appPaused) Mix().Resume(voice);
}

void MixerAudioDevice::Stop(Voice voice) {
    if (!Known(voice)) return;
    _voices[static_cast<std::size_t>(voice)].paused = false;
    Mix().HaltChannel(voice);
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    if (Known(voice)) Mix().Volume(voice, MixerVolume(volume));
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    // The mixer's Playing also reports a paused channel, so the pause is checked separately.
    if (!Known(voice) || !Mix().Playing(voice)) return false;
    // The app's pause holds every channel, but a voice it holds still counts as playing.
    if (_appPaused) return !_voices[static_cast<std::size_t>(voice)].paused;
    return Mix().Paused(voice) == 0;
}

void MixerAudioDevice::SetAppPaused(bool paused) {
    if (paused == _appPaused) return;
    _appPaused = paused;
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        // A voice paused by its source is left out both ways, so coming back to the foreground
        // does not start it.
        if (!_voices[i].open || _voices[i].paused) continue;
        if (paused)
            Mix().Pause(static_cast<int>(i));
        else
            Mix().Resume(static_cast<int>(i));
    }
}
