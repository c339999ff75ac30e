#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// The home screen's menu buttons.
class Main : public engine::Behaviour<Main> {
public:
    /// The two objects of the settings popup.
    engine::ObjectRef panel_Setting1;
    engine::ObjectRef panel_Setting2;

    /// To the level map (asked for as "Map_level"), choosing a level.
    void OnClick_Start();
    void OnClick_StartEndless();
    void OnClick_Setting();
    void OnClick_CloseSetting();
    void OnClick_LeaderBoard();
    void OnClick_FreeCoins();
    void OnClick_Exit();
};
