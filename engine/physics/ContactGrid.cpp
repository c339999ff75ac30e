#include "engine/physics/ContactGrid.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Where a proxy went this step.
enum Place : std::uint8_t {
    kSkipped = 0,    // collides with no layer: never looked at
    kSmall = 1,      // no wider than a cell: one entry, in the cell of its centre
    kLarge = 2,      // an entry in every cell its box, grown by half a cell, covers
    kOversized = 3,  // tested against every proxy instead of being inserted
};

// Entry flags. A large proxy's entries mark the first column and row of its cells: two large proxies
// are reported from the cell where their ranges first meet, the one whose column is the larger of
// their first columns and whose row the larger of their first rows. In a cell both cover, that is the
// cell where one of them (or both) starts its column, and likewise its row.
constexpr std::uint8_t kFirstColumn = 1;
constexpr std::uint8_t kFirstRow = 2;
constexpr std::uint8_t kFirstBoth = kFirstColumn | kFirstRow;
constexpr std::uint8_t kLargeEntry = 4;
constexpr std::uint8_t kCircleEntry = 8;  // centre and half extent are the circle's own: exact test in place
// A small entry's cell on the window's edge: its neighbours on that side are not there.
constexpr std::uint8_t kLeftEdge = 16;
constexpr std::uint8_t kRightEdge = 32;
constexpr std::uint8_t kTopEdge = 64;
constexpr std::uint8_t kBottomEdge = 128;

// Cell edge = this many times the median proxy extent: most proxies are small, and a cell holds only
// a few of them. Just above 1 / kSmallFraction, so that the median proxy fits its cell.
constexpr float kCellPerExtent = 1.01f;
// A small proxy must fit a cell with room for rounding, so that two overlapping small proxies always
// have their centres in neighbouring cells.
constexpr float kSmallFraction = 0.999f;
// Cell coordinates are clamped to ±2^28 so that the float-to-int conversion is defined for anything,
// infinities and NaN included, and differences of cells fit an int.
constexpr float kCellLimit = 268435456.0f;  // 2^28
// Bounding boxes grow by this fraction of (|centre| + extent): a few ulps, so that rounding in the box
// never hides a pair that the exact test would report.
constexpr float kPad = 1e-6f;
// The histogram of proxy sizes has one bin per quarter octave: a float's exponent and two mantissa bits.
constexpr int kSizeBinShift = 21;
constexpr std::size_t kSizeBins = std::size_t{1} << (31 - kSizeBinShift);

// Cell entries a step may make: past this the grid is coarsened (see PlaceProxies).
std::int64_t EntryBudget(std::size_t proxies) {
    return 8 * static_cast<std::int64_t>(proxies) + 256;
}
// Cells the window may hold over all layers for this many entries (see ChooseWindow): a few per
// entry, so that clearing and summing the cells costs what the proxies cost, however few they are
// (the searches go entry by entry: an empty cell costs nothing more). More would keep a sparse crowd
// in finer cells, but multiply the entries of the large proxies among it.
std::int64_t WindowCells(std::int64_t entries) {
    return std::max<std::int64_t>(4 * entries, 64);
}
// A window that leaves more than this share of the small proxies outside it (a sparse crowd spread
// over a play area many times the cells it may hold) has its cells doubled, up to kMaxCoarsening
// times; a few far-off proxies alone (bullets leaving play) leave the cells as they are.
constexpr std::size_t kScatteredShare = 8;  // one in eight
constexpr int kMaxCoarsening = 8;

std::int32_t CellOf(float v, float inv) {
    // Clamped first (NaN goes to the low end), then floored by truncation: the bounds are whole, so
    // this is floor-then-clamp, without the library floor the default target would call.
    float c = v * inv;
    c = c > -kCellLimit + 1 ? (c < kCellLimit - 2 ? c : kCellLimit - 2) : -kCellLimit + 1;
    const auto t = static_cast<std::int32_t>(c);
    return t - static_cast<std::int32_t>(static_cast<float>(t) > c);
}

// Quarter turns come out exact (cos 90° would otherwise be 6e-17), so a box turned by 90° or 180° gives
// exactly the answers of the same box with its extents swapped or unturned.
void CosSin(float degrees, float& c, float& s) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d == 0.0f || d == 360.0f) {
        c = 1.0f, s = 0.0f;
    } else if (d == 90.0f) {
        c = 0.0f, s = 1.0f;
    } else if (d == 180.0f) {
        c = -1.0f, s = 0.0f;
    } else if (d == 270.0f) {
        c = 0.0f, s = -1.0f;
    } else {
        const double r = static_cast<double>(d) * (3.14159265358979323846 / 180.0);
        c = static_cast<float>(math::Cos(r));
        s = static_cast<float>(math::Sin(r));
    }
}

struct ShapeData {
    float cx, cy, radius, hx, hy, cos, sin;
    bool box;
};

ShapeData MakeShape(const ContactProxy& p) {
    ShapeData s{p.cx, p.cy, std::max(p.radius, 0.0f), std::fabs(p.hx), std::fabs(p.hy), 1.0f, 0.0f, p.box};
    if (p.box) CosSin(p.rotation, s.cos, s.sin);
    return s;
}

bool CircleCircle(float ax, float ay, float ar, float bx, float by, float br) {
    const float dx = bx - ax, dy = by - ay, rs = ar + br;
    return dx * dx + dy * dy < rs * rs;
}

