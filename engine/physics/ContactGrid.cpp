#include "engine/physics/ContactGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Where a proxy went this step.
enum Place : std::uint8_t {
    kSkipped = 0,    // collides with no layer: never looked at
    kInGrid = 1,     // inserted into every cell its box covers
    kOversized = 2,  // tested against every proxy instead of being inserted
};

// Per cell entry: is the cell in the first column / first row of the proxy's cells? Two proxies'
// boxes first meet in the cell of the lower-left corner of their intersection, whose column is the
// larger of their first columns: in a cell both cover, that is the cell where one of them (or both)
// starts its column, and likewise for the row.
constexpr std::uint8_t kFirstColumn = 1;
constexpr std::uint8_t kFirstRow = 2;

// Cell edge = this many times the median proxy extent. Around two keeps a typical proxy in one to four
// cells while a cell rarely holds more than a handful of them.
constexpr float kCellPerExtent = 2.0f;
// Cell coordinates are clamped here so that the float-to-int conversion is defined for anything,
// including infinities and NaN (which lands on the low clamp and overlaps nothing anyway).
constexpr float kCellLimit = 1073741824.0f;  // 2^30
// Bounding boxes grow by this fraction of (|centre| + extent): a few ulps, so that rounding in the box
// never hides a pair that the exact test would report.
constexpr float kPad = 1e-6f;
// The histogram of proxy sizes has one bin per quarter octave: a float's exponent and two mantissa bits.
constexpr int kSizeBinShift = 21;
constexpr std::size_t kSizeBins = std::size_t{1} << (31 - kSizeBinShift);

std::int32_t CellOf(float v, float inv) {
    float c = std::floor(v * inv);
    c = c > -kCellLimit ? (c < kCellLimit ? c : kCellLimit) : -kCellLimit;
    return static_cast<std::int32_t>(c);
}

std::uint64_t PackCell(std::int32_t x, std::int32_t y) {
    return std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(y);
}

std::uint32_t HashCell(std::int32_t x, std::int32_t y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    return h ^ (h >> 16);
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
        c = static_cast<float>(std::cos(r));
        s = static_cast<float>(std::sin(r));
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
    keys_.clear();
    shapes_.clear();
    minX_.clear();
    minY_.clear();
    maxX_.clear();
    maxY_.clear();
}

std::uint32_t ContactGrid::Add(const ContactProxy& proxy) {
    const auto index = static_cast<std::uint32_t>(proxies_.size());
    const ShapeData s = MakeShape(proxy);
    float ex = s.radius, ey = s.radius;
    if (s.box) {
        const float ac = std::fabs(s.cos), as = std::fabs(s.sin);
        ex = s.hx * ac + s.hy * as;
        ey = s.hx * as + s.hy * ac;
    }
    const float px = (std::fabs(s.cx) + ex) * kPad, py = (std::fabs(s.cy) + ey) * kPad;
    proxies_.push_back(proxy);
    keys_.push_back(proxy.key);
    shapes_.push_back({s.cx, s.cy, s.radius, s.hx, s.hy, s.cos, s.sin, s.box});
    minX_.push_back(s.cx - ex - px);
    minY_.push_back(s.cy - ey - py);
    maxX_.push_back(s.cx + ex + px);
    maxY_.push_back(s.cy + ey + py);
    return index;
}

void ContactGrid::FindOverlaps(const LayerMatrix& layers, std::vector<Overlap>& out) {
    out.clear();
    const std::size_t n = proxies_.size();
    layerBit_.resize(n);
    layerMask_.resize(n);
    cellX0_.resize(n);
    cellY0_.resize(n);
    cellX1_.resize(n);
    cellY1_.resize(n);
    place_.resize(n);
    std::size_t live = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int layer = proxies_[i].layer;
        layerBit_[i] = layer < LayerMatrix::kLayers ? std::uint32_t{1} << layer : 0u;
        layerMask_[i] = layers.Mask(layer);
        live += layerMask_[i] != 0;
    }
    if (live < 2) return;

    ChooseCellSize();
    ComputeCellRanges();
    FillBuckets();
    SearchBuckets(out);
    SearchOversized(out);
    SortByKey(out);
}

