/*
 * Puts the storage service's current answer into the label on the same object. Refresh is polled
 * on enabling and on every update, and touches the label only when the answer has changed.
 */
#include "game/screens/StorageNote.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/battle/Palette.h"

std::string_view StorageNote::Text(engine::SaveStorage::Kept kept) {
    using K = engine::SaveStorage::Kept;
    switch (kept) {
        case K::Asking:
            return "CHECKING WHERE PROGRESS IS KEPT";
        case K::Kept:
            return "PROGRESS IS KEPT ON THIS DEVICE";
        case K::MayBeCleared:
            return "THE BROWSER MAY CLEAR PROGRESS";
        case K::NotSaved:
            return "PROGRESS IS NOT SAVED HERE";
    }
    return {};
}

void StorageNote::Refresh() {
    const engine::SaveStorage* storage = Platform().saveStorage;
    auto* label = Object().GetComponent<engine::Label>();
    // Leaving before shown_ is set lets a later call still write the first text.
    if (!storage || !label) return;
    const engine::SaveStorage::Kept kept = storage->SavesKept();
    // kept_ starts as Asking, so without shown_ a first answer of Asking would look unchanged and
    // never be written.
    if (shown_ && kept == kept_) return;
    shown_ = true;
    kept_ = kept;
    label->SetText(Text(kept));
    // Kept is as it should be; the other answers are worth a player's notice.
    label->color = kept == engine::SaveStorage::Kept::Kept || kept == engine::SaveStorage::Kept::Asking
                       ? ui::palette::Caption
                       : ui::palette::Gold;
}