template <class S>
bool CircleBox(const S& circle, const S& box) {
    // The circle's centre in the box's frame (rotate by -rotation), then the nearest point of the box.
    const float dx = circle.cx - box.cx, dy = circle.cy - box.cy;
    const float lx = dx * box.cos + dy * box.sin;
    const float ly = dy * box.cos - dx * box.sin;
    if (std::fabs(lx) < box.hx && std::fabs(ly) < box.hy) return true;  // centre inside, even for radius 0
    const float ex = lx - std::clamp(lx, -box.hx, box.hx);
    const float ey = ly - std::clamp(ly, -box.hy, box.hy);
    return ex * ex + ey * ey < circle.radius * circle.radius;
}

template <class S>
bool BoxBox(const S& a, const S& b) {
    // Separating axes: the two edge directions of each box. Strict on every axis, so boxes that only
    // share an edge or a corner do not overlap.
    const float dx = b.cx - a.cx, dy = b.cy - a.cy;
    const float c00 = std::fabs(a.cos * b.cos + a.sin * b.sin);   // a.u . b.u
    const float c01 = std::fabs(-a.cos * b.sin + a.sin * b.cos);  // a.u . b.v
    const float c10 = std::fabs(-a.sin * b.cos + a.cos * b.sin);  // a.v . b.u
    const float c11 = std::fabs(a.sin * b.sin + a.cos * b.cos);   // a.v . b.v
    if (!(std::fabs(dx * a.cos + dy * a.sin) < a.hx + b.hx * c00 + b.hy * c01)) return false;
    if (!(std::fabs(dy * a.cos - dx * a.sin) < a.hy + b.hx * c10 + b.hy * c11)) return false;
    if (!(std::fabs(dx * b.cos + dy * b.sin) < b.hx + a.hx * c00 + a.hy * c10)) return false;
    return std::fabs(dy * b.cos - dx * b.sin) < b.hy + a.hx * c01 + a.hy * c11;
}

template <class S>
bool ShapesOverlap(const S& a, const S& b) {
    if (!a.box && !b.box) return CircleCircle(a.cx, a.cy, a.radius, b.cx, b.cy, b.radius);
    if (!a.box) return CircleBox(a, b);
    if (!b.box) return CircleBox(b, a);
    return BoxBox(a, b);
}

}  // namespace

bool ProxiesOverlap(const ContactProxy& first, const ContactProxy& second) {
    return ShapesOverlap(MakeShape(first), MakeShape(second));
}

void ContactGrid::Clear() {
    proxies_.clear();
}

void ContactGrid::Reserve(std::size_t proxies) {
    for (auto* v : {&minX_, &minY_, &maxX_, &maxY_}) v->reserve(proxies);
    for (auto* v : {&cellX0_, &cellY0_, &cellX1_, &cellY1_}) v->reserve(proxies);
    cellOf_.reserve(proxies);
    proxies_.reserve(proxies);
    keys_.reserve(proxies);
    shapes_.reserve(proxies);
    layerMask_.reserve(proxies);
    place_.reserve(proxies);
    medianScratch_.reserve(proxies);
    oversized_.reserve(proxies);
    sizeHistogram_.reserve(kSizeBins);
    binLargest_.reserve(kSizeBins);
    // A step never makes more entries than its budget (it coarsens the grid instead), and its window
    // never holds more cells than those entries allow, plus the closing one.
    const auto entries = static_cast<std::size_t>(EntryBudget(proxies));
    cellStart_.reserve(static_cast<std::size_t>(WindowCells(static_cast<std::int64_t>(entries))) + 1);
    entryProxy_.reserve(entries);
    entryCell_.reserve(entries);
    entryFlags_.reserve(entries);
    for (auto* v : {&entryX_, &entryY_, &entryHalfX_, &entryHalfY_}) v->reserve(entries);
}

void ContactGrid::FindOverlaps(const LayerMatrix& layers, std::vector<Overlap>& out) {
    out.clear();
    if (Measure(layers) < 2) {
        if (lowBin_ <= highBin_)
            sizeHistogram_[lowBin_] = 0, binLargest_[lowBin_] = 0;  // the one live proxy's bin
        return;
    }
    ChooseCellSize();
    // A crowd spreads and gathers slowly: the last step's coarsening is where this one starts, so
    // that a steady crowd places its proxies once a step.
    const bool fixed = fixedCellSize_ > 0.0f;
    if (!fixed) cellSize_ = std::ldexp(cellSize_, coarsening_);
    PlaceProxies();
    while (ChooseWindow() && !fixed && coarsening_ < kMaxCoarsening) {
        ++coarsening_;
        cellSize_ *= 2.0f;
        PlaceProxies();
    }
    if (!fixed && coarsening_ > 0 && !windowClamped_) {
        // The window holds every proxy: how many halvings of the cells would still fit the proxies'
        // span in half the window (the margin keeps a crowd at the edge from going back and forth)?
        // One waits for the next step; more (a crowd that has gathered since) are taken now, or the
        // step would test it all against all.
        std::uint32_t slots = 0;
        for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) slots += layerCount_[layer] != 0;
        const double budget = static_cast<double>(WindowCells(entries_)) / 2;
        int finer = 0;
        for (double cell = cellSize_ / 2; finer < coarsening_; cell /= 2) {
            const double cells =
                (std::floor(spanWidth_ / cell) + 2) * (std::floor(spanHeight_ / cell) + 2) * slots;
            if (!(cells <= budget)) break;
            ++finer;
        }
        coarsening_ -= finer;
        if (finer >= 2) {
            cellSize_ = std::ldexp(cellSize_, -finer);
            PlaceProxies();
            ChooseWindow();
        }
    }
    FillCells();
    SearchLayers(layers, out);
    SearchOversized(out);
}