void ContactGrid::ChooseCellSize() {
    if (fixedCellSize_ > 0.0f) {
        cellSize_ = fixedCellSize_;
        return;
    }
    // Median extent from a histogram rather than a sort: linear, and a few huge proxies cannot drag
    // the cell size up the way they would drag a mean.
    sizeHistogram_.assign(kSizeBins, 0);
    std::size_t live = 0;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        if (layerMask_[i] == 0) continue;
        const float extent = std::max(maxX_[i] - minX_[i], maxY_[i] - minY_[i]);
        ++sizeHistogram_[(std::bit_cast<std::uint32_t>(extent) & 0x7FFFFFFFu) >> kSizeBinShift];
        ++live;
    }
    const std::size_t half = live / 2;
    std::size_t seen = 0, bin = 0;
    while (bin + 1 < kSizeBins && seen + sizeHistogram_[bin] <= half) seen += sizeHistogram_[bin++];
    const float median = std::bit_cast<float>(static_cast<std::uint32_t>(bin << kSizeBinShift | 1u << (kSizeBinShift - 1)));
    cellSize_ = std::clamp(median * kCellPerExtent, 1e-4f, 1e6f);
}

void ContactGrid::ComputeCellRanges() {
    const std::size_t n = proxies_.size();
    // Inserting a proxy into more cells than this costs more than testing it against everyone.
    const std::int64_t spanLimit = std::max<std::int64_t>(64, static_cast<std::int64_t>(n / 4));
    // If even that would make the step expensive (most proxies many times the cell), coarsen the grid.
    const std::int64_t budget = 8 * static_cast<std::int64_t>(n) + 256;
    for (;;) {
        invCellSize_ = 1.0f / cellSize_;
        oversized_.clear();
        std::int64_t cost = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (layerMask_[i] == 0) {
                place_[i] = kSkipped;
                continue;
            }
            const std::int32_t x0 = CellOf(minX_[i], invCellSize_), x1 = CellOf(maxX_[i], invCellSize_);
            const std::int32_t y0 = CellOf(minY_[i], invCellSize_), y1 = CellOf(maxY_[i], invCellSize_);
            cellX0_[i] = x0, cellX1_[i] = x1, cellY0_[i] = y0, cellY1_[i] = y1;
            const std::int64_t span =
                (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1);
            if (span > spanLimit) {
                place_[i] = kOversized;
                oversized_.push_back(static_cast<std::uint32_t>(i));
                cost += spanLimit;
            } else {
                place_[i] = kInGrid;
                cost += span;
            }
        }
        if (cost <= budget || cellSize_ >= 1e30f) break;
        cellSize_ *= 2.0f;
    }
}

