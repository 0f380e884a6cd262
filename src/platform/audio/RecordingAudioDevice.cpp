/*
 * Keeps for each voice the state a real device would hold and journals the changes to it. The
 * playback calls look their voice up with Find, change its state and let Record append a snapshot.
 * No timer ends a clip: IsPlaying works it out on demand from Position and the clock. PlaysOf
 * joins the plays still in the journal with those Record set aside.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

std::string_view AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::Pause:
            return "Pause";
        case AudioEventKind::UnPause:
            return "UnPause";
        case AudioEventKind::Stop:
            return "Stop";
        case AudioEventKind::Volume:
            return "Volume";
        case AudioEventKind::AppPause:
            return "AppPause";
        case AudioEventKind::AppResume:
            return "AppResume";
    }
    return "?";
}

std::string Describe(const AudioEvent& event) {
    char head[48];
    std::snprintf(head, sizeof head, "%.2f ", event.time);
    std::string text = head + std::string(AudioEventKindName(event.kind));
    // App events carry no voice, so their line ends after the kind, as in "0.40 AppPause".
    if (event.voice == AudioDevice::kNoVoice) return text;
    char tail[64];
    std::snprintf(tail, sizeof tail, " volume %g loop %s", event.volume,
                  event.loop ? "true" : "false");
    return text + " " + (event.clip.empty() ? "(no clip)" : event.clip) + tail + " (" +
           event.source + ")";
}

RecordingAudioDevice::VoiceState* RecordingAudioDevice::Find(Voice voice) {
    // Out-of-range and closed voices both give null. The pointer is good only until OpenVoice
    // grows the vector.
    if (voice < 0 || voice >= static_cast<Voice>(_voices.size())) return nullptr;
    VoiceState& v = _voices[static_cast<std::size_t>(voice)];
    return v.open ? &v : nullptr;
}

const RecordingAudioDevice::VoiceState* RecordingAudioDevice::Find(Voice voice) const {
    return const_cast<RecordingAudioDevice*>(this)->Find(voice);
}

double RecordingAudioDevice::Position(const VoiceState& v) const {
    // Played at 10.0 and paused at 10.5, position is 0.5; resumed at 12.0, this gives 0.5 + 0.3 =
    // 0.8 at 12.3.
    return v.position + (Moving(v) ? Time::realtimeSinceStartup - v.resumedAt : 0);
}

void RecordingAudioDevice::Freeze(VoiceState& v) {
    v.position = Position(v);
    v.resumedAt = Time::realtimeSinceStartup;
}

void RecordingAudioDevice::Record(AudioEventKind kind, Voice voice) {
    AudioEvent event;
    event.kind = kind;
    event.time = Time::realtimeSinceStartup;
    event.voice = voice;
    // The event copies the voice as it is now, so callers change the state before recording.
    if (const VoiceState* v = Find(voice)) {
        event.source = v->label;
        event.clip = v->clip;
        event.volume = v->volume;
        event.loop = v->loop;
    }
    _journal.push_back(std::move(event));
    if (_journal.size() <= kJournalLimit) return;
    AudioEvent& oldest = _journal.front();
    // Only plays outlive the journal, one per clip and rounded volume: 0.496 and 0.504 share key
    // 50. try_emplace keeps the entry already there, so the earliest play wins.
    if (oldest.kind == AudioEventKind::Play)
        _earlierPlays.try_emplace({oldest.clip, static_cast<int>(std::lround(oldest.volume * 100))},
                                  std::move(oldest));
    _journal.pop_front();
}

AudioDevice::Voice RecordingAudioDevice::OpenVoice(const std::string& label) {
    VoiceState fresh;
    fresh.open = true;
    fresh.label = label;
    // The lowest closed slot is reused, so a number kept after CloseVoice may come to name another
    // source's voice.
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (!_voices[i].open) {
            _voices[i] = std::move(fresh);
            return static_cast<Voice>(i);
        }
    _voices.push_back(std::move(fresh));
    return static_cast<Voice>(_voices.size() - 1);
}

void RecordingAudioDevice::CloseVoice(Voice voice) {
    if (VoiceState* v = Find(voice)) {
        // Recorded before the reset, which wipes the label and clip the event copies.
        if (IsPlaying(voice)) Record(AudioEventKind::Stop, voice);
        *v = VoiceState{};
    }
}

bool RecordingAudioDevice::Play(Voice voice, const AudioClip& clip, float volume, bool loop) {
    VoiceState* v = Find(voice);
    if (!v) return false;
    if (clip.File().empty()) {
        // Silence replaces whatever the voice played.
        Stop(voice);
        return false;
    }
    v->clip = clip.path();
    v->length = clip.length();
    v->volume = volume;
    v->loop = loop;
    v->started = true;
    v->paused = false;
    v->position = 0;
    v->resumedAt = Time::realtimeSinceStartup;
    Record(AudioEventKind::Play, voice);
    return true;
}

void RecordingAudioDevice::Pause(Voice voice) {
    VoiceState* v = Find(voice);
    if (!v || !IsPlaying(voice)) return;
    // Freeze goes before the flag: once paused, Moving is false and the time since resumedAt would
    // be lost.
    Freeze(*v);
    v->paused = true;
    Record(AudioEventKind::Pause, voice);
}

void RecordingAudioDevice::UnPause(Voice voice) {
    VoiceState* v = Find(voice);
    if (!v || !v->started || !v->paused) return;
    v->paused = false;
    v->resumedAt = Time::realtimeSinceStartup;
    Record(AudioEventKind::UnPause, voice);
}

void RecordingAudioDevice::Stop(Voice voice) {
    VoiceState* v = Find(voice);
    if (!v || !v->started) return;
    // A one-shot that ran out is still started but no longer audible, so stopping it journals
    // nothing.
    bool audible = IsPlaying(voice) || v->paused;
    v->started = v->paused = false;
    v->position = 0;
    if (audible) Record(AudioEventKind::Stop, voice);
}

void RecordingAudioDevice::SetVolume(Voice voice, float volume) {
    VoiceState* v = Find(voice);
    if (!v || v->volume == volume) return;
    // Kept for a silent voice too, though only a playing or paused one journals the change.
    v->volume = volume;
    if (v->started && (v->paused || IsPlaying(voice))) Record(AudioEventKind::Volume, voice);
}

bool RecordingAudioDevice::IsPlaying(Voice voice) const {
    const VoiceState* v = Find(voice);
    if (!v || !v->started || v->paused) return false;
    // A one-shot of length 2 still plays at position 1.99 and has ended at 2. An app pause does
    // not make this false; it only holds the position.
    return v->loop || v->length <= 0 || Position(*v) < v->length;
}

void RecordingAudioDevice::SetAppPaused(bool paused) {
    if (paused == _appPaused) return;
    // Folding must happen under the old _appPaused, which Moving reads: flipped first, a pause
    // would drop the time just played and a resume would count the pause as played.
    for (VoiceState& v : _voices)
        if (v.open) Freeze(v);
    _appPaused = paused;
    for (VoiceState& v : _voices)
        if (v.open) v.resumedAt = Time::realtimeSinceStartup;
    Record(paused ? AudioEventKind::AppPause : AudioEventKind::AppResume, kNoVoice);
}

std::vector<AudioEvent> RecordingAudioDevice::PlaysOf(std::string_view clip) const {
    std::vector<AudioEvent> plays;
    for (const auto& [key, e] : _earlierPlays)
        if (key.first == clip) plays.push_back(e);
    // The map is ordered by clip and volume, so time order is restored here. These plays left the
    // journal from its front, so the remaining ones simply follow.
    std::sort(plays.begin(), plays.end(),
              [](const AudioEvent& a, const AudioEvent& b) { return a.time < b.time; });
    for (const AudioEvent& e : _journal)
        if (e.kind == AudioEventKind::Play && e.clip == clip) plays.push_back(e);
    return plays;
}