std::size_t ContactGrid::Measure(const LayerMatrix& layers) {
    // Everything the later passes read of a proxy, worked out in one pass over them. The arrays keep
    // their length between steps, so resizing them writes nothing once they have held a step this big.
    const std::size_t n = proxies_.size();
    keys_.resize(n);
    shapes_.resize(n);
    for (auto* v : {&minX_, &minY_, &maxX_, &maxY_}) v->resize(n);
    for (auto* v : {&cellX0_, &cellY0_, &cellX1_, &cellY1_}) v->resize(n);
    layerMask_.resize(n);
    place_.resize(n);
    lowBin_ = kSizeBins, highBin_ = 0;
    if (n < 2) {  // no pairs: only the keys are asked for (and an empty world allocates nothing)
        for (std::size_t i = 0; i < n; ++i) keys_[i] = proxies_[i].key;
        return 0;
    }
    // Median extent from a histogram rather than a sort: linear, and a few huge proxies cannot drag
    // the cell size up the way they would drag a mean.
    // Only the bins a step used are cleared after it (see ChooseCellSize): a step's cost stays with
    // its proxies, not with the thousand bins.
    if (sizeHistogram_.size() != kSizeBins)
        sizeHistogram_.assign(kSizeBins, 0), binLargest_.assign(kSizeBins, 0);
    std::uint32_t* histogram = sizeHistogram_.data();
    float* largest = binLargest_.data();
    std::size_t lowBin = kSizeBins, highBin = 0;
    float spanX0 = INFINITY, spanY0 = INFINITY, spanX1 = -INFINITY, spanY1 = -INFINITY;
    live_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ContactProxy& proxy = proxies_[i];
        const ShapeData s = MakeShape(proxy);
        float ex = s.radius, ey = s.radius;
        if (s.box) {
            const float ac = std::fabs(s.cos), as = std::fabs(s.sin);
            ex = s.hx * ac + s.hy * as;
            ey = s.hx * as + s.hy * ac;
        }
        const float px = (std::fabs(s.cx) + ex) * kPad, py = (std::fabs(s.cy) + ey) * kPad;
        keys_[i] = proxy.key;
        shapes_[i] = {s.cx, s.cy, s.radius, s.hx, s.hy, s.cos, s.sin, s.box};
        minX_[i] = s.cx - ex - px, minY_[i] = s.cy - ey - py;
        maxX_[i] = s.cx + ex + px, maxY_[i] = s.cy + ey + py;
        const std::uint32_t mask = layers.Mask(proxy.layer);
        layerMask_[i] = mask;
        const float extent = std::max(maxX_[i] - minX_[i], maxY_[i] - minY_[i]);
        if (mask == 0) continue;
        spanX0 = std::min(spanX0, minX_[i]), spanX1 = std::max(spanX1, maxX_[i]);
        spanY0 = std::min(spanY0, minY_[i]), spanY1 = std::max(spanY1, maxY_[i]);
        const std::size_t bin = (std::bit_cast<std::uint32_t>(extent) & 0x7FFFFFFFu) >> kSizeBinShift;
        ++histogram[bin];
        largest[bin] = std::max(largest[bin], extent);
        lowBin = std::min(lowBin, bin), highBin = std::max(highBin, bin);
        ++live_;
    }
    lowBin_ = lowBin, highBin_ = highBin;
    spanWidth_ = spanX1 - spanX0, spanHeight_ = spanY1 - spanY0;
    return live_;
}

void ContactGrid::ChooseCellSize() {
    std::uint32_t* histogram = sizeHistogram_.data();
    const std::size_t half = live_ / 2;
    std::size_t seen = 0, bin = lowBin_;
    while (bin < highBin_ && seen + histogram[bin] <= half) seen += histogram[bin++];
    // The largest extent in the median's bin (Measure keeps each bin's), so that the median proxy
    // and every one about its size is small. Every extra bit of cell edge costs candidate tests: a
    // crowd of equal bullets wants cells just wider than a bullet.
    const float median = lowBin_ <= highBin_ ? binLargest_[bin] : 0.0f;
    if (lowBin_ <= highBin_) {
        std::fill(histogram + lowBin_, histogram + highBin_ + 1, 0u);
        std::fill(binLargest_.begin() + static_cast<std::ptrdiff_t>(lowBin_),
                  binLargest_.begin() + static_cast<std::ptrdiff_t>(highBin_ + 1), 0.0f);
    }
    if (fixedCellSize_ > 0.0f) {
        cellSize_ = fixedCellSize_;
        return;
    }
    cellSize_ = std::clamp(median * kCellPerExtent, 1e-4f, 1e6f);
}

