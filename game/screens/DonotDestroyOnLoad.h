#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// A second keep-one object, independent of GameMaster.
class DonotDestroyOnLoad : public engine::Behaviour<DonotDestroyOnLoad> {
public:
    static inline engine::Singleton<DonotDestroyOnLoad> instance{};
    void Awake() override;
};
