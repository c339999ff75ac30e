// The straight flight of the bullets: partway along the line, exactly at the target from the moment
// the line is flown, and a flight of no length over at once.

#include "engine/core/LinearFlight.h"

#include <gtest/gtest.h>

namespace {

using engine::FlyStraight;
using engine::Vector3;

TEST(LinearFlight, AlongTheLineThenExactlyOnTheTarget) {
    // A length that 0.1 s steps do not divide evenly: float sums land short of or past the target.
    const Vector3 from{0.1f, -2.3f, 0}, to{1.7f, 3.9f, 0};
    const float distance = engine::FlightLength(from, to), speed = 7.3f;
    const float arrival = distance / speed;

    const engine::FlightPoint half = FlyStraight(from, to, distance, speed, arrival / 2);
    EXPECT_FALSE(half.arrived);
    EXPECT_NEAR(half.position.x, 0.9f, 1e-5f);
    EXPECT_NEAR(half.position.y, 0.8f, 1e-5f);
    EXPECT_EQ(FlyStraight(from, to, distance, speed, 0).position, from);

    for (float elapsed : {arrival, arrival * 1.0001f, arrival + 0.1f, arrival * 50}) {
        const engine::FlightPoint p = FlyStraight(from, to, distance, speed, elapsed);
        EXPECT_TRUE(p.arrived) << elapsed;
        EXPECT_EQ(p.position, to) << elapsed;  // bit for bit, never past it
    }
}

TEST(LinearFlight, AFlightOfNoLengthHasArrivedAtOnce) {
    const Vector3 at{1, 2, 0};
    for (float speed : {0.0f, 5.0f}) {
        const engine::FlightPoint p = FlyStraight(at, at, engine::FlightLength(at, at), speed, 0);
        EXPECT_TRUE(p.arrived);
        EXPECT_EQ(p.position, at);
    }
    // A bullet with no speed on a real line stays where it started.
    const engine::FlightPoint still = FlyStraight({0, 0, 0}, {0, 3, 0}, 3, 0, 10);
    EXPECT_FALSE(still.arrived);
    EXPECT_EQ(still.position, (Vector3{0, 0, 0}));
}

}  // namespace