void ContactGrid::PlaceProxies() {
    const std::size_t n = proxies_.size();
    // Inserting a proxy into more cells than this costs more than testing it against everyone.
    const std::int64_t spanLimit = std::max<std::int64_t>(64, static_cast<std::int64_t>(n / 4));
    // If even that would make the step expensive (most proxies many times the cell), coarsen the grid.
    const std::int64_t budget = EntryBudget(n);
    for (;;) {
        invCellSize_ = 1.0f / cellSize_;
        const float smallest = cellSize_ * kSmallFraction, grow = 0.5f * cellSize_;
        oversized_.clear();
        // Per layer: small proxies counted apart (layerCount_ adds them up after the loop), and the
        // rest as bits, so that the common path updates one counter in memory.
        std::array<std::uint32_t, LayerMatrix::kLayers> small{};
        layerCount_.fill(0);
        layerCost_.fill(0);
        std::uint32_t seen = 0, mixed = 0;  // small circles of the layer seen; not all of one radius
        std::uint32_t notPlain = 0;         // a box or a large proxy in the layer
        std::int64_t cost = 0, entries = 0;
        // The cells in use, for the window.
        std::int32_t usedX0 = INT32_MAX, usedY0 = INT32_MAX, usedX1 = INT32_MIN, usedY1 = INT32_MIN;
        // Through plain pointers: a store to place_ (bytes) could alias any member as far as the
        // compiler knows, and it would reload every array pointer per proxy.
        const std::uint32_t* mask = layerMask_.data();
        const ContactProxy* proxies = proxies_.data();
        const Shape* shapes = shapes_.data();
        const float *minX = minX_.data(), *minY = minY_.data(), *maxX = maxX_.data(), *maxY = maxY_.data();
        std::int32_t *cellX0 = cellX0_.data(), *cellY0 = cellY0_.data(), *cellX1 = cellX1_.data(),
                     *cellY1 = cellY1_.data();
        std::uint8_t* place = place_.data();
        std::array<float, LayerMatrix::kLayers> radiusOf = layerRadius_;
        const float inv = invCellSize_;
        for (std::size_t i = 0; i < n; ++i) {
            if (mask[i] == 0) {
                place[i] = kSkipped;
                continue;
            }
            const std::uint8_t layer = proxies[i].layer;
            const std::uint32_t bit = std::uint32_t{1} << layer;
            if (maxX[i] - minX[i] <= smallest && maxY[i] - minY[i] <= smallest) {
                const std::int32_t x = CellOf(0.5f * (minX[i] + maxX[i]), inv);
                const std::int32_t y = CellOf(0.5f * (minY[i] + maxY[i]), inv);
                cellX0[i] = cellX1[i] = x, cellY0[i] = cellY1[i] = y;
                usedX0 = std::min(usedX0, x), usedX1 = std::max(usedX1, x);
                usedY0 = std::min(usedY0, y), usedY1 = std::max(usedY1, y);
                place[i] = kSmall;
                ++small[layer];
                if (shapes[i].box) notPlain |= bit;
                // NaN or a second size: no common radius.
                const float radius = shapes[i].radius;
                if ((seen & bit) == 0) radiusOf[layer] = radius;
                if (!(radiusOf[layer] == radius)) mixed |= bit;
                seen |= bit;
                ++entries;
                ++cost;
                continue;
            }
            // A small proxy that touches this one has its centre within half a cell of the box.
            const std::int32_t x0 = CellOf(minX[i] - grow, inv), x1 = CellOf(maxX[i] + grow, inv);
            const std::int32_t y0 = CellOf(minY[i] - grow, inv), y1 = CellOf(maxY[i] + grow, inv);
            cellX0[i] = x0, cellX1[i] = x1, cellY0[i] = y0, cellY1[i] = y1;
            const std::int64_t span = (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1);
            if (span > spanLimit) {
                place[i] = kOversized;
                oversized_.push_back(static_cast<std::uint32_t>(i));
                cost += spanLimit;
            } else {
                place[i] = kLarge;
                ++layerCount_[layer];
                notPlain |= bit;
                layerCost_[layer] += span;
                cost += span;
                entries += span;
                usedX0 = std::min(usedX0, x0), usedX1 = std::max(usedX1, x1);
                usedY0 = std::min(usedY0, y0), usedY1 = std::max(usedY1, y1);
            }
        }
        layerRadius_ = radiusOf;
        for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) {
            layerCount_[layer] += small[layer];
            layerCost_[layer] += 9 * std::int64_t{small[layer]};  // a small proxy looks at up to nine cells
            layerPlain_[layer] = (notPlain >> layer & 1u) == 0;
            if ((mixed | notPlain) >> layer & 1u) layerRadius_[layer] = -1.0f;
        }
        usedX0_ = usedX0, usedY0_ = usedY0, usedX1_ = usedX1, usedY1_ = usedY1, entries_ = entries;
        if (cost <= budget || cellSize_ >= 1e30f) break;
        cellSize_ *= 2.0f;
    }
}

