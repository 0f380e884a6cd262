#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/FieldTraits.h"

// A sound by resource path: "Sounds/Win" is Sounds/Win.wav, else Sounds/Win.ogg, in the asset
// folders (a path that names its extension is taken as it stands). Cheap to copy. The file is
// looked up at first use; a missing one is reported once per path and plays as silence. The
// audio device decodes the samples when the clip is first played.
class AudioClip final {
public:
    AudioClip() = default;  // no clip: plays nothing, without a warning
    explicit AudioClip(std::string path);

    const std::string& path() const;
    bool empty() const { return _info == nullptr; }
    // The sound file, or empty when there is none (after the one warning for this path).
    const std::filesystem::path& File() const;
    // Seconds of sound, read from the WAV header; 0 when unknown (OGG, damaged or missing file).
    double length() const;

    bool operator==(const AudioClip& other) const { return path() == other.path(); }

    // Forgets every lookup and warning (tests that change the asset folders).
    static void ClearCache();

    struct Info;

private:
    std::shared_ptr<Info> _info;
};

// In scenes and templates a clip is its resource path, or null for none.
template <>
struct FieldTraits<AudioClip> {
    static nlohmann::json Save(const AudioClip& v, const SaveContext&);
    static std::string Load(const nlohmann::json& j, AudioClip& v, LoadContext&);
};
