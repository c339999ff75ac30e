#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"

/// The quit confirmation over the home screen.
class Exit : public engine::Behaviour<Exit> {
public:
    engine::ObjectRef panel_Exit;
    /// The menu view hidden behind the confirmation.
    engine::ObjectRef GameObjectMain;

    void OnClick_Yes();
    void OnClick_No();
};
