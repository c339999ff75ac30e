#pragma once

#include "engine/core/ClassField.h"

/// The home screen's start-up component. For now it only holds the vibration switch that the battle
/// reads when the ship is destroyed; the home screen itself comes later.
class UnhideChickenMain {
public:
    /// 1: vibrate the device when the ship is destroyed.
    static inline engine::ClassField<int> CheckVibrate{0};
};
