#include "game/services/ConfigController.h"

#include <mutex>

namespace {
// A copy kept beside the component, because the component dies with its scene while the
// advertisement controller reloads long after (and on another thread).
struct Kept {
    std::mutex lock;
    GameConfig config;
};
Kept& KeptConfig() {
    static Kept kept;
    return kept;
}
// A new world starts without configuration, like every other class-wide field.
const bool keptReset = (engine::ClassFields::Register([] {
                            Kept& k = KeptConfig();
                            std::lock_guard hold(k.lock);
                            k.config = GameConfig{};
                        }),
                        true);
}  // namespace

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

GameConfig ConfigController::Config() {
    Kept& k = KeptConfig();
    std::lock_guard hold(k.lock);
    return k.config;
}

void ConfigController::Awake() {
    instance.TakeOver(*this, engine::Lifetime::Scene);
    Kept& k = KeptConfig();
    std::lock_guard hold(k.lock);
    k.config = config;
}
