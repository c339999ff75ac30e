/*
 * Matches a look name to the painter that draws it and passes the drawing on. Paint, Knows and the
 * accessors in the header all go through Resolve, which asks the painters in turn the first time a
 * name is met and keeps the answer in resolved_, a miss included. Even a plain question about a
 * name can therefore add to the cache and to the list of unknown names.
 */
#include "platform/art/LookBook.h"

#include "platform/art/BackgroundPainter.h"
#include "platform/art/BossPainter.h"
#include "platform/art/BulletPainter.h"
#include "platform/art/EffectPainter.h"
#include "platform/art/EnemyPainter.h"
#include "platform/art/PickupPainter.h"
#include "platform/art/RewardPainter.h"
#include "platform/art/ShipPainter.h"
#include "platform/art/UiPainter.h"
#include "platform/art/WheelPainter.h"

namespace art {

// The order settles ties: Resolve stops at the first painter whose Draws accepts the name.
LookBook::LookBook() {
    painters_.push_back(std::make_unique<ShipPainter>());
    painters_.push_back(std::make_unique<EnemyPainter>());
    painters_.push_back(std::make_unique<BossPainter>());
    painters_.push_back(std::make_unique<BulletPainter>());
    painters_.push_back(std::make_unique<PickupPainter>());
    painters_.push_back(std::make_unique<RewardPainter>());
    painters_.push_back(std::make_unique<EffectPainter>());
    painters_.push_back(std::make_unique<UiPainter>());
    painters_.push_back(std::make_unique<WheelPainter>());
    painters_.push_back(std::make_unique<BackgroundPainter>());
}

const LookBook::Resolved& LookBook::Resolve(std::string_view name) {
    auto it = resolved_.find(name);
    if (it != resolved_.end()) return it->second;
    Resolved found;
    for (auto& p : painters_)
        if (p->Draws(name)) {
            found.painter = p.get();
            found.sprites = p->Sprites(name);
            break;
        }
    // Reached once per name, as the miss is cached below. The callback runs before that, so it
    // must not look the same name up itself.
    if (!found.painter) {
        unknown_.emplace_back(name);
        if (report_) report_(name);
    }
    // Growing the map does not move its elements and nothing erases them, so the returned
    // reference stays good across later lookups.
    return resolved_.emplace(std::string(name), found).first->second;
}

// Splits at the first dot, so "a.b.c" has the variant "b.c", whereas Variant() in Noise.h would
// give "c".
std::string LookBook::Describe(std::string_view name) {
    const auto dot = name.find('.');
    const std::string family = "family \"" + std::string(name.substr(0, dot)) + "\"";
    if (dot == std::string_view::npos) return family + ", no variant";
    return family + ", variant \"" + std::string(name.substr(dot + 1)) + "\"";
}

bool LookBook::Knows(std::string_view name) {
    return Resolve(name).painter != nullptr;
}

bool LookBook::Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) {
    if (LookPainter* painter = Resolve(name).painter) {
        painter->Paint(pen, name, frame);
        pen.SetBlend(Blend::Alpha);
        return true;
    }
    // The tint colours it; a white core keeps it visible when the tint is dark.
    pen.SetBlend(Blend::Add);
    pen.Glow({0, 0}, 0.5f, {1, 1, 1, 0.8f}, {1, 1, 1, 0});
    pen.Glow({0, 0}, 0.22f, {1, 1, 1, 1}, {1, 1, 1, 0.3f});
    pen.SetBlend(Blend::Alpha);
    return false;
}

}  // namespace art
