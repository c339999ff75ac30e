#pragma once
// A fingerprint of a world's simulated state, so that two runs can be compared bit for bit.

#include <cstdint>

namespace engine {
class World;
}

namespace headless {

/// FNV-1a over every active object in hierarchy order (name, tag, exact position bits, rotation,
/// scale), the clocks, the random generator's state and the preference store.
std::uint64_t StateHash(engine::World& world);

}  // namespace headless
