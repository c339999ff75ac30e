/*
 * Feeds made-up SDL events to a window on SDL's dummy video driver and checks what comes out in
 * the engine's input state, the camera and the result of the pump. A test queues events, calls
 * Frame() to hand them over, then asks the input what it holds. Window, input and camera live
 * through a whole test, so a button, finger or pad left down by one step is still down in the
 * next. The screenshot test goes the other way, from drawn pixels to a PNG read back from disk.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>
// The test's own PNG reader; the game only writes them.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"

namespace {

// A real window on SDL's dummy video driver, fed with synthetic events.
struct Window : ::testing::Test {
    sdl::SdlWindow window;
    engine::InputState input;
    engine::Camera camera;
    void SetUp() override {
        // Has to come before Open: SDL reads this variable when its video subsystem starts. The 1
        // replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        sdl::WindowConfig config;
        config.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(config, error)) << error;
        // Opening a window queues events of its own. Pumping first brings in those still pending,
        // so the flush drops them too and a test starts from an empty queue.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so the callers may pass locals.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that the type names is filled. For a button,
        // `state` stays 0 (SDL_RELEASED) even on a press: the type alone tells press from release.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Sets the symbol only, leaving the scancode 0, and sends no release. That suits keys told by
    // their symbol, such as Escape and F12.
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
    // SDL gives touch positions as fractions of the window, 0 to 1, not in pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Pump comes first, so that the events are in the input before its frame begins and the checks
    // after Frame() see them. A call with nothing queued lets one-frame states, such as a key's
    // press, run out.
    sdl::WindowEvents Frame() {
        sdl::WindowEvents ev = window.Pump(input, camera);
        input.BeginFrame();
        return ev;
    }
};

TEST_F(Window, TheMouseIsThePrimaryPointerAndTouchZero) {
    Frame();
    EXPECT_EQ(camera.ScreenWidth(), 540);
    EXPECT_EQ(camera.ScreenHeight(), 960);
    // Middle column, three quarters down: 720 is 240 pixels below the centre line at 480, and 3
    // world units there make about 80 pixels a unit.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 720);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (engine::Vector2{270, 720}));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    // Through the camera that point is about the ship's start, (0, -3).
    EXPECT_NEAR(camera.ScreenToWorldPoint(input.MousePosition()).y, -3.0f, 0.03f);

    Mouse(SDL_MOUSEMOTION, 300, 600);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);  // other buttons are not the pointer
    Frame();
    // Held since the frame before, so down but no longer newly pressed. The position must be the
    // motion's, not the right button's (10, 10).
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (engine::Vector2{300, 600}));
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);

    Mouse(SDL_MOUSEBUTTONUP, 300, 600);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(Window, RealTouchesBecomeNumberedFingersInPixels) {
    // 0.5 of 540 is 270 and 0.25 of 960 is 240. SDL's ids are arbitrary; the engine's numbers
    // follow the order of arrival, 0 then 1.
    Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, (engine::Vector2{270, 240}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    Finger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 42, 0.2f, 0.9f);
    Frame();
    // A lifted finger stays in the list for the frame that reports its end, so the other one is
    // still at index 1.
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, engine::TouchPhase::Moved);
    // The first finger's number is free again for the next touch.
    Finger(SDL_FINGERDOWN, 555, 0.3f, 0.3f);
    Frame();
    bool reused = false;
    // Looks through the whole list, since the new touch's place in it is not part of what is
    // checked.
    for (int i = 0; i < input.TouchCount(); ++i) reused |= input.GetTouch(i).fingerId == 0;
    EXPECT_TRUE(reused);
}

TEST_F(Window, EscapeAndTheAndroidBackKeyAreTheBackKeyAndOtherKeysAskForTheirActions) {
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Frame().screenshot);
    EXPECT_TRUE(input.BackKeyDown());
    Key(SDLK_AC_BACK);
    Frame();
    EXPECT_TRUE(input.BackKeyDown());
    // No key is queued here: the back key counts for the frame of its press only, though no
    // release was ever sent.
    Frame();
    EXPECT_FALSE(input.BackKeyDown());

    Key(SDLK_F12);
    EXPECT_TRUE(Frame().screenshot);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    EXPECT_TRUE(Frame().focusLost);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(Frame().quit);
}

// The keys the game knows become engine keys, down and up; W A S D by their place (a French
// keyboard's Z is where W is), a held key's repeats are not new presses.
TEST_F(Window, TheGamesKeysBecomeEngineKeys) {
    // Unlike the fixture's Key, this fills in the scancode and can send releases and repeats.
    auto key = [](Uint32 type, SDL_Keycode sym, SDL_Scancode scan, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scan;
        e.key.repeat = repeat;
        Push(e);
    };
    // In the W and A rows symbol and place disagree, so they pass only if the scancode decides.
    // Keypad Enter and right Shift arrive as the plain Enter and Shift.
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scan;
        engine::Key key;
    } keys[] = {{SDLK_LEFT, SDL_SCANCODE_LEFT, engine::Key::Left},
                {SDLK_DOWN, SDL_SCANCODE_DOWN, engine::Key::Down},
                {SDLK_z, SDL_SCANCODE_W, engine::Key::W},
                {SDLK_q, SDL_SCANCODE_A, engine::Key::A},
                {SDLK_p, SDL_SCANCODE_P, engine::Key::P},
                {SDLK_SPACE, SDL_SCANCODE_SPACE, engine::Key::Space},
                {SDLK_TAB, SDL_SCANCODE_TAB, engine::Key::Tab},
                {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, engine::Key::Enter},
                {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, engine::Key::Shift}};
    for (const auto& k : keys) {
        key(SDL_KEYDOWN, k.sym, k.scan);
        Frame();
        EXPECT_TRUE(input.GetKeyDown(k.key)) << engine::KeyName(k.key);
        // Repeat and release go into the same frame, so the repeat has its chance to pass for a
        // press. The release also leaves nothing held for the next row.
        key(SDL_KEYDOWN, k.sym, k.scan, /*repeat=*/1);
        key(SDL_KEYUP, k.sym, k.scan);
        Frame();
        EXPECT_FALSE(input.GetKeyDown(k.key)) << engine::KeyName(k.key) << ": a repeat is no press";
        EXPECT_TRUE(input.GetKeyUp(k.key)) << engine::KeyName(k.key);
    }
    key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_FALSE(input.KeysUsed()) << "Escape is the back key only";
}