void ContactGrid::FillBuckets() {
    const std::size_t n = proxies_.size();
    std::size_t entries = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (place_[i] != kInGrid) continue;
        entries += static_cast<std::size_t>(cellX1_[i] - cellX0_[i] + 1) *
                   static_cast<std::size_t>(cellY1_[i] - cellY0_[i] + 1);
    }
    // Twice as many buckets as entries keeps unrelated cells sharing a bucket rare.
    const std::size_t tableSize = std::bit_ceil(std::max<std::size_t>(16, entries * 2));
    tableMask_ = static_cast<std::uint32_t>(tableSize - 1);
    bucketStart_.assign(tableSize + 1, 0);
    entryProxy_.resize(entries);
    entryCell_.resize(entries);
    entryFlags_.resize(entries);
    entryBit_.resize(entries);
    entryMask_.resize(entries);
    entryMinX_.resize(entries);
    entryMinY_.resize(entries);
    entryMaxX_.resize(entries);
    entryMaxY_.resize(entries);

    // Counting sort: count per bucket, turn counts into bucket ends, then fill each bucket backwards
    // so that bucketStart_ ends up holding the bucket starts.
    for (std::size_t i = 0; i < n; ++i) {
        if (place_[i] != kInGrid) continue;
        for (std::int32_t y = cellY0_[i]; y <= cellY1_[i]; ++y) {
            for (std::int32_t x = cellX0_[i]; x <= cellX1_[i]; ++x) ++bucketStart_[HashCell(x, y) & tableMask_];
        }
    }
    std::uint32_t sum = 0;
    for (std::size_t b = 0; b < tableSize; ++b) {
        sum += bucketStart_[b];
        bucketStart_[b] = sum;
    }
    bucketStart_[tableSize] = sum;
    // Each entry carries a copy of what the pair loop reads, so that loop runs over contiguous memory.
    for (std::size_t i = 0; i < n; ++i) {
        if (place_[i] != kInGrid) continue;
        const float x0 = minX_[i], y0 = minY_[i], x1 = maxX_[i], y1 = maxY_[i];
        const std::uint32_t bit = layerBit_[i], mask = layerMask_[i];
        for (std::int32_t y = cellY0_[i]; y <= cellY1_[i]; ++y) {
            const std::uint8_t row = y == cellY0_[i] ? kFirstRow : 0;
            for (std::int32_t x = cellX0_[i]; x <= cellX1_[i]; ++x) {
                const std::uint32_t at = --bucketStart_[HashCell(x, y) & tableMask_];
                entryProxy_[at] = static_cast<std::uint32_t>(i);
                entryCell_[at] = PackCell(x, y);
                entryFlags_[at] = static_cast<std::uint8_t>(row | (x == cellX0_[i] ? kFirstColumn : 0));
                entryBit_[at] = bit;
                entryMask_[at] = mask;
                entryMinX_[at] = x0, entryMinY_[at] = y0, entryMaxX_[at] = x1, entryMaxY_[at] = y1;
            }
        }
    }
}

namespace {

// The pair loops read through plain pointers: writing a found pair into the output vector could, as far
// as the compiler knows, change any member vector, and it would reload every array pointer per pair.
template <class S>
struct PairSink {
    const S* shapes;
    const std::uint32_t* keys;
    std::vector<Overlap>* out;

    void Test(std::uint32_t i, std::uint32_t j) const {
        const std::uint32_t a = std::min(i, j), b = std::max(i, j);
        // Always test in index order so the grid and a caller of ProxiesOverlap round identically.
        if (!ShapesOverlap(shapes[a], shapes[b])) return;
        const std::uint32_t ka = keys[a], kb = keys[b];
        out->push_back({std::uint64_t{std::min(ka, kb)} << 32 | std::max(ka, kb), a, b});
    }
};

}  // namespace

void ContactGrid::SearchBuckets(std::vector<Overlap>& out) const {
    const PairSink<Shape> sink{shapes_.data(), keys_.data(), &out};
    const std::uint32_t* start = bucketStart_.data();
    const std::uint32_t* proxy = entryProxy_.data();
    const std::uint64_t* cell = entryCell_.data();
    const std::uint8_t* flags = entryFlags_.data();
    const std::uint32_t* bit = entryBit_.data();
    const std::uint32_t* mask = entryMask_.data();
    const float* minX = entryMinX_.data();
    const float* minY = entryMinY_.data();
    const float* maxX = entryMaxX_.data();
    const float* maxY = entryMaxY_.data();
    constexpr std::uint8_t kFirstBoth = kFirstColumn | kFirstRow;
    const std::size_t tableSize = std::size_t{tableMask_} + 1;
    for (std::size_t bucket = 0; bucket < tableSize; ++bucket) {
        const std::uint32_t end = start[bucket + 1];
        for (std::uint32_t p = start[bucket]; p + 1 < end; ++p) {
            const std::uint32_t m = mask[p];
            const std::uint8_t f = flags[p];
            const float x0 = minX[p], y0 = minY[p], x1 = maxX[p], y1 = maxY[p];
            for (std::uint32_t q = p + 1; q < end; ++q) {
                // Whether two boxes overlap is a coin toss the branch predictor loses, so the box test,
                // the layers and the reporting cell are one branch rather than six.
                const bool candidate = (minX[q] <= x1) & (maxX[q] >= x0) & (minY[q] <= y1) & (maxY[q] >= y0) &
                                       ((m & bit[q]) != 0) & ((f | flags[q]) == kFirstBoth);
                if (!candidate) continue;
                if (cell[q] != cell[p]) continue;  // another cell that hashed to this bucket
                sink.Test(proxy[p], proxy[q]);
            }
        }
    }
}