bool ContactGrid::ChooseWindow() {
    // The grid is a rectangle of cells per layer in use, laid out row after row, so that a cell's
    // neighbours sit next to it in memory. It covers the cells the proxies use; when a few proxies far
    // away would make it huge, it covers the crowd around the median instead and the far cells are
    // clamped onto its edge, where they are still found, only not as quickly.
    const std::int64_t minX = usedX0_, minY = usedY0_, maxX = usedX1_, maxY = usedY1_, entries = entries_;
    std::uint32_t slots = 0;
    for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) {
        layerSlot_[layer] = slots;
        slots += layerCount_[layer] != 0;
    }
    if (slots == 0) {
        windowX_ = windowY_ = 0, windowWidth_ = windowHeight_ = 1;
        windowClamped_ = false;
        return false;
    }
    std::int64_t width = maxX - minX + 1, height = maxY - minY + 1;
    const std::int64_t perSlot = WindowCells(entries) / slots;
    std::int64_t x0 = minX, y0 = minY;
    bool clamped = false;
    if (width * height > perSlot) {
        const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(perSlot)));
        const std::int64_t w = std::min(width, std::max<std::int64_t>(side, perSlot / height));
        const std::int64_t h = std::min(height, std::max<std::int64_t>(1, perSlot / w));
        medianScratch_.clear();
        for (std::size_t i = 0; i < proxies_.size(); ++i) {
            if (place_[i] == kSmall) medianScratch_.push_back(cellX0_[i]);
        }
        std::int64_t midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
        if (!medianScratch_.empty()) {
            auto mid = medianScratch_.begin() + static_cast<std::ptrdiff_t>(medianScratch_.size() / 2);
            std::nth_element(medianScratch_.begin(), mid, medianScratch_.end());
            midX = *mid;
            medianScratch_.clear();
            for (std::size_t i = 0; i < proxies_.size(); ++i) {
                if (place_[i] == kSmall) medianScratch_.push_back(cellY0_[i]);
            }
            mid = medianScratch_.begin() + static_cast<std::ptrdiff_t>(medianScratch_.size() / 2);
            std::nth_element(medianScratch_.begin(), mid, medianScratch_.end());
            midY = *mid;
        }
        x0 = std::clamp(midX - w / 2, minX, maxX - w + 1);
        y0 = std::clamp(midY - h / 2, minY, maxY - h + 1);
        width = w, height = h;
        clamped = true;
    }
    windowX_ = static_cast<std::int32_t>(x0), windowY_ = static_cast<std::int32_t>(y0);
    windowWidth_ = static_cast<std::int32_t>(width), windowHeight_ = static_cast<std::int32_t>(height);
    windowClamped_ = clamped;
    if (!clamped) return false;
    std::size_t small = 0, outside = 0;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        if (place_[i] != kSmall) continue;
        ++small;
        outside +=
            static_cast<std::size_t>(cellX0_[i] < x0) | static_cast<std::size_t>(cellX0_[i] >= x0 + width) |
            static_cast<std::size_t>(cellY0_[i] < y0) | static_cast<std::size_t>(cellY0_[i] >= y0 + height);
    }
    return outside * kScatteredShare > small;
}

