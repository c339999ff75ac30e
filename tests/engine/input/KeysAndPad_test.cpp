// Keys and the gamepad as one frame sees them: held and edges, the steering they add up to, the
// navigation they ask for, and the back key, pause and submit they stand for.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/InputState.h"

using engine::Direction;
using engine::InputState;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using engine::Vector2;

namespace {

// One frame's fold and the settling the world does after routing.
void Frame(InputState& in) {
    in.BeginFrame();
    in.SettleSteering();
}

TEST(Keys, HeldAndEdgesIncludingBothInOneFrame) {
    InputState in;
    in.PushKey(Key::Left, true);
    Frame(in);
    EXPECT_TRUE(in.GetKey(Key::Left));
    EXPECT_TRUE(in.GetKeyDown(Key::Left));
    EXPECT_TRUE(in.KeysUsed());
    Frame(in);
    EXPECT_TRUE(in.GetKey(Key::Left)) << "held until it goes up";
    EXPECT_FALSE(in.GetKeyDown(Key::Left));
    EXPECT_FALSE(in.KeysUsed());
    in.PushKey(Key::Left, false);
    Frame(in);
    EXPECT_FALSE(in.GetKey(Key::Left));
    EXPECT_TRUE(in.GetKeyUp(Key::Left));

    // A tap between two frames: down and up both seen, not held after.
    in.PushKey(Key::Enter, true);
    in.PushKey(Key::Enter, false);
    Frame(in);
    EXPECT_TRUE(in.GetKeyDown(Key::Enter));
    EXPECT_TRUE(in.GetKeyUp(Key::Enter));
    EXPECT_FALSE(in.GetKey(Key::Enter));
    EXPECT_TRUE(in.SubmitDown());
}

// What the steering comes to for what is held: keys and the d-pad at full length (a diagonal too),
// opposite keys cancel but still hold, the stick in proportion past its dead zone.
TEST(Keys, SteeringOfKeysPadAndStick) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<PadButton> buttons;
        Vector2 stick;  // as the pad reports it: y down
        bool steering;
        Vector2 steer;  // y up
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"nothing", {}, {}, {}, false, {}},
        {"right arrow", {Key::Right}, {}, {}, true, {1, 0}},
        {"W is up", {Key::W}, {}, {}, true, {0, 1}},
        {"S and A: down-left at full length", {Key::S, Key::A}, {}, {}, true, {-d, -d}},
        {"left and right cancel, still held", {Key::Left, Key::D}, {}, {}, true, {0, 0}},
        {"d-pad up", {}, {PadButton::DpadUp}, {}, true, {0, 1}},
        {"stick inside the dead zone", {}, {}, {0.2f, 0.1f}, false, {}},
        {"stick pushed up all the way", {}, {}, {0, -1}, true, {0, 1}},
        {"stick half way right: past the dead zone, rescaled", {}, {}, {0.625f, 0}, true, {0.5f, 0}},
        {"keys win over the stick", {Key::Left}, {}, {1, 0}, true, {-1, 0}},
    };
    for (const Case& c : cases) {
        InputState in;
        for (Key k : c.keys) in.PushKey(k, true);
        for (PadButton b : c.buttons) in.PushPadButton(b, true);
        in.PushPadAxis(PadAxis::LeftX, c.stick.x);
        in.PushPadAxis(PadAxis::LeftY, c.stick.y);
        Frame(in);
        EXPECT_EQ(in.Steering(), c.steering) << c.what;
        EXPECT_NEAR(in.Steer().x, c.steer.x, 1e-5f) << c.what;
        EXPECT_NEAR(in.Steer().y, c.steer.y, 1e-5f) << c.what;
        EXPECT_LE(std::hypot(in.Steer().x, in.Steer().y), 1.0f + 1e-5f) << c.what;
    }
}

// The steering's began and ended are a finger's down and lift: once each, also when the UI hides it
// (a panel over the battle) and when a modal canvas withholds a frame.
TEST(Keys, SteeringBeganAndEndedFollowWhatTheGameSees) {
    InputState in;
    in.PushKey(Key::Up, true);
    Frame(in);
    EXPECT_TRUE(in.SteerBegan());
    in.PushKey(Key::Left, true);  // a second key is no second touch
    Frame(in);
    EXPECT_FALSE(in.SteerBegan());
    in.PushKey(Key::Up, false);
    Frame(in);
    EXPECT_FALSE(in.SteerEnded()) << "one key is still held";

    in.BeginFrame();
    in.HideSteering();  // buttons to walk: the arrows are the focus's
    in.SettleSteering();
    EXPECT_TRUE(in.SteerEnded());
    EXPECT_FALSE(in.Steering());
    EXPECT_EQ(in.Steer(), Vector2());
    Frame(in);
    EXPECT_TRUE(in.SteerBegan()) << "shown again while still held";

    in.BeginFrame();
    in.Withhold();
    in.SettleSteering();
    EXPECT_FALSE(in.Steering());
    EXPECT_FALSE(in.SteerEnded());
    Frame(in);
    EXPECT_FALSE(in.SteerBegan()) << "a withheld frame is no lift and no new touch";
    in.PushKey(Key::Left, false);
    Frame(in);
    EXPECT_TRUE(in.SteerEnded());
}

