#pragma once
// Contact-grid proxies written in one line, for the physics tests.

#include <cstdint>

#include "engine/physics/ContactGrid.h"

namespace support {

inline engine::ContactProxy Circle(std::uint32_t key, float x, float y, float r, std::uint8_t layer = 0) {
    return {key, layer, false, x, y, r, 0.0f, 0.0f, 0.0f};
}

}  // namespace support