void ContactGrid::SearchOversized(std::vector<Overlap>& out) const {
    const PairSink<Shape> sink{shapes_.data(), keys_.data(), &out};
    const std::uint32_t n = static_cast<std::uint32_t>(proxies_.size());
    const std::uint8_t* place = place_.data();
    const std::uint32_t* bit = layerBit_.data();
    const float* minX = minX_.data();
    const float* minY = minY_.data();
    const float* maxX = maxX_.data();
    const float* maxY = maxY_.data();
    for (const std::uint32_t o : oversized_) {
        const std::uint32_t m = layerMask_[o];
        const float x0 = minX[o], y0 = minY[o], x1 = maxX[o], y1 = maxY[o];
        for (std::uint32_t j = 0; j < n; ++j) {
            // An oversized pair is tested once, from its lower index.
            const bool candidate = (minX[j] <= x1) & (maxX[j] >= x0) & (minY[j] <= y1) & (maxY[j] >= y0) &
                                   ((m & bit[j]) != 0) & (place[j] != kSkipped) &
                                   ((place[j] != kOversized) | (j > o));
            if (candidate) sink.Test(o, j);
        }
    }
}

void ContactGrid::SortByKey(std::vector<Overlap>& out) {
    const std::size_t n = out.size();
    if (n < 64) {
        std::sort(out.begin(), out.end(), [](const Overlap& l, const Overlap& r) { return l.key < r.key; });
        return;
    }
    // Least-significant-digit radix sort on the key bytes that actually differ: proxy keys are small
    // counters, so most of the eight bytes are the same in every pair and cost nothing.
    std::uint64_t all = ~std::uint64_t{0}, any = 0;
    for (const Overlap& o : out) all &= o.key, any |= o.key;
    const std::uint64_t varying = all ^ any;
    sortScratch_.resize(n);
    Overlap* src = out.data();
    Overlap* dst = sortScratch_.data();
    std::uint32_t count[256];
    for (int shift = 0; shift < 64; shift += 8) {
        if ((varying >> shift & 0xFFu) == 0) continue;
        std::memset(count, 0, sizeof(count));
        for (std::size_t k = 0; k < n; ++k) ++count[src[k].key >> shift & 0xFFu];
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (std::size_t k = 0; k < n; ++k) dst[count[src[k].key >> shift & 0xFFu]++] = src[k];
        std::swap(src, dst);
    }
    if (src != out.data()) std::memcpy(out.data(), src, n * sizeof(Overlap));
}

std::size_t ContactGrid::ReservedBytes() const {
    auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return bytes(proxies_) + bytes(keys_) + bytes(shapes_) + bytes(minX_) + bytes(minY_) + bytes(maxX_) + bytes(maxY_) +
           bytes(layerBit_) + bytes(layerMask_) + bytes(cellX0_) + bytes(cellY0_) + bytes(cellX1_) +
           bytes(cellY1_) + bytes(place_) + bytes(bucketStart_) + bytes(entryProxy_) + bytes(entryCell_) +
           bytes(entryFlags_) + bytes(entryBit_) + bytes(entryMask_) + bytes(entryMinX_) + bytes(entryMinY_) +
           bytes(entryMaxX_) + bytes(entryMaxY_) +
           bytes(oversized_) + bytes(sizeHistogram_) + bytes(sortScratch_);
}

void BeginContacts(const std::vector<Overlap>& current, const std::vector<Overlap>& previous,
                   std::vector<Overlap>& out) {
    out.clear();
    std::size_t p = 0;
    for (const Overlap& o : current) {
        while (p < previous.size() && previous[p].key < o.key) ++p;
        if (p < previous.size() && previous[p].key == o.key) continue;
        out.push_back(o);
    }
}

}  // namespace engine
