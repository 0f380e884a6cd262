/*
 * Fills a table of function pointers from the SDL_mixer shared library at run time, once per
 * process, and hands it out for the audio device to call through.
 */
#include "platform/audio/detail/MixerLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
LoadedTable<MixerLibrary> Load() {
    LoadedTable<MixerLibrary> loaded;
    SharedLibrary library;
    MixerLibrary& m = loaded.table;
    // One missing entry makes ok false, even if the library itself opened.
    loaded.ok = library.Open("libSDL2_mixer-2.0.so.0") & library.Bind("Mix_Init", m.Init) &
                library.Bind("Mix_OpenAudio", m.OpenAudio) & library.Bind("Mix_Quit", m.Quit) &
                library.Bind("Mix_AllocateChannels", m.AllocateChannels) &
                library.Bind("Mix_HaltChannel", m.HaltChannel) &
                library.Bind("Mix_FreeChunk", m.FreeChunk) &
                library.Bind("Mix_CloseAudio", m.CloseAudio) &
                library.Bind("Mix_LoadWAV", m.LoadWAV) & library.Bind("Mix_Volume", m.Volume) &
                library.Bind("Mix_PlayChannel", m.PlayChannel) &
                library.Bind("Mix_Pause", m.Pause) & library.Bind("Mix_Resume", m.Resume) &
                library.Bind("Mix_Playing", m.Playing) & library.Bind("Mix_Paused", m.Paused);
    loaded.error = library.error();
    return loaded;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error) {
    // The first call loads; the static keeps a failure as well, so a later call does not try
    // again.
    static const LoadedTable<MixerLibrary> loaded = Load();
    return loaded.Answer(error);
}
