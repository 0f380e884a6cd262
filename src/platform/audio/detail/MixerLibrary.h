#pragma once
#include <SDL_mixer.h>

#include <string>

// SDL_mixer and its decoders (FluidSynth with GLib and JACK, ModPlug, Opus, Vorbis, ...) are
// loaded when the sound card is opened, after the first frame, not at process start: linked in,
// they cost the first frame about 10 ms of dynamic loading. Entry points keep SDL_mixer's own
// prototypes; Mix_GetError is SDL_GetError and needs no entry.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;

    // Loaded once; null when it cannot be, with the reason in `error` (the same text on every
    // call). The main thread's: audio is opened and played there.
    static const MixerLibrary* Get(std::string* error = nullptr);
};
