#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// A keep-one object that lives for the whole run: the first copy survives scene loads, a copy in a
/// later scene destroys its own object.
class GameMaster : public engine::Behaviour<GameMaster> {
public:
    static inline engine::Singleton<GameMaster> instance{};
    void Awake() override;
};
