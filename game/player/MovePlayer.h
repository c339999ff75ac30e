#pragma once
// A drag on its own: the object follows the finger exactly, like the ship, but moves itself rather
// than its parent.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class GameManagerBehavior;

/// Puts its object under the pointer while the pointer drags its collider.
class MovePlayer : public engine::Behaviour<MovePlayer> {
public:
    /// The battle state, found on "GameManager" when the scene starts.
    engine::Ref<GameManagerBehavior> gameManager;

    void Start() override;
    void OnMouseDrag() override;
};
