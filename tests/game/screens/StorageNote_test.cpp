// The settings popup's line on whether progress is kept: there, and following the device's answer,
// only where the platform may not keep the saves; the desktop's popup has no such line.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/SaveStorage.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/StorageNote.h"
#include "platform/headless/RecordingPlatform.h"

namespace {
using Kept = engine::SaveStorage::Kept;

struct Storage final : engine::SaveStorage {
    Kept kept = Kept::Asking;
    Kept SavesKept() const override { return kept; }
};

// The home screen with its settings popup open.
struct Home {
    headless::RecordingPlatform device;
    engine::World world;
    explicit Home(engine::SaveStorage* storage) {
        world.Platform().Use(device);
        world.Platform().saveStorage = storage;
        RegisterScenes(world.Scenes());
        StartScene(world, "Main");
        world.Frame(1.0 / 60);
        world.Find("btn_Setting")->GetComponent<engine::Button>()->Click();
        world.Frame(1.0 / 60);
    }
    const engine::Label* Line() {
        const engine::GameObject* o = world.Find("StorageNote");
        return o ? o->GetComponent<engine::Label>() : nullptr;
    }
};
}  // namespace

TEST(StorageNote, TheLineFollowsTheDevicesAnswerWhileThePopupIsOpen) {
    Storage storage;
    Home home(&storage);
    ASSERT_NE(home.Line(), nullptr);
    EXPECT_EQ(home.Line()->Text(), "CHECKING WHERE PROGRESS IS KEPT");
    for (const auto& [kept, text] : {std::pair{Kept::Kept, "PROGRESS IS KEPT ON THIS DEVICE"},
                                     std::pair{Kept::MayBeCleared, "THE BROWSER MAY CLEAR PROGRESS"},
                                     std::pair{Kept::NotSaved, "PROGRESS IS NOT SAVED HERE"}}) {
        storage.kept = kept;
        home.world.Frame(1.0 / 60);
        EXPECT_EQ(home.Line()->Text(), text);
    }
}

TEST(StorageNote, ADeviceThatKeepsItsSavesGetsNoLine) {
    Home home(nullptr);
    ASSERT_NE(home.world.Find("btn_CloseSetting"), nullptr) << "the popup is open";
    EXPECT_EQ(home.Line(), nullptr);
}
