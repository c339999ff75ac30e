// The desktop platform behind the device interfaces: vibration as a camera shake that dies down,
// quitting as a request the window loop reads, the save-data folder it was given.

#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

TEST(SdlPlatform, ServesTheWorldsDeviceInterfaces) {
    sdl::SdlPlatform desktop("/tmp/vexmoor-saves");
    engine::World world;
    world.Platform().Use(desktop);
    engine::Device& device = world.Platform().Device();
    EXPECT_EQ(device.PersistentDataPath(), "/tmp/vexmoor-saves");
    EXPECT_FALSE(desktop.QuitRequested());
    device.Quit();
    EXPECT_TRUE(desktop.QuitRequested());
    // Without a video subsystem these reach nothing, and must not fail.
    device.SetSleepTimeout(engine::Device::kNeverSleep);
    world.Platform().Clipboard().SetClipboardText("share text");
    world.Platform().StopUsing(desktop);
    world.Platform().Device().Quit();
    EXPECT_TRUE(world.Platform().Device().PersistentDataPath().empty());
}

TEST(SdlPlatform, AVibrationShakesTheCameraForAMoment) {
    sdl::SdlPlatform desktop;
    engine::Camera camera;
    desktop.UpdateShake(camera, 1.0f / 60);
    EXPECT_EQ(camera.shake, engine::Vector3{});
    desktop.Vibrate();
    EXPECT_GT(desktop.ShakeLeft(), 0.0f);
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        desktop.UpdateShake(camera, 1.0f / 60);
        moved |= camera.shake.x != 0 || camera.shake.y != 0;
    }
    EXPECT_TRUE(moved);
    for (int i = 0; i < 30; ++i) desktop.UpdateShake(camera, 1.0f / 60);
    EXPECT_EQ(camera.shake, engine::Vector3{}) << "the shake is over after a third of a second";
}

}  // namespace
