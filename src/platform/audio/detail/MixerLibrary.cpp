#include "platform/audio/detail/MixerLibrary.h"

// SDL_mixer is linked in: the table points straight at it.
const MixerLibrary* MixerLibrary::Get(std::string* error) {
    static const MixerLibrary table{
        &Mix_Init,        &Mix_OpenAudio,   &Mix_Quit,       &Mix_AllocateChannels,
        &Mix_HaltChannel, &Mix_FreeChunk,   &Mix_CloseAudio, &Mix_LoadWAV,
        &Mix_Volume,      &Mix_PlayChannel, &Mix_Pause,      &Mix_Resume,
        &Mix_Playing,     &Mix_Paused};
    if (error) error->clear();
    return &table;
}
