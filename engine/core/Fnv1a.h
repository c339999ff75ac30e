#pragma once
// A 64-bit FNV-1a fingerprint: cheap, stable across runs and machines, good enough to tell contents
// apart (not to defend against someone crafting a collision).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// Accumulates bytes into a 64-bit FNV-1a hash.
class Fnv1a {
public:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    /// Adds `size` bytes at `data`.
    Fnv1a& Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= kPrime;
        }
        return *this;
    }
    /// Adds a whole number, as 8 little-endian bytes whatever the platform.
    Fnv1a& Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= (v >> (8 * i)) & 0xFFu;
            value_ *= kPrime;
        }
        return *this;
    }
    /// Adds a float by its bits, so -0 and 0 differ and nothing is rounded.
    Fnv1a& Add(float v) { return Add(std::uint64_t(std::bit_cast<std::uint32_t>(v))); }
    /// Adds a text with its length first, so "ab"+"c" and "a"+"bc" differ.
    Fnv1a& Add(std::string_view s) {
        Add(std::uint64_t(s.size()));
        return Bytes(s.data(), s.size());
    }
    Fnv1a& Add(std::uint32_t v) { return Add(std::uint64_t(v)); }
    Fnv1a& Add(int v) { return Add(std::uint64_t(std::int64_t(v))); }
    Fnv1a& Add(bool v) { return Add(std::uint64_t(v ? 1 : 0)); }

    /// The hash so far.
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = kOffset;
};

}  // namespace engine
