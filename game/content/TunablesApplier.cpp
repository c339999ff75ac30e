/*
 * Writes the numbers of a Tunables into the components of a world's template objects. kFields ties
 * each field name in the file to a component member through a pair of function pointers;
 * ApplyTunables finds the template by name, picks the row whose name and component both match,
 * checks the value and stores it. A bad entry is reported and skipped while the others still take
 * effect, so after errors the world may be partly tuned.
 */
#include "game/content/TunablesApplier.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/content/TomlReader.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/MoveEnemy.h"
#include "game/pickups/MoveItem.h"
#include "game/player/BulletBehavior.h"

namespace {
// One settable field: its name, what it accepts, and the component that has it.
struct Field {
    // Call set only on an object for which has returned true.
    std::string_view name;
    NumberRule rule;
    bool integer;
    bool (*has)(const engine::GameObject&);
    void (*set)(engine::GameObject&, double);
};

// The member is a template argument, so each instance yields two plain functions, and rows for
// different components fit in one array. Set uses the component without a null check.
template <class C, class V, V C::*member>
struct On {
    static bool Has(const engine::GameObject& o) { return o.GetComponent<C>() != nullptr; }
    static void Set(engine::GameObject& o, double v) { o.GetComponent<C>()->*member = static_cast<V>(v); }
};

template <class C, class V, V C::*member>
constexpr Field Tunable(std::string_view name, NumberRule rule) {
    // The integer flag follows from the member's type. V must match that type exactly, so changing
    // a member from int to float stops its row from compiling until the row is changed too.
    return {name, rule, std::is_integral_v<V>, &On<C, V, member>::Has, &On<C, V, member>::Set};
}

// Every field a designer may tune. Several components share a field name ("speed"); a template
// carries one of them.
const Field kFields[] = {
    Tunable<MoveEnemy, int, &MoveEnemy::Heath>("Heath", NumberRule::AtLeast(0)),
    Tunable<MoveEnemy, int, &MoveEnemy::scoreBonus>("scoreBonus", NumberRule::AtLeast(0)),
    Tunable<MoveEnemy, int, &MoveEnemy::ChickenValue>("ChickenValue", NumberRule::Between(0, 2)),
    Tunable<BulletBehavior, float, &BulletBehavior::speed>("speed", NumberRule::Above(0)),
    Tunable<BulletEnemy, float, &BulletEnemy::speed>("speed", NumberRule::Above(0)),
    Tunable<BulletDuoiPlayer, float, &BulletDuoiPlayer::speed>("speed", NumberRule::Above(0)),
    Tunable<MoveItem, float, &MoveItem::speed>("speed", NumberRule::Above(0)),
    Tunable<BulletBehavior, int, &BulletBehavior::damage>("damage", NumberRule::AtLeast(1)),
    Tunable<BulletDuoiPlayer, float, &BulletDuoiPlayer::timeDieBullet>("timeDieBullet", NumberRule::Above(0)),
    Tunable<engine::Rigidbody2D, float, &engine::Rigidbody2D::gravityScale>("gravityScale",
                                                                            NumberRule::AtLeast(0)),
};

engine::GameObject* FindTemplate(engine::World& world, std::string_view name) {
    // Only root objects are looked at, and the first template with the name wins.
    for (engine::GameObject* o : world.Roots())
        if (o->IsTemplate() && o->Name() == name) return o;
    return nullptr;
}
}  // namespace

void ApplyTunables(engine::World& world, const Tunables& tunables, ContentErrors& errors) {
    // Errors already in the list belong to earlier work and stay where they are; the sort at the
    // end starts here.
    const std::size_t before = errors.size();
    for (const TemplateTunables& t : tunables.templates) {
        engine::GameObject* target = FindTemplate(world, t.name);
        if (!target) {
            errors.push_back({tunables.file, t.line, "no template named " + t.name + " in a battle scene"});
            continue;
        }
        for (const TunableValue& v : t.values) {
            // A name match alone does not end the search, because "speed" has four rows and only
            // the component tells them apart. known remembers that the name exists somewhere,
            // which selects the message below.
            const Field* field = nullptr;
            bool known = false;
            for (const Field& f : kFields) {
                if (f.name != v.field) continue;
                known = true;
                if (f.has(*target)) {
                    field = &f;
                    break;
                }
            }
            if (!field) {
                std::string has;
                // The substring test lists a shared name such as "speed" once. It relies on no
                // name in kFields being part of another.
                for (const Field& f : kFields)
                    if (f.has(*target) && has.find(f.name) == std::string::npos)
                        has += (has.empty() ? "" : ", ") + std::string(f.name);
                errors.push_back({tunables.file, v.line,
                                  t.name + ": " +
                                      (known ? "no component of this template has " : "unknown field ") +
                                      v.field + (has.empty() ? "" : " (it has " + has + ")")});
                continue;
            }
            // A float field takes an integer, but not the reverse: damage written as 5.0 satisfies
            // its rule and is still refused.
            if (!field->rule.Holds(v.value) || (field->integer && !v.integer)) {
                errors.push_back({tunables.file, v.line,
                                  t.name + ": " + v.field + " must be " +
                                      (field->integer ? "an integer" : "a number") + field->rule.Text()});
                continue;
            }
            field->set(*target, v.value);
        }
    }
    // Errors were added template by template, which need not be line order. The stable sort keeps
    // those of one line in the order they were found.
    std::stable_sort(errors.begin() + std::ptrdiff_t(before), errors.end(),
                     [](const ContentError& a, const ContentError& b) { return a.line < b.line; });
}
