/*
 * Finds a PNG's size from its first 33 bytes. Read checks signature, chunk layout, checksum and
 * size limits in that order, and the point of failure decides whether `error` stays empty or names
 * the damage.
 */
#include "platform/render/PngHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(const unsigned char* p) {
    // Bytes 00 00 01 00 give 256. Each is widened first, as shifting a promoted int by 24 could
    // overflow.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The PNG chunk checksum (CRC-32, reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The negated low bit is a mask of all ones or all zeros, so the polynomial is applied
        // just when that bit is set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}
}  // namespace

std::optional<PngHeader> PngHeader::Read(const std::filesystem::path& file, std::string& error) {
    error.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    // Signature, then the IHDR chunk: length, type, 13 bytes of data, checksum.
    std::array<unsigned char, 33> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    std::size_t got = static_cast<std::size_t>(in.gcount());
    // A file too short for the signature, even an empty one, also counts as another format.
    if (got < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    // The checksum at byte 29 covers type and data, 4 + 13 = 17 bytes from byte 12, but not the
    // length.
    if (got < bytes.size() || BigEndian(&bytes[8]) != 13 ||
        std::memcmp(&bytes[12], "IHDR", 4) != 0 || Crc32(&bytes[12], 17) != BigEndian(&bytes[29])) {
        error = "damaged PNG header";
        return std::nullopt;
    }
    std::uint32_t width = BigEndian(&bytes[16]);
    std::uint32_t height = BigEndian(&bytes[20]);
    // Compared while unsigned: 0x80000000 is refused here instead of turning negative in the cast
    // to int.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
        error = "PNG size " + std::to_string(width) + "x" + std::to_string(height) +
                " is empty or larger than " + std::to_string(kLargestSide);
        return std::nullopt;
    }
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}
