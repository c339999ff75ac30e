#pragma once
// The reward panel's pictures: "reward.gift", a wrapped present with a ribbon and a bow (also the
// claim button's icon), and "reward.sunburst", golden rays fanning out from a bright core behind a
// reward (the object's own rotation turns them).

#include "platform/art/LookPainter.h"

namespace art {

/// Draws the gift box and the sunburst.
class RewardPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;

private:
    static void Gift(ShapeBatch& pen, const LookFrame& frame);
    static void Sunburst(ShapeBatch& pen, const LookFrame& frame);
};

}  // namespace art
