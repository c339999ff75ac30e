/*
 * Connects a run's options to its local services and reports at the end what those services did.
 * ServiceSettings must run before the services are built, since they are constructed from its
 * result. AddServiceFigures needs both the services and the world still alive, because it reads
 * the advertisement counts, the data folder and the scene's objects. RunFolder stands apart and
 * ties a temporary folder to an object's lifetime.
 */
#include "app/Services.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/scenes/ServicesPanel.h"

LocalServicesSettings ServiceSettings(const RunOptions& options, bool lockStep) {
    LocalServicesSettings s;
    // Text other than "off" or "fail" means Fill, a misspelling included; in the same way sign-in
    // succeeds unless the option is exactly "fail".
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

RunFolder::~RunFolder() {
    // An empty path means no folder was made, so there is nothing to remove. The error_code
    // overload reports a failed removal without throwing out of the destructor.
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& RunFolder::Make(std::string& why) {
    // Later calls return the same folder. After a failure path_ is still empty, so the next call
    // tries again.
    if (!path_.empty()) return path_;
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        why = "no temporary folder: " + ec.message();
        return path_;
    }
    // mkdtemp overwrites the six X's in place, hence the writable string. path_ is set only after
    // it succeeds, so the destructor cannot act on a name that was not created.
    std::string name = (temp / (prefix_ + "-XXXXXX")).string();
    if (!::mkdtemp(name.data())) {
        why = "cannot make a folder in " + temp.string() + ": " + std::strerror(errno);
        return path_;
    }
    path_ = name;
    return path_;
}

namespace {
// Walks depth first, a parent before its children. An inactive object hides its whole subtree,
// while a disabled label or button is left out but its children are still visited.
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
                       JsonObject& out, bool temporaryDataDir) {
    JsonObject ads;
    // Without a network the same four keys are written with zeros and false, so a reader of the
    // line finds the same shape either way.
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
    // A run's own temporary folder is gone once it ends: not worth naming (and equal runs print
    // equal lines).
    if (!temporaryDataDir) out.Add("dataDir", world.Platform().PersistentDataPath().string());
    if (options.dumpUi) {
        // Both strings are shared by all roots, so the comma test in DumpUi also separates one
        // root's entries from the next's. The brackets are added once, at the end.
        std::string labels, buttons;
        for (const engine::GameObject* root : world.Roots()) DumpUi(*root, labels, buttons);
        out.Add("ui", JsonObject().Raw("labels", "[" + labels + "]").Raw("buttons", "[" + buttons + "]"));
    }
}
