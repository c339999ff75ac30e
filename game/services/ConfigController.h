#pragma once
// The advertisement-unit identifiers of the game, set where the scene is built. The configuration
// stays readable after the scene that held the controller is gone: the advertisement controller
// reads it again at every reload, possibly on the advertising network's thread.

#include <string>
#include <string_view>

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// The three advertisement-unit identifiers (trimmed at every use: see Trimmed).
struct Admob {
    std::string androidInterstitial;
    std::string androidBanner;
    std::string androidRewarded;
};

/// The game's configuration.
struct GameConfig {
    Admob admob;
};

/// `text` without leading and trailing white space.
std::string Trimmed(std::string_view text);

/// Holds the configuration of its scene.
class ConfigController : public engine::Behaviour<ConfigController> {
public:
    GameConfig config;

    /// The last controller created (set on creation, unconditionally).
    static inline engine::Singleton<ConfigController> instance{};

    /// The configuration of the last controller created; still readable once its scene is gone.
    /// Any thread.
    static GameConfig Config();

    void Awake() override;
};
