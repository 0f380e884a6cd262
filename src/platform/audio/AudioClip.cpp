/*
 * Gives sound clips that name the same path one shared record, and fills that record in lazily.
 * Creating a clip touches no file; the first request for its file searches the asset folders, and
 * the first request for its length triggers that search if needed and then reads the WAV headers.
 * Results are remembered, failures included, until the cache is cleared.
 */
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"

struct AudioClip::Info {
    std::string path;
    // The two flags are kept apart from the values so that an empty path or a zero length counts
    // as an answer and is not worked out again.
    bool looked = false;  // File lookup done (and its warning given)
    std::filesystem::path file;
    bool measured = false;
    double length = 0;
};

namespace {
std::map<std::string, std::shared_ptr<AudioClip::Info>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip::Info>, std::less<>> cache;
    return cache;
}

// Starts at the last byte, the most significant one: 44 AC 00 00 in hex gives 0xAC44, which is
// 44100.
std::uint32_t ReadLe(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Walks the RIFF chunks for the format's byte rate and the size of the sample data.
double WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    while (true) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
        std::string_view id(reinterpret_cast<char*>(head.data()), 4);
        std::uint32_t size = ReadLe(head.data() + 4, 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return 0;
            byteRate = ReadLe(fmt.data() + 8, 4);
            // Leaves only the unread rest for the skip below: an 18-byte chunk has 2 bytes to go.
            size -= fmt.size();
        } else if (id == "data") {
            // Uses the size in the header without reading samples: 352800 bytes at 176400 per
            // second give 2 seconds. A data chunk that comes before the format gives 0.
            return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
        }
        // Chunks are padded to an even size.
        in.seekg(size + (size & 1), std::ios::cur);
        // A seek past the end may still succeed; the next header read then fails, which also
        // returns 0 and ends the loop.
        if (!in) return 0;
    }
}

// Only these two endings count, so "Sounds/v1.2" is still treated as a name without an extension.
bool HasSoundExtension(std::string_view path) {
    std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".wav" || ext == ".ogg";
}
}  // namespace

AudioClip::AudioClip(std::string path) {
    // An empty path leaves the clip without a record, and the accessors then answer with an empty
    // path or 0.
    if (path.empty()) return;
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto info = std::make_shared<Info>();
        // Copied before `path` is moved into the map as its key.
        info->path = path;
        it = cache.emplace(std::move(path), std::move(info)).first;
    }
    _info = it->second;
}

const std::string& AudioClip::path() const {
    static const std::string none;
    return _info ? _info->path : none;
}

const std::filesystem::path& AudioClip::File() const {
    static const std::filesystem::path none;
    if (!_info) return none;
    Info& info = *_info;
    if (!info.looked) {
        // Set before the search, so a missing file is warned about once and not on every use.
        info.looked = true;
        if (HasSoundExtension(info.path)) {
            info.file = Resources::FindFile(info.path);
        } else {
            info.file = Resources::FindFile(info.path + ".wav");
            // Tried only when no folder has the .wav, so a .wav in a later folder wins over an
            // .ogg in an earlier one.
            if (info.file.empty()) info.file = Resources::FindFile(info.path + ".ogg");
        }
        if (info.file.empty())
            Debug::LogWarning("Audio clip '" + info.path + "' has no sound file; it stays silent");
    }
    return info.file;
}

double AudioClip::length() const {
    if (!_info) return 0;
    Info& info = *_info;
    if (!info.measured) {
        info.measured = true;
        const auto& file = File();
        // Only WAV files are measured; an .ogg clip reports 0.
        if (!file.empty() && file.extension() == ".wav") info.length = WavLength(file);
    }
    return info.length;
}

void AudioClip::ClearCache() {
    // Clips already handed out look their file up again.
    for (auto& [path, info] : Cache()) {
        // Records are reset in place, not erased, so old clips and new ones for the same path go
        // on sharing one.
        info->looked = info->measured = false;
        info->file.clear();
        info->length = 0;
    }
}

nlohmann::json FieldTraits<AudioClip>::Save(const AudioClip& v, const SaveContext&) {
    if (v.empty()) return nullptr;
    return v.path();
}

std::string FieldTraits<AudioClip>::Load(const nlohmann::json& j, AudioClip& v, LoadContext&) {
    if (j.is_null()) {
        v = AudioClip();
        return {};
    }
    if (!j.is_string()) return "expected a sound path such as \"Sounds/Win\", or null";
    // Whether the sound exists is not checked here; a wrong name shows up as the warning on first
    // use.
    v = AudioClip(j.get<std::string>());
    return {};
}
