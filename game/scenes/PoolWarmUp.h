#pragma once
// The warm-up of a battle scene's pools: once the scene is built, every template it can spawn gets
// as many instances made ahead as play can have out at once, so that no frame of the battle makes
// one. The numbers come from what the built scene says it will spawn: the turns' release lists (the
// level file), their formations' fire, the bosses' patterns, and the ship's guns.

namespace engine {
class World;
}

/// Makes the instances ahead for the battle scene being built (after its turns are in place).
void WarmBattlePools(engine::World& world);
