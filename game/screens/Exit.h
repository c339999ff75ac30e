#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"

/// The quit confirmation over the home screen.
class Exit : public engine::Behaviour<Exit> {
public:
    engine::Ref<engine::Button> btn_Yes;
    engine::Ref<engine::Button> btn_No;
    engine::ObjectRef panel_Exit;
    /// The menu view hidden behind the confirmation.
    engine::ObjectRef GameObjectMain;

    void Start() override;
    void OnClick_Yes();
    void OnClick_No();
};
