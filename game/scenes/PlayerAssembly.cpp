#include "game/scenes/PlayerAssembly.h"

#include "game/scenes/BattleScene.h"

void BuildPlayer(engine::World&, BattleScene&) {}
