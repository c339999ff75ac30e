#pragma once
// Which collision layers can touch. One 32-bit mask per layer keeps the broad phase's layer test to a
// single AND, and a matrix that is always symmetric means "A touches B" never depends on which side
// the search happens to visit first.

#include <cstdint>

namespace engine {

/// Which layers can touch: 32 layers, symmetric, all pairs on by default.
class LayerMatrix {
public:
    /// Number of layers; a layer outside 0..kLayers-1 collides with nothing.
    static constexpr int kLayers = 32;

    /// Every pair of layers collides.
    constexpr LayerMatrix() {
        for (std::uint32_t& m : masks_) m = 0xFFFFFFFFu;
    }

    /// Turns the pair (layerA, layerB) on or off, both ways. Out-of-range layers are ignored.
    void Set(int layerA, int layerB, bool collide) {
        if (!InRange(layerA) || !InRange(layerB)) return;
        const std::uint32_t bitA = std::uint32_t{1} << layerA;
        const std::uint32_t bitB = std::uint32_t{1} << layerB;
        if (collide) {
            masks_[layerA] |= bitB;
            masks_[layerB] |= bitA;
        } else {
            masks_[layerA] &= ~bitB;
            masks_[layerB] &= ~bitA;
        }
    }

    /// True when colliders on these two layers may touch; false for out-of-range layers.
    bool Collides(int layerA, int layerB) const {
        return InRange(layerA) && InRange(layerB) && (masks_[layerA] >> layerB & 1u) != 0;
    }

    /// The layers `layer` collides with: bit i set = collides with layer i; 0 for an out-of-range layer.
    std::uint32_t Mask(int layer) const { return InRange(layer) ? masks_[layer] : 0u; }

private:
    static constexpr bool InRange(int layer) { return layer >= 0 && layer < kLayers; }

    std::uint32_t masks_[kLayers];
};

}  // namespace engine
