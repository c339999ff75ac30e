#pragma once
// Switches the pre-level panel between its two views: the level's start view and the booster shop.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// The two views of the pre-level panel.
class BeforePlayControl : public engine::Behaviour<BeforePlayControl> {
public:
    engine::ObjectRef BeforePlayObj;
    engine::ObjectRef ShopObj;

    /// Shows the shop view.
    void BP_ShowShop();
    /// Shows the start view.
    void BP_ShowBeforePanel();

    void OnEnable() override;
};
