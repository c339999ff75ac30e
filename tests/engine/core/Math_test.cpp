/*
 * Compares the engine's own math functions with the standard library over wide sweeps of
 * arguments, then with known results at zeros, infinities and quadrant borders. The sweep allows a
 * few units in the last place, while invalid arguments must give NaN.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace engine::math;

// Near the library's answer over the ranges play uses (angles of many turns, rates, small exponents):
// the functions are ours for their rounding, not for another result.
TEST(Math, AgreeWithTheLibraryToAboutTheLastBitOverThePlayedRanges) {
    for (int i = -20000; i <= 20000; ++i) {
        const double x = i * 0.0137;  // about +-274 radians
        // The allowance is fixed up to 1 radian and then grows with the angle, to about 1.1e-13 at
        // 274.
        EXPECT_NEAR(Sin(x), std::sin(x), 4e-16 * std::max(1.0, std::fabs(x))) << x;
        EXPECT_NEAR(Cos(x), std::cos(x), 4e-16 * std::max(1.0, std::fabs(x))) << x;
        // Without the -3, y/x would be the same for every i and Atan2 would be tried along a
        // single line.
        const double y = i * 0.00731 - 3.0;
        EXPECT_NEAR(Atan2(y, x), std::atan2(y, x), 5e-16) << y << "," << x;
        const double e = i * 0.0035;  // about +-70
        EXPECT_NEAR(Exp(e), std::exp(e), 3e-16 * std::exp(e)) << e;
        // Log needs a positive argument.
        if (i > 0) {
            EXPECT_NEAR(Log(x), std::log(x), 3e-16 * std::max(1.0, std::fabs(std::log(x)))) << x;
            EXPECT_NEAR(Pow(0.135, e), std::pow(0.135, e), 1e-13 * std::pow(0.135, e)) << e;
        }
    }
}

TEST(Math, SpecialValuesAndQuadrants) {
    const double inf = std::numeric_limits<double>::infinity();
    const double pi = 3.14159265358979311600;
    struct Case {
        double got, want;
    } cases[] = {
        {Sin(0.0), 0.0},
        {Cos(0.0), 1.0},
        {Atan2(0.0, 1.0), 0.0},
        {Atan2(0.0, -1.0), pi},
        {Atan2(-0.0, -1.0), -pi},
        {Atan2(1.0, 0.0), pi / 2},
        {Atan2(-1.0, 0.0), -pi / 2},
        {Atan2(1.0, 1.0), pi / 4},
        {Atan2(-1.0, -1.0), -3 * pi / 4},
        {Atan2(inf, inf), pi / 4},
        {Atan2(1.0, -inf), pi},
        {Exp(0.0), 1.0},
        {Exp(-1000.0), 0.0},
        {Exp(1000.0), inf},
        {Log(1.0), 0.0},
        {Log(0.0), -inf},
        {Pow(2.0, 10.0), 1024.0},
        {Pow(-2.0, 3.0), -8.0},
        {Pow(0.0, 2.0), 0.0},
        {Pow(5.0, 0.0), 1.0},
    };
    for (const Case& c : cases) {
        // The difference of two equal infinities is NaN, so these are compared directly.
        if (std::isinf(c.want))
            EXPECT_EQ(c.got, c.want);
        else
            EXPECT_NEAR(c.got, c.want, 1e-12 * std::max(1.0, std::fabs(c.want)));
    }
    EXPECT_TRUE(std::isnan(Sin(inf)));
    EXPECT_TRUE(std::isnan(Log(-1.0)));
    EXPECT_TRUE(std::isnan(Pow(-2.0, 0.5)));
    // -0.0 == 0.0 holds, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(Atan2(-0.0, 1.0)));
    // A far-off angle still gives a value on the circle.
    EXPECT_NEAR(Sin(1e12) * Sin(1e12) + Cos(1e12) * Cos(1e12), 1.0, 1e-12);
}

}  // namespace