void ContactGrid::FillCells() {
    const std::size_t n = proxies_.size();
    const std::int32_t w = windowWidth_, h = windowHeight_;
    const std::size_t slotCells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::size_t slots = 0;
    for (int layer = 0; layer < LayerMatrix::kLayers; ++layer) slots += layerCount_[layer] != 0;
    cellStart_.assign(slots * slotCells + 1, 0);
    cellOf_.resize(n);

    // Through plain pointers, as in PlaceProxies: the byte stores would make the compiler reload them.
    const ContactProxy* proxies = proxies_.data();
    const Shape* shapes = shapes_.data();
    const std::uint8_t* place = place_.data();
    const float *minX = minX_.data(), *minY = minY_.data(), *maxX = maxX_.data(), *maxY = maxY_.data();
    std::int32_t *cellX0 = cellX0_.data(), *cellY0 = cellY0_.data(), *cellX1 = cellX1_.data(),
                 *cellY1 = cellY1_.data();
    std::uint32_t* cellOf = cellOf_.data();
    std::uint32_t* cellStart = cellStart_.data();
    const std::array<std::uint32_t, LayerMatrix::kLayers> layerSlot = layerSlot_;

    // Into window coordinates: clamping keeps neighbours neighbours and ranges overlapping, so the
    // searches below stay exact for proxies outside the window.
    std::size_t entries = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (place[i] == kSmall) {
            // One cell, found once for both passes.
            const std::int32_t x = std::clamp(cellX0[i] - windowX_, 0, w - 1);
            const std::int32_t y = std::clamp(cellY0[i] - windowY_, 0, h - 1);
            cellX0[i] = x, cellY0[i] = y;
            const std::size_t cell =
                layerSlot[proxies[i].layer] * slotCells + static_cast<std::size_t>(y) * w + x;
            cellOf[i] = static_cast<std::uint32_t>(cell);
            ++cellStart[cell];
            ++entries;
            continue;
        }
        if (place[i] != kLarge) continue;
        cellX0[i] = std::clamp(cellX0[i] - windowX_, 0, w - 1),
        cellX1[i] = std::clamp(cellX1[i] - windowX_, 0, w - 1);
        cellY0[i] = std::clamp(cellY0[i] - windowY_, 0, h - 1),
        cellY1[i] = std::clamp(cellY1[i] - windowY_, 0, h - 1);
        const std::size_t base = layerSlot[proxies[i].layer] * slotCells;
        for (std::int32_t y = cellY0[i]; y <= cellY1[i]; ++y) {
            const std::size_t row = base + static_cast<std::size_t>(y) * w;
            for (std::int32_t x = cellX0[i]; x <= cellX1[i]; ++x) ++cellStart[row + x];
        }
        entries += static_cast<std::size_t>(cellX1[i] - cellX0[i] + 1) *
                   static_cast<std::size_t>(cellY1[i] - cellY0[i] + 1);
    }
    // Counting sort: counts become cell ends, then each cell fills backwards so that cellStart_ ends
    // up holding the cell starts.
    std::uint32_t sum = 0;
    for (std::size_t c = 0; c + 1 < cellStart_.size(); ++c) {
        sum += cellStart[c];
        cellStart[c] = sum;
    }
    cellStart_.back() = sum;
    entryProxy_.resize(entries);
    entryCell_.resize(entries);
    entryFlags_.resize(entries);
    entryX_.resize(entries);
    entryY_.resize(entries);
    entryHalfX_.resize(entries);
    entryHalfY_.resize(entries);
    std::uint32_t* entryProxy = entryProxy_.data();
    std::uint32_t* entryCell = entryCell_.data();
    std::uint8_t* entryFlags = entryFlags_.data();
    float *entryX = entryX_.data(), *entryY = entryY_.data();
    float *entryHalfX = entryHalfX_.data(), *entryHalfY = entryHalfY_.data();
    // Each entry carries a copy of what the pair loop reads, so that loop runs over contiguous memory.
    for (std::size_t i = n; i-- > 0;) {
        if (place[i] != kSmall && place[i] != kLarge) continue;
        const Shape& shape = shapes[i];
        const std::uint8_t kind = static_cast<std::uint8_t>((place[i] == kLarge ? kLargeEntry : 0) |
                                                            (shape.box ? 0 : kCircleEntry));
        // A circle's box is its centre and radius exactly; that box test is implied by the exact test,
        // which can then run on the same numbers. A box keeps its padded bounding box.
        const float cx = shape.cx, cy = shape.cy;
        const float hx = shape.box ? std::max(cx - minX[i], maxX[i] - cx) : shape.radius;
        const float hy = shape.box ? std::max(cy - minY[i], maxY[i] - cy) : shape.radius;
        if (place[i] == kSmall) {
            // A small proxy counts as starting its column and row in its only cell.
            const std::uint32_t cell = cellOf[i];
            const std::uint32_t at = --cellStart[cell];
            const std::int32_t x = cellX0[i], y = cellY0[i];
            const unsigned edges = (x == 0 ? kLeftEdge : 0u) | (x == w - 1 ? kRightEdge : 0u) |
                                   (y == h - 1 ? kTopEdge : 0u) | (y == 0 ? kBottomEdge : 0u);
            entryProxy[at] = static_cast<std::uint32_t>(i);
            entryCell[at] = cell;
            entryFlags[at] = static_cast<std::uint8_t>(kind | kFirstBoth | edges);
            entryX[at] = cx, entryY[at] = cy, entryHalfX[at] = hx, entryHalfY[at] = hy;
            continue;
        }
        const std::size_t base = layerSlot[proxies[i].layer] * slotCells;
        for (std::int32_t y = cellY0[i]; y <= cellY1[i]; ++y) {
            const std::size_t row = base + static_cast<std::size_t>(y) * w;
            const std::uint8_t first = y == cellY0[i] ? kFirstRow : 0;
            for (std::int32_t x = cellX0[i]; x <= cellX1[i]; ++x) {
                const std::uint32_t at = --cellStart[row + x];
                entryProxy[at] = static_cast<std::uint32_t>(i);
                entryCell[at] = static_cast<std::uint32_t>(row + x);
                entryFlags[at] =
                    static_cast<std::uint8_t>(kind | first | (x == cellX0[i] ? kFirstColumn : 0));
                entryX[at] = cx, entryY[at] = cy, entryHalfX[at] = hx, entryHalfY[at] = hy;
            }
        }
    }
}

namespace {

// The searches read through plain pointers: writing a found pair into the output vector could, as far
// as the compiler knows, change any member vector, and it would reload every array pointer per pair.
template <class S>
struct Search {
    const S* shapes;
    const std::uint32_t* keys;
    std::vector<Overlap>* out;
    const std::uint32_t* proxy;
    const std::uint8_t* flags;
    const float *cx, *cy, *halfX, *halfY;

    void Report(std::uint32_t i, std::uint32_t j) const {
        const std::uint32_t a = std::min(i, j), b = std::max(i, j);
        const std::uint32_t ka = keys[a], kb = keys[b];
        out->push_back({std::uint64_t{std::min(ka, kb)} << 32 | std::max(ka, kb), a, b});
    }

    void Test(std::uint32_t i, std::uint32_t j) const {
        // Always test in index order so the grid and a caller of ProxiesOverlap round identically.
        if (ShapesOverlap(shapes[std::min(i, j)], shapes[std::max(i, j)])) Report(i, j);
    }

    /// Entry p against entries [from, to) when both sides are small circles (a layer of bullets): the
    /// exact circle test alone, which implies the box test of Range and so finds the same pairs.
    void Circles(std::uint32_t p, std::uint32_t from, std::uint32_t to) const {
        const float x = cx[p], y = cy[p], r = halfX[p];
        for (std::uint32_t q = from; q < to; ++q) {
            const float dx = cx[q] - x, dy = cy[q] - y, rs = halfX[q] + r;
            if (dx * dx + dy * dy < rs * rs) Report(proxy[p], proxy[q]);
        }
    }

