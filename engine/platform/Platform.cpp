#include "engine/platform/Platform.h"

namespace engine {
namespace {
// Stands in until a platform is plugged in: a run without one has no device to speak of.
class NoDevice final : public Device, public AssetMemory, public Clipboard {
public:
    void Vibrate() override {}
    void SetSleepTimeout(int) override {}
    void Quit() override {}
    std::filesystem::path PersistentDataPath() const override { return {}; }
    void UnloadUnusedAssets() override {}
    void CollectGarbage() override {}
    void SetClipboardText(std::string_view) override {}
};
}  // namespace

Platform::Defaults Platform::NoPlatform() {
    static NoDevice none;  // stateless, so one serves every world and thread
    return {&none, &none, &none};
}

Platform::Platform()
    : none_(NoPlatform()), device_(none_.device), assets_(none_.assets), clipboard_(none_.clipboard) {}

}  // namespace engine
