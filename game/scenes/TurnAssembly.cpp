#include "game/scenes/TurnAssembly.h"

#include "game/scenes/BattleScene.h"

void BuildTurns(engine::World&, BattleScene&, const BattleSetup&) {}
