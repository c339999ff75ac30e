#pragma once
// Trigger-contact search for one physics step: a uniform grid for the broad phase, exact shape tests
// for the narrow phase. It knows nothing of scene objects; the physics step hands it one proxy per
// active collider, asks for the overlapping pairs and hands those to its ContactHistory, which knows
// the previous step's pairs and picks out the contacts that begin.
//
// Overlap means the shapes' interiors intersect: circles at distance < r1 + r2, and likewise strict
// for boxes. Shapes that exactly touch do not overlap: items laid edge to edge in a row, or a ship
// parked against a wall, are not in contact with their neighbours.
//
// The broad phase is a grid of square cells, one rectangle of cells per layer in use, so a search
// looks only at layer pairs the matrix lets touch (bullets never look at bullets). A proxy no wider
// than a cell goes into the cell of its centre, and meets the small ones of the neighbouring cells. A
// wider one (a chicken among bullet-sized cells, the boss) goes into every cell its box, grown by half
// a cell, covers: every small proxy it can touch has its centre in one of those, and two wide ones
// are reported only from the first cell their ranges share. One that would cover too many cells (a
// blast filling the screen) is tested against every proxy instead, which is cheaper. The cell size
// follows the median proxy, and the rectangle covers the proxies in use, with a few cells per entry
// at most, so that filling the cells costs what the proxies cost however few they are (the searches
// walk the entries, not the cells);
// a few far off screen are clamped onto its edge, where they are still found exactly. A sparse
// crowd that the rectangle could not hold at that size (twenty bullets across the screen) gets cells
// twice, four times... as wide instead, kept from step to step while the crowd stays spread. After
// the first few steps every buffer is big enough, and a step allocates nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/LayerMatrix.h"

namespace engine {

/// One collider shape for one physics step, in world units.
struct ContactProxy {
    std::uint32_t
        key;  ///< stable while the collider stays active, fresh on each activation; unique in a step
    std::uint8_t layer;  ///< 0..31; any other layer collides with nothing
    bool box;            ///< false: circle
    float cx, cy;        ///< centre
    float radius;        ///< circle
    float hx, hy;        ///< box half extents (before rotation)
    float rotation;      ///< box rotation in degrees, counter-clockwise
};

/// One overlapping pair found in a step: proxy indices a < b in insertion order and the stable pair key
/// (smaller proxy key in the high 32 bits).
struct Overlap {
    std::uint64_t key;  ///< (smaller proxy key << 32) | larger proxy key
    std::uint32_t a;    ///< smaller proxy index
    std::uint32_t b;    ///< larger proxy index
};

/// Exact shape test, the same one the grid uses: true when the two shapes' interiors intersect.
/// Ignores layers.
bool ProxiesOverlap(const ContactProxy& first, const ContactProxy& second);

/// Uniform-grid broad phase plus exact narrow phase (circle-circle, circle-box, box-box with rotation).
/// Reuses its storage: after warm-up, a step allocates nothing.
class ContactGrid {
public:
    /// Forgets this step's proxies (keeps capacity).
    void Clear();
    /// Makes room for a step of up to `proxies` proxies: such a step then allocates nothing, whatever
    /// the proxies' sizes and places (but for the pairs, which go to the caller's vector).
    void Reserve(std::size_t proxies);
    /// Adds a proxy for this step and returns its index (0, 1, 2, ... in call order).
    std::uint32_t Add(const ContactProxy& proxy) {
        proxies_.push_back(proxy);
        return static_cast<std::uint32_t>(proxies_.size() - 1);
    }
    /// The proxy added with this index in the current step.
    const ContactProxy& Proxy(std::uint32_t index) const { return proxies_[index]; }
    /// The key of the proxy added with this index (Proxy(index).key, from a compact array filled by
    /// FindOverlaps).
    std::uint32_t Key(std::uint32_t index) const { return keys_[index]; }
    /// Number of proxies added since the last Clear.
    std::size_t Count() const { return proxies_.size(); }

    /// All overlapping pairs whose layers collide, each once, in no particular order (the same order
    /// for the same proxies). Replaces the contents of `out`; once `out` has held a step this large it
    /// is not reallocated.
    void FindOverlaps(const LayerMatrix& layers, std::vector<Overlap>& out);

