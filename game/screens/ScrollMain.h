#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/ScrollView.h"

/// Scrolls the level map once, as it opens, so that the player's progress is in sight.
class ScrollMain : public engine::Behaviour<ScrollMain> {
public:
    engine::Ref<engine::ScrollView> scroll;
    /// The one-time scroll is still to be done.
    bool LerpV = true;

    void Start() override;
    void Update() override;
};
