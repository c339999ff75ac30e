#pragma once
// A line of the settings popup saying whether progress is kept on this device, where the device may
// not keep it (a browser may clear a page's storage, private browsing keeps nothing). Runs without
// such a doubt (the desktop) get no line: the popup adds it only when the platform has the service.

#include <string_view>

#include "engine/platform/SaveStorage.h"
#include "engine/scene/Component.h"

class StorageNote : public engine::Behaviour<StorageNote> {
public:
    /// The line's text for the device's answer.
    static std::string_view Text(engine::SaveStorage::Kept kept);

    void OnEnable() override { Refresh(); }
    /// The answer may come while the popup is open.
    void Update() override { Refresh(); }

private:
    void Refresh();
    bool shown_ = false;
    engine::SaveStorage::Kept kept_ = engine::SaveStorage::Kept::Asking;
};
