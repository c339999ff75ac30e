#pragma once
// Putting the tunables on the battle's templates once a battle scene is built: each table names a
// template, each number a field of one of its components. A template that is not there, a field the
// template has no component for, or a value outside the field's range is reported with its line.

#include "game/content/ContentError.h"
#include "game/content/Tunables.h"

namespace engine {
class World;
}

/// Sets the numbers of `tunables` on the templates of `world` (the scene just built). Values that
/// cannot be set are reported in `errors` and leave the template as it was built.
void ApplyTunables(engine::World& world, const Tunables& tunables, ContentErrors& errors);