TEST(Keys, ActionsOfKeysAndPadButtons) {
    InputState in;
    in.PushKey(Key::Tab, true);
    Frame(in);
    EXPECT_TRUE(in.FocusNextDown());
    EXPECT_FALSE(in.FocusPreviousDown());
    in.PushKey(Key::Tab, false);
    in.PushKey(Key::Shift, true);
    in.PushKey(Key::Tab, true);
    Frame(in);
    EXPECT_TRUE(in.FocusPreviousDown());
    EXPECT_FALSE(in.FocusNextDown());

    const struct {
        const char* what;
        Key key;
        bool pause, submit, navigateLeft;
    } keys[] = {{"P", Key::P, true, false, false},
                {"Space", Key::Space, true, false, false},
                {"Enter", Key::Enter, false, true, false},
                {"left arrow", Key::Left, false, false, true},
                {"A steers but walks no menu", Key::A, false, false, false}};
    for (const auto& k : keys) {
        InputState one;
        one.PushKey(k.key, true);
        Frame(one);
        EXPECT_EQ(one.PauseDown(), k.pause) << k.what;
        EXPECT_EQ(one.SubmitDown(), k.submit) << k.what;
        EXPECT_EQ(one.NavigateDown(Direction::Left), k.navigateLeft) << k.what;
        EXPECT_FALSE(one.BackKeyDown()) << k.what;
    }

    const struct {
        const char* what;
        PadButton button;
        bool pause, submit, back, navigateDown;
    } buttons[] = {{"Start", PadButton::Start, true, false, false, false},
                   {"A", PadButton::A, false, true, false, false},
                   {"B is the back key", PadButton::B, false, false, true, false},
                   {"d-pad down", PadButton::DpadDown, false, false, false, true},
                   {"X does nothing of these", PadButton::X, false, false, false, false}};
    for (const auto& b : buttons) {
        InputState one;
        one.PushPadButton(b.button, true);
        Frame(one);
        EXPECT_TRUE(one.GetPadButtonDown(b.button)) << b.what;
        EXPECT_EQ(one.PauseDown(), b.pause) << b.what;
        EXPECT_EQ(one.SubmitDown(), b.submit) << b.what;
        EXPECT_EQ(one.BackKeyDown(), b.back) << b.what;
        EXPECT_EQ(one.NavigateDown(Direction::Down), b.navigateDown) << b.what;
        one.Withhold();
        EXPECT_FALSE(one.GetPadButton(b.button) || one.PauseDown() || one.SubmitDown() || one.BackKeyDown())
            << b.what << ": withheld";
    }
}

// The stick moves the focus once per push: it must come back inside the dead zone first.
TEST(Keys, StickNavigatesOncePerPush) {
    InputState in;
    in.PushPadAxis(PadAxis::LeftY, 0.4f);  // not yet half way
    Frame(in);
    EXPECT_FALSE(in.AnyNavigateDown());
    in.PushPadAxis(PadAxis::LeftY, 0.9f);
    Frame(in);
    EXPECT_TRUE(in.NavigateDown(Direction::Down)) << "y down as the pad reports it";
    Frame(in);
    EXPECT_FALSE(in.AnyNavigateDown()) << "held over, no repeat";
    in.PushPadAxis(PadAxis::LeftY, 0.3f);  // eased back, still outside the dead zone
    in.PushPadAxis(PadAxis::LeftY, 0.9f);
    Frame(in);
    EXPECT_FALSE(in.AnyNavigateDown());
    in.PushPadAxis(PadAxis::LeftY, 0.0f);
    Frame(in);
    in.PushPadAxis(PadAxis::LeftX, -0.8f);
    in.PushPadAxis(PadAxis::LeftY, 0.2f);
    Frame(in);
    EXPECT_TRUE(in.NavigateDown(Direction::Left));
    EXPECT_FALSE(in.NavigateDown(Direction::Down));
}

// A controller unplugged mid-steer lets go of everything; a broken driver's value steers nowhere.
TEST(Keys, PadResetAndBadAxisValues) {
    InputState in;
    in.PushPadButton(PadButton::DpadRight, true);
    in.PushPadAxis(PadAxis::LeftX, 1);
    Frame(in);
    ASSERT_TRUE(in.Steering());
    in.PushPadReset();
    Frame(in);
    EXPECT_FALSE(in.GetPadButton(PadButton::DpadRight));
    EXPECT_FALSE(in.Steering());
    EXPECT_TRUE(in.SteerEnded());
    EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 0.0f);

    in.PushPadAxis(PadAxis::LeftX, std::numeric_limits<float>::quiet_NaN());
    in.PushPadAxis(PadAxis::LeftY, 7.0f);
    Frame(in);
    EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 0.0f);
    EXPECT_EQ(in.GetPadAxis(PadAxis::LeftY), 1.0f) << "clamped to the stick's reach";
    EXPECT_TRUE(std::isfinite(in.Steer().x) && std::isfinite(in.Steer().y));
}

TEST(Keys, NamesReadBackAnyCase) {
    for (int k = 0; k < int(Key::Count); ++k) EXPECT_EQ(engine::KeyFromName(engine::KeyName(Key(k))), Key(k));
    for (int b = 0; b < int(PadButton::Count); ++b)
        EXPECT_EQ(engine::PadButtonFromName(engine::PadButtonName(PadButton(b))), PadButton(b));
    EXPECT_EQ(engine::KeyFromName("SPACE"), Key::Space);
    EXPECT_EQ(engine::PadButtonFromName("Dpad-Left"), PadButton::DpadLeft);
    EXPECT_FALSE(engine::KeyFromName("escape")) << "Escape is the back key, not a key of these";
    EXPECT_FALSE(engine::KeyFromName(""));
}

}  // namespace