// A game controller through SDL's virtual joystick: one already there when the window opens and one
// plugged in later are both taken up; A, B, Start, the d-pad and the stick reach the engine; pulling
// one out lets go of what it held.
TEST_F(Window, GameControllersPluggedInBeforeAndWhileRunning) {
    // The dummy driver's window never has the focus, without which SDL holds a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Returns a device index, which is what opening and detaching take. With the full controller
    // counts of axes and buttons, SDL's controller constants serve as the virtual pad's own
    // numbers.
    auto attach = [] {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    };
    const int first = attach();
    Frame();
    EXPECT_EQ(window.Pads().Count(), 1u) << "plugged in before: reported as added";
    // Setting virtual buttons takes an open joystick. SDL counts the openings of a device, so
    // closing this one later gives up only the test's hold on it.
    SDL_Joystick* pad = SDL_JoystickOpen(first);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // A virtual button's new state is merely stored until an update turns it into events, which
    // Frame() then pumps.
    auto set = [&](SDL_Joystick* j, int button, bool down) {
        SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        Frame();
    };
    set(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.SubmitDown());
    set(pad, SDL_CONTROLLER_BUTTON_A, false);
    set(pad, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(input.BackKeyDown());
    set(pad, SDL_CONTROLLER_BUTTON_B, false);
    set(pad, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(input.PauseDown());
    set(pad, SDL_CONTROLLER_BUTTON_START, false);
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(input.Steering());
    EXPECT_EQ(input.Steer(), engine::Vector2(-1, 0));
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_FALSE(input.Steering());

    // SDL's vertical axis grows downwards, so -32767 is fully up, while the engine's steering has
    // up as +1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    Frame();
    EXPECT_NEAR(input.Steer().y, 1.0f, 1e-3f);
    // 4000 of 32767 is about 0.12 of the full push.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 4000);  // resting inside the dead zone
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    Frame();
    EXPECT_FALSE(input.Steering());

    const int second = attach();
    Frame();
    EXPECT_EQ(window.Pads().Count(), 2u) << "plugged in while running";
    SDL_Joystick* pad2 = SDL_JoystickOpen(second);
    ASSERT_NE(pad2, nullptr);
    set(pad2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_TRUE(input.Steering());
    SDL_JoystickClose(pad2);
    // Right is still pressed on this pad, so only its removal can end the steering. It is detached
    // before the first one because SDL's device indices close up after a removal, which would make
    // `second` stale.
    ASSERT_EQ(SDL_JoystickDetachVirtual(second), 0) << SDL_GetError();
    Frame();
    EXPECT_EQ(window.Pads().Count(), 1u);
    EXPECT_FALSE(input.Steering()) << "pulled out: nothing it held is held";

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(first);
    Frame();
    EXPECT_EQ(window.Pads().Count(), 0u);
}

TEST_F(Window, AScreenshotIsAPngOfWhatWasDrawn) {
    SDL_SetRenderDrawColor(window.Renderer(), 200, 40, 90, 255);
    SDL_RenderClear(window.Renderer());
    SDL_Rect box{100, 100, 50, 50};
    SDL_SetRenderDrawColor(window.Renderer(), 10, 220, 30, 255);
    SDL_RenderFillRect(window.Renderer(), &box);
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("vexmoor-window-shot-" + std::to_string(getpid())) / "shot.png";
    // The folder must not exist yet, so SavePng has to create it. The process id in its name keeps
    // test runs side by side apart.
    std::filesystem::remove_all(file.parent_path());
    std::string error;
    ASSERT_TRUE(window.SavePng(file, error)) << error;
    // Read back as 8-bit RGBA, whatever the file's own layout.
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(rgba, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    auto pixel = [&](int x, int y) {
        // Packs the bytes as ARGB to compare with one number: 200, 40, 90 is C8 28 5A, with FF for
        // alpha in front.
        const stbi_uc* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    };
    // (5, 5) lies on the cleared background; (120, 120) lies in the box, which covers 100 to 149
    // both ways.
    EXPECT_EQ(pixel(5, 5), 0xFFC8285Au);
    EXPECT_EQ(pixel(120, 120), 0xFF0ADC1Eu);
    stbi_image_free(rgba);
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
