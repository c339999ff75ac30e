#include "app/Services.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/scenes/ServicesPanel.h"

LocalServicesSettings ServiceSettings(const RunOptions& options, bool lockStep) {
    LocalServicesSettings s;
    s.ads = options.ads == "off"    ? LocalServicesSettings::Ads::Off
            : options.ads == "fail" ? LocalServicesSettings::Ads::Fail
                                    : LocalServicesSettings::Ads::Fill;
    s.adDelay = options.adDelay;
    s.signInSucceeds = options.signin != "fail";
    s.lockStep = lockStep;
    s.dataDir = options.dataDir;
    s.panel = options.servicesPanel ? AddServicesPanel : nullptr;
    return s;
}

std::filesystem::path FreshDataDir(const RunOptions& o) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char c : s + '\n') {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    for (const std::string& part :
         {o.scene, std::to_string(o.seed), std::to_string(o.frames), o.input, o.ads,
          std::to_string(o.adDelay), o.signin, o.preferences, std::string(o.autoplay ? "autoplay" : "")})
        mix(part);
    char name[40];
    std::snprintf(name, sizeof name, "vexmoor-run-%016llx", static_cast<unsigned long long>(h));
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) / name;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

namespace {
void DumpUi(const engine::GameObject& o, std::string& labels, std::string& buttons) {
    if (!o.ActiveInHierarchy()) return;
    if (const auto* label = o.GetComponent<engine::Label>(); label && label->Enabled()) {
        if (!labels.empty()) labels += ",";
        labels += JsonObject().Add("name", o.Name()).Add("text", label->Text()).Text();
    }
    if (const auto* button = o.GetComponent<engine::Button>(); button && button->Enabled()) {
        if (!buttons.empty()) buttons += ",";
        buttons += JsonObject().Add("name", o.Name()).Add("interactable", button->interactable).Text();
    }
    for (const engine::GameObject* child : o.Children()) DumpUi(*child, labels, buttons);
}
}  // namespace

void AddServiceFigures(engine::World& world, LocalServices& services, const RunOptions& options,
                       JsonObject& out) {
    JsonObject ads;
    if (LocalAdNetwork* network = services.Ads()) {
        const LocalAdNetwork::Counts c = network->GetCounts();
        ads.Add("interstitials", c.interstitialsShown)
            .Add("rewardedVideos", c.rewardedShown)
            .Add("rewardsPaid", c.rewardsPaid)
            .Add("banner", c.bannerShown);
    } else {
        ads.Add("interstitials", 0).Add("rewardedVideos", 0).Add("rewardsPaid", 0).Add("banner", false);
    }
    out.Add("ads", ads);
    out.Add("dataDir", world.Platform().PersistentDataPath().string());
    if (options.dumpUi) {
        std::string labels, buttons;
        for (const engine::GameObject* root : world.Roots()) DumpUi(*root, labels, buttons);
        out.Add("ui", JsonObject().Raw("labels", "[" + labels + "]").Raw("buttons", "[" + buttons + "]"));
    }
}
