// The platform as the game reaches it: do-nothing device interfaces until a platform is plugged in,
// one object serving several interfaces, unplugging, and the services left alone throughout.

#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "platform/headless/RecordingPlatform.h"

namespace {

// Implements only the clipboard, as a platform with nothing else to offer would.
struct ClipboardOnly : engine::Clipboard {
    std::string text;
    void SetClipboardText(std::string_view t) override { text = t; }
};

struct Caller : engine::Behaviour<Caller> {
    void Everything() {
        Platform().Device().Vibrate();
        Platform().Device().SetSleepTimeout(engine::Device::kNeverSleep);
        Platform().Assets().UnloadUnusedAssets();
        Platform().Assets().CollectGarbage();
        Platform().Clipboard().SetClipboardText("best score 900");
    }
};

TEST(Platform, DoesNothingUntilAPlatformIsPluggedIn) {
    engine::World world;
    Caller& caller = world.CreateObject("Caller").AddComponent<Caller>();
    caller.Everything();  // must not crash or throw with no platform at all
    EXPECT_TRUE(world.Platform().Device().PersistentDataPath().empty());
    EXPECT_EQ(world.Platform().adNetwork, nullptr);
    EXPECT_EQ(world.Platform().shareBridge, nullptr);
}

TEST(Platform, OneObjectServesEveryInterfaceItImplements) {
    headless::RecordingPlatform device("/saves");
    engine::World world;
    world.Platform().Use(device);
    Caller& caller = world.CreateObject("Caller").AddComponent<Caller>();
    caller.Everything();
    EXPECT_EQ(device.vibrations, 1);
    EXPECT_EQ(device.sleepTimeout, engine::Device::kNeverSleep);
    EXPECT_EQ(device.assetUnloads, 1);
    EXPECT_EQ(device.garbageCollections, 1);
    EXPECT_EQ(device.clipboard, "best score 900");
    EXPECT_EQ(world.Platform().Device().PersistentDataPath(), "/saves");
    world.Platform().Device().Quit();
    EXPECT_TRUE(device.quitRequested);
}

TEST(Platform, PluggingInPartsAndUnpluggingLeavesTheRestAsItWas) {
    headless::RecordingPlatform device;
    ClipboardOnly clipboard;
    engine::World world;
    auto* network = reinterpret_cast<engine::AdNetwork*>(&clipboard);  // any address: it is only held
    world.Platform().adNetwork = network;
    world.Platform().Use(device);
    world.Platform().Use(clipboard);  // overrides only the clipboard
    Caller& caller = world.CreateObject("Caller").AddComponent<Caller>();
    caller.Everything();
    EXPECT_EQ(device.vibrations, 1);
    EXPECT_EQ(device.clipboard, "");
    EXPECT_EQ(clipboard.text, "best score 900");

    world.Platform().StopUsing(device);  // the clipboard is not the device's any more: it stays
    caller.Everything();
    EXPECT_EQ(device.vibrations, 1);
    EXPECT_EQ(device.assetUnloads, 1);
    EXPECT_EQ(clipboard.text, "best score 900");
    clipboard.text.clear();
    caller.Everything();
    EXPECT_EQ(clipboard.text, "best score 900");
    world.Platform().StopUsing(clipboard);
    clipboard.text.clear();
    caller.Everything();
    EXPECT_EQ(clipboard.text, "");
    EXPECT_EQ(world.Platform().adNetwork, network) << "services are plugged in on their own";
}

}  // namespace
