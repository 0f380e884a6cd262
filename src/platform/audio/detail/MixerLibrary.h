#pragma once
#include <SDL_mixer.h>

#include <string>

// SDL_mixer's entry points the game uses, with its own prototypes. Linked statically with only
// the built-in WAV and Ogg Vorbis decoders (tools/setup-sdl.sh; the browser's from
// tools/setup-web.sh): Debian's shared SDL_mixer brings FluidSynth with GLib and JACK, ModPlug,
// Opus, ... and a second SDL. Mix_GetError is SDL_GetError and needs no entry.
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

    // Never null where SDL_mixer is linked in; `error` is then cleared. The main thread's: audio
    // is opened and played there.
    static const MixerLibrary* Get(std::string* error = nullptr);
};
