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

    void MarkVolatile() { _volatile = true; }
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
