/*
 * Shows and hides a panel through its object's active state; closing goes through an animator
 * trigger when an enabled animator exists, and otherwise hides the object at once.
 */
#include "engine/ui/PopupPanel.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace engine {

void PopupPanel::Open() {
    Object().SetActive(true);
}

void PopupPanel::Close() {
    if (!IsActiveAndEnabled()) return;
    Animator* animator = Object().GetComponent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled()) {
        Hide();
        return;
    }
    closing_ = true;
    animator->SetTrigger(kCloseTrigger);
}

void PopupPanel::Hide() {
    closing_ = false;
    Object().SetActive(false);
}

}  // namespace engine