    /// Circles(p, from, to) when every circle on both sides has the same radius, whose sum `reach` is.
    void EqualCircles(std::uint32_t p, std::uint32_t from, std::uint32_t to, float reach) const {
        const float x = cx[p], y = cy[p], reach2 = reach * reach;
        const std::uint32_t self = proxy[p];
        for (std::uint32_t q = from; q < to; ++q) {
            const float dx = cx[q] - x, dy = cy[q] - y;
            if (dx * dx + dy * dy < reach2) Report(self, proxy[q]);
        }
    }

    /// Circles when `reach` (the sum of the two sides' common radii) is not negative, else Circles.
    void PlainCircles(std::uint32_t p, std::uint32_t from, std::uint32_t to, float reach) const {
        if (reach >= 0.0f) {
            EqualCircles(p, from, to, reach);
        } else {
            Circles(p, from, to);
        }
    }

    /// EqualCircles over two ranges in one loop, when `reach` is not negative, else Circles over
    /// each: with a few entries in each, the end of a loop is a branch mispredicted about as often
    /// as it is taken.
    void PlainCircles(std::uint32_t p, std::uint32_t from, std::uint32_t to, std::uint32_t thenFrom,
                      std::uint32_t thenTo, float reach) const {
        if (reach < 0.0f) {
            Circles(p, from, to);
            Circles(p, thenFrom, thenTo);
            return;
        }
        const float x = cx[p], y = cy[p], reach2 = reach * reach;
        const std::uint32_t self = proxy[p];
        const std::uint32_t first = to - from, all = first + (thenTo - thenFrom);
        const std::uint32_t skip = thenFrom - to;  // from the end of the first range to the second
        for (std::uint32_t k = 0; k < all; ++k) {
            const std::uint32_t q = from + k + (k < first ? 0 : skip);
            const float dx = cx[q] - x, dy = cy[q] - y;
            if (dx * dx + dy * dy < reach2) Report(self, proxy[q]);
        }
    }

    /// Tests entry p against entries [from, to) of the same or another cell. In the same cell, any
    /// pair with a small proxy counts (a small entry carries both first flags) and two large proxies
    /// count only in the first cell they share. In a neighbouring cell only small meets small.
    template <bool kSameCell>
    void Range(std::uint32_t p, std::uint32_t from, std::uint32_t to) const {
        const float x = cx[p], y = cy[p], hx = halfX[p], hy = halfY[p];
        const std::uint8_t f = flags[p];
        for (std::uint32_t q = from; q < to; ++q) {
            // Whether two boxes overlap is a coin toss the branch predictor loses, so all the tests
            // are one branch rather than three.
            const bool pass =
                kSameCell ? ((f | flags[q]) & kFirstBoth) == kFirstBoth : (flags[q] & kLargeEntry) == 0;
            const float dx = cx[q] - x, dy = cy[q] - y;
            const bool candidate = (unsigned(std::fabs(dx) <= halfX[q] + hx) &
                                    unsigned(std::fabs(dy) <= halfY[q] + hy) & unsigned(pass)) != 0;
            if (!candidate) continue;
            if ((f & flags[q] & kCircleEntry) != 0) {
                // The circle test of ShapesOverlap, on the same floats: (-dx)² is dx² to the bit.
                const float rs = halfX[q] + hx;
                if (dx * dx + dy * dy < rs * rs) Report(proxy[p], proxy[q]);
            } else {
                Test(proxy[p], proxy[q]);
            }
        }
    }
};

}  // namespace