    /// Fixes the cell edge length in world units; 0 (the default) picks it from the proxies each step.
    void SetCellSize(float size) { fixedCellSize_ = size > 0.0f ? size : 0.0f; }
    /// Cell edge length the last FindOverlaps used (it may have grown a fixed size to keep a step of
    /// mostly large proxies from inserting too many cells).
    float CellSize() const { return cellSize_; }
    /// Bytes of storage reserved across all internal buffers: unchanged from one step to the next
    /// once the grid has warmed up, which is how a test sees that a step allocated nothing.
    std::size_t ReservedBytes() const;

private:
    /// What the narrow phase needs of one proxy, with the rotation already turned into a cosine and sine.
    struct Shape {
        float cx, cy;
        float radius;
        float hx, hy;
        float cos, sin;
        bool box;
    };

    /// Shapes, boxes, layer masks and the size histogram of this step's proxies; returns how many
    /// collide with some layer.
    std::size_t Measure(const LayerMatrix& layers);
    void ChooseCellSize();
    void PlaceProxies();
    /// Places the window; true when it leaves so many small proxies outside that coarser cells
    /// would serve the step better.
    bool ChooseWindow();
    void FillCells();
    void SearchLayers(const LayerMatrix& layers, std::vector<Overlap>& out) const;
    void SearchOversized(std::vector<Overlap>& out) const;

    // Per proxy, in insertion order.
    std::vector<ContactProxy> proxies_;
    std::vector<std::uint32_t> keys_;
    std::vector<Shape> shapes_;
    std::vector<float> minX_, minY_, maxX_, maxY_;  // bounding box, padded by a few ulps
    std::size_t live_ = 0;                          // proxies that collide with some layer
    std::vector<std::uint32_t> layerMask_;          // layers this proxy collides with
    std::vector<std::int32_t> cellX0_, cellY0_, cellX1_, cellY1_;
    std::vector<std::uint8_t> place_;    // where the proxy went this step (see the .cpp)
    std::vector<std::uint32_t> cellOf_;  // a small proxy's cell

    // Cell occupancy, one entry per (proxy, cell), counting-sorted by (layer, row, column).
    std::vector<std::uint32_t> cellStart_;   // cells of all layers in use + 1
    std::vector<std::uint32_t> entryProxy_;  // the rest in step with this one
    std::vector<std::uint32_t> entryCell_;
    std::vector<std::uint8_t> entryFlags_;  // large proxy; first column / first row of its cells
    std::vector<float> entryX_, entryY_, entryHalfX_, entryHalfY_;  // centre and half extents of the box

    // The grid's proxies by layer, and how many cells a search from each layer would look at.
    std::array<std::uint32_t, LayerMatrix::kLayers> layerCount_{};
    std::array<std::int64_t, LayerMatrix::kLayers> layerCost_{};
    std::array<std::uint32_t, LayerMatrix::kLayers> layerSlot_{};  // which rectangle of cells
    std::array<bool, LayerMatrix::kLayers> layerPlain_{};          // every proxy a small circle
    std::array<float, LayerMatrix::kLayers> layerRadius_{};        // all of one radius, else -1
    std::vector<std::int32_t> medianScratch_;

    std::vector<std::uint32_t> oversized_;      // proxies tested against everything
    std::vector<std::uint32_t> sizeHistogram_;  // all zero between steps
    std::vector<float> binLargest_;             // the largest extent in each bin; likewise
    std::size_t lowBin_ = 0, highBin_ = 0;      // the bins this step's proxies fell in

    float fixedCellSize_ = 0.0f;
    float cellSize_ = 1.0f;
    float invCellSize_ = 1.0f;
    std::int32_t usedX0_ = 0, usedY0_ = 0, usedX1_ = 0, usedY1_ = 0;               // cells the proxies use
    std::int64_t entries_ = 0;                                                     // cell entries they make
    std::int32_t windowX_ = 0, windowY_ = 0, windowWidth_ = 1, windowHeight_ = 1;  // in cells
    bool windowClamped_ = false;            // the window leaves some proxies outside, clamped onto its edge
    int coarsening_ = 0;                    // cells this many times twice the median's, for a scattered crowd
    float spanWidth_ = 0, spanHeight_ = 0;  // of the bounding boxes of the proxies that collide
};

}  // namespace engine
