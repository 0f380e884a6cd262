#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// A 64-bit digest of everything one frame would draw: each drawing call with its arguments, the
// texture versions and the drawing space. Two frames with the same signature show the same
// pixels, so a window need not draw or present the second. A frame whose drawing cannot be
// summed up (masked sprites are composited straight on the renderer) is volatile and never
// matches.
class FrameSignature final {
public:
    void Mix(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        while (size >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            Word(word);
            bytes += 8;
            size -= 8;
        }
        std::uint64_t tail = size;
        std::memcpy(&tail, bytes, size);  // the length sits in the bytes not copied over
        Word(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    template <typename T>
    requires std::is_trivially_copyable_v<T>
    void Mix(const T& value) { Mix(&value, sizeof(T)); }
    void Mix(std::string_view text) {
        Mix(text.size());
        Mix(text.data(), text.size());
    }

    // Large arrays (stroke vertices): four independent lanes, several times faster than Mix.
    void MixBulk(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::uint64_t lanes[4] = {0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full,
                                  0x165667b19e3779f9ull, 0x27d4eb2f165667c5ull};
        while (size >= 32) {
            for (int k = 0; k < 4; ++k) {
                std::uint64_t word;
                std::memcpy(&word, bytes + 8 * k, 8);
                lanes[k] = (lanes[k] ^ word) * 0xff51afd7ed558ccdull;
                lanes[k] ^= lanes[k] >> 29;
            }
            bytes += 32;
            size -= 32;
        }
        for (std::uint64_t lane : lanes) Word(lane);
        Mix(bytes, size);
    }

    void MarkVolatile() { _volatile = true; }
    std::uint64_t value() const { return _hash; }
    bool Matches(const FrameSignature& other) const {
        return !_volatile && !other._volatile && _hash == other._hash;
    }

private:
    void Word(std::uint64_t word) {
        _hash ^= word + 0x9e3779b97f4a7c15ull + (_hash << 6) + (_hash >> 2);
        _hash *= 0xff51afd7ed558ccdull;
        _hash ^= _hash >> 32;
    }

    std::uint64_t _hash = 0xcbf29ce484222325ull;
    bool _volatile = false;
};