void ContactGrid::SearchLayers(const LayerMatrix& layers, std::vector<Overlap>& out) const {
    const Search<Shape> search{shapes_.data(),     keys_.data(),       &out,
                               entryProxy_.data(), entryFlags_.data(), entryX_.data(),
                               entryY_.data(),     entryHalfX_.data(), entryHalfY_.data()};
    const std::uint32_t* start = cellStart_.data();
    const std::uint8_t* flags = entryFlags_.data();
    const std::int32_t w = windowWidth_, h = windowHeight_;
    const std::uint32_t slotCells = static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h);
    // Entry by entry rather than cell by cell: a crowd leaves most cells empty, and a loop over them
    // loses a branch for each one that is not. A small entry's edge flags give its neighbours.
    const std::uint32_t* cellOf = entryCell_.data();
    const std::uint32_t stride = static_cast<std::uint32_t>(w);

    // One layer against itself, in memory order: pairs within a cell, then a small proxy against the
    // small ones in half of its neighbours (the other half look at it).
    auto within = [&](std::uint32_t layer) {
        const std::uint32_t base = layerSlot_[layer] * slotCells;
        if (layerPlain_[layer]) {
            // The sum of the radii when all are one size (a volley of one kind of bullet), else negative.
            const float radius = layerRadius_[layer];
            const float reach = radius >= 0.0f ? radius + radius : -1.0f;
            for (std::uint32_t p = start[base], last = start[base + slotCells]; p < last; ++p) {
                const std::uint32_t c = cellOf[p];
                const std::uint32_t f = flags[p];
                const std::uint32_t notLeft = (f & kLeftEdge) == 0, notRight = (f & kRightEdge) == 0;
                // The rest of this cell and the one to the right, then the three above.
                const bool top = (f & kTopEdge) != 0;
                const std::uint32_t upFrom = top ? 0 : c + stride - notLeft;
                const std::uint32_t upTo = top ? 0 : c + stride + 1 + notRight;
                search.PlainCircles(p, p + 1, start[c + 1 + notRight], start[upFrom], start[upTo], reach);
            }
            return;
        }
        for (std::uint32_t p = start[base], last = start[base + slotCells]; p < last; ++p) {
            const std::uint32_t c = cellOf[p], end = start[c + 1];
            const std::uint32_t f = flags[p];
            search.Range<true>(p, p + 1, end);
            if (f & kLargeEntry) continue;
            const std::uint32_t notLeft = (f & kLeftEdge) == 0, notRight = (f & kRightEdge) == 0;
            if (notRight) search.Range<false>(p, end, start[c + 2]);
            if ((f & kTopEdge) == 0)
                search.Range<false>(p, start[c + stride - notLeft], start[c + stride + 1 + notRight]);
        }
    };

    // Layer `from` against layer `to`: each entry against the same cell of the other layer, and a
    // small proxy also against the small ones in the eight cells around. Entry by entry, as above.
    auto across = [&](std::uint32_t from, std::uint32_t to) {
        const std::uint32_t base = layerSlot_[from] * slotCells, other = layerSlot_[to] * slotCells;
        const bool plain = layerPlain_[from] && layerPlain_[to];
        const float radiusFrom = layerRadius_[from], radiusTo = layerRadius_[to];
        const float reach = radiusFrom >= 0.0f && radiusTo >= 0.0f ? radiusTo + radiusFrom : -1.0f;
        for (std::uint32_t p = start[base], last = start[base + slotCells]; p < last; ++p) {
            const std::uint32_t o = cellOf[p] - base + other;
            const std::uint32_t f = flags[p];
            const std::uint32_t left = (f & kLeftEdge) == 0, right = (f & kRightEdge) == 0;
            const bool down = (f & kBottomEdge) == 0, up = (f & kTopEdge) == 0;
            if (plain) {
                // Small circles on both sides: the 3x3 cells around, row by row, circle tests only.
                const std::uint32_t belowFrom = down ? o - stride - left : 0,
                                    belowTo = down ? o - stride + 1 + right : 0;
                const std::uint32_t aboveFrom = up ? o + stride - left : 0,
                                    aboveTo = up ? o + stride + 1 + right : 0;
                search.PlainCircles(p, start[o - left], start[o + 1 + right], start[belowFrom],
                                    start[belowTo], reach);
                search.PlainCircles(p, start[aboveFrom], start[aboveTo], reach);
                continue;
            }
            search.Range<true>(p, start[o], start[o + 1]);
            if (f & kLargeEntry) continue;
            search.Range<false>(p, start[o - left], start[o]);
            search.Range<false>(p, start[o + 1], start[o + 1 + right]);
            if (down) search.Range<false>(p, start[o - stride - left], start[o - stride + 1 + right]);
            if (up) search.Range<false>(p, start[o + stride - left], start[o + stride + 1 + right]);
        }
    };

    // Only layer pairs that can touch are searched at all: bullets never look at bullets.
    for (std::uint32_t a = 0; a < LayerMatrix::kLayers; ++a) {
        if (layerCount_[a] == 0) continue;
        for (std::uint32_t b = a; b < LayerMatrix::kLayers; ++b) {
            if (layerCount_[b] == 0 || !layers.Collides(static_cast<int>(a), static_cast<int>(b))) continue;
            if (a == b) {
                within(a);
            } else if (layerCost_[a] <= layerCost_[b]) {
                across(a, b);  // search from the side that looks at fewer cells
            } else {
                across(b, a);
            }
        }
    }
}

void ContactGrid::SearchOversized(std::vector<Overlap>& out) const {
    const Search<Shape> search{shapes_.data(), keys_.data(), &out,    nullptr, nullptr,
                               nullptr,        nullptr,      nullptr, nullptr};
    const std::uint32_t n = static_cast<std::uint32_t>(proxies_.size());
    const std::uint8_t* place = place_.data();
    const float *minX = minX_.data(), *minY = minY_.data(), *maxX = maxX_.data(), *maxY = maxY_.data();
    for (const std::uint32_t o : oversized_) {
        const std::uint32_t layer =
            proxies_[o].layer;  // in range: an oversized proxy collides with something
        const float x0 = minX[o], y0 = minY[o], x1 = maxX[o], y1 = maxY[o];
        for (std::uint32_t j = 0; j < n; ++j) {
            // Two oversized proxies are tested once, from the lower index.
            const bool candidate = (minX[j] <= x1) & (maxX[j] >= x0) & (minY[j] <= y1) & (maxY[j] >= y0) &
                                   ((layerMask_[j] >> layer & 1u) != 0) & (place[j] != kSkipped) &
                                   ((place[j] != kOversized) | (j > o));
            if (candidate) search.Test(o, j);
        }
    }
}

std::size_t ContactGrid::ReservedBytes() const {
    auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return bytes(proxies_) + bytes(keys_) + bytes(shapes_) + bytes(minX_) + bytes(minY_) + bytes(maxX_) +
           bytes(maxY_) + bytes(layerMask_) + bytes(cellX0_) + bytes(cellY0_) + bytes(cellX1_) +
           bytes(cellY1_) + bytes(cellOf_) + bytes(place_) + bytes(cellStart_) + bytes(entryProxy_) +
           bytes(entryCell_) + bytes(entryFlags_) + bytes(medianScratch_) + bytes(entryX_) + bytes(entryY_) +
           bytes(entryHalfX_) + bytes(entryHalfY_) + bytes(oversized_) + bytes(sizeHistogram_) +
           bytes(binLargest_);
}

}  // namespace engine
