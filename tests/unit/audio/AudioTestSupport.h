#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "unit/core/EngineTest.h"
#include "unit/store/TempFolder.h"

// Writes a silent 44.1 kHz mono 16-bit WAV of the given length.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    // Appends the lowest bytes of v, least significant first, as WAV requires: 44100 (0xAC44) in 4
    // bytes becomes 44 AC 00 00.
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const std::uint32_t rate = 44100;
    // Rounds down to whole samples before doubling, so the size stays even: 0.5 s is 22050
    // samples, 44100 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, then the samples.
    le(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);  // PCM
    le(wav, 1, 2);  // mono
    le(wav, rate, 4);
    le(wav, rate * 2, 4);  // byte rate
    le(wav, 2, 2);         // block align
    le(wav, 16, 2);        // bits
    wav += "data";
    le(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    // An ofstream doesn't create folders, so "Sounds" must exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << wav;
}

// An empty world with a fresh recording device and asset folders of the test's own.
class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetSearchPath({_assets.Path()});
        AudioClip::ClearCache();
        AudioDevice::Install(nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioClip::ClearCache();
        AudioDevice::Install(nullptr);
    }
    // Sounds/<name>.wav of that length in the test's asset folder.
    void AddClip(const std::string& name, double seconds) {
        WriteWav(_assets.Path() / "Sounds" / (name + ".wav"), seconds);
    }
    static RecordingAudioDevice& Device() { return *AudioDevice::Recording(); }
    static std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const AudioEvent& e : Device().Journal())
            kinds.emplace_back(AudioEventKindName(e.kind));
        return kinds;
    }

private:
    TempFolder _assets;
};
