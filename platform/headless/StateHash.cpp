/*
 * Walks the active objects depth first, parents before children, and folds their fields into one
 * running 64-bit value, then adds the clocks, random state and preferences. Each byte is mixed
 * into the result of those before it, so the order of the calls is part of the fingerprint.
 */
#include "platform/headless/StateHash.h"

#include <bit>
#include <string_view>

#include "engine/scene/World.h"

namespace headless {
namespace {
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void Text(std::string_view s) {
        Bytes(s.data(), s.size());
        // The length closes the string: without it, name "ab" with tag "c" would feed the same
        // bytes as "a" with "bc".
        Word(s.size());
    }
    void Word(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Float(float f) { Word(std::bit_cast<std::uint32_t>(f)); }
};

void HashObject(Fnv& f, const engine::GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    f.Text(o.Name());
    f.Text(o.Tag());
    engine::Vector3 p = o.LocalPosition(), s = o.LocalScale();
    f.Float(p.x);
    f.Float(p.y);
    f.Float(p.z);
    f.Float(o.LocalRotation());
    f.Float(s.x);
    f.Float(s.y);
    // Only the number of components counts here, not what they hold.
    f.Word(o.Components().size());
    for (const engine::GameObject* child : o.Children()) HashObject(f, *child);
}
}  // namespace

std::uint64_t StateHash(engine::World& world) {
    Fnv f;
    for (const engine::GameObject* root : world.Roots()) HashObject(f, *root);
    f.Word(std::bit_cast<std::uint64_t>(world.Time().GameTime()));
    f.Word(std::uint64_t(world.Time().FrameCount()));
    f.Word(world.Random().State());
    f.Word(world.Prefs().Hash());
    return f.h;
}

}  // namespace headless
