#pragma once
// A hash of bytes for the tables that hold whole texts as keys (a record of
// a return file, a statement's text): four words at a time in lanes of their
// own, so the multiplications do not wait on each other, folded at the end.
// Equal bytes hash alike; a table compares the texts themselves.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korva {

inline std::uint64_t HashBytes(std::string_view s) {
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h[4] = {k, k * 3, k * 5, k * 7};
    const auto mistura = [](std::uint64_t& x, std::uint64_t w) {
        x = (x ^ w) * k;
        x ^= x >> 29;
    };
    std::size_t i = 0;
    for (; i + 32 <= s.size(); i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, s.data() + i, 32);
        for (int l = 0; l < 4; ++l) mistura(h[l], w[l]);
    }
    for (int l = 0; i + 8 <= s.size(); i += 8, ++l) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        mistura(h[l], w);
    }
    std::uint64_t resto = 0;
    if (i < s.size()) std::memcpy(&resto, s.data() + i, s.size() - i);
    mistura(h[3], resto ^ (static_cast<std::uint64_t>(s.size()) << 56));
    std::uint64_t x = h[0] ^ std::rotl(h[1], 17) ^ std::rotl(h[2], 31) ^ std::rotl(h[3], 47);
    mistura(x, s.size());
    return x;
}

// For an unordered map keyed by std::string that is searched with a view,
// without building a string for it (with std::equal_to<>).
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return static_cast<std::size_t>(HashBytes(s)); }
};

}  // namespace korva
