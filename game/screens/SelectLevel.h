#pragma once
// The level map: opens the level buttons up to the first level not yet won, marks the selected one,
// and on a press stores the level chosen under "Level" and opens the pre-level shop over the map.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"

class SelectLevel : public engine::Behaviour<SelectLevel> {
public:
    /// Index 0 = level 1. Each button's first child is the decoration of an open level that is not
    /// the selected one.
    std::vector<engine::Ref<engine::Button>> btn_Level;
    /// Path piece i joins buttons i and i + 1; shown once button i + 1 is open.
    std::vector<engine::ObjectRef> ConnectLV;
    engine::ObjectRef panelStart;
    /// The selection marker; its first label shows the selected level's number.
    engine::ObjectRef ImageCheck;
    /// Moved onto the selected level's button.
    engine::ObjectRef SaveZone;
    /// The map's back-key handler, quiet while the shop is up.
    engine::ObjectRef EscapeGO;
    int lastIndex = 0;
    /// A level button's child of this name, if any, is the lock shown until the level opens.
    static constexpr std::string_view kLockName = "Lock";
    /// A level button's animator state, if it has one, played when a locked level is pressed.
    static constexpr std::string_view kRefusedState = "Refused";

    /// The newest open level's index from "TotalLevelDone" (0 to 22; a value past the last level, or
    /// below 0, is kept within the map).
    static int NewestIndex(int totalLevelDone);

    void OnEnable() override;
    void OnclickButtonLevel(int index);
    /// A press on a level not yet open: the refusal sound, and the button shakes its lock.
    void OnLockedLevel(int index);
    void OnClickExit();

private:
    void Mark(int index);
    void ShowDecoration(int index, bool shown);
};
