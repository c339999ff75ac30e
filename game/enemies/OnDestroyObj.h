#pragma once

#include "engine/scene/Component.h"

/// A trigger zone that takes whatever enters it out of play.
class OnDestroyObj : public engine::Behaviour<OnDestroyObj> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
