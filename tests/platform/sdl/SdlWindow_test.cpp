/*
 * Runs a real SdlWindow without a display and checks what a game would see of it. The tests push
 * hand-made SDL events, let Frame pump them into the input state and camera, and then query those
 * or the returned WindowEvents. SDL's event queue belongs to the whole process, so the fixture
 * empties it before a test begins. The last test skips events and compares drawn pixels with the
 * PNG saved from them.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"

namespace {

// A real window on SDL's dummy video driver, fed with synthetic events.
struct Window : ::testing::Test {
    sdl::SdlWindow window;
    engine::InputState input;
    engine::Camera camera;
    void SetUp() override {
        // SDL reads this variable when video starts, so it must be set before Open; the final 1
        // overrides a driver already named in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        sdl::WindowConfig config;
        config.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(config, error)) << error;
        // Opening a window can queue events of its own. Gathering and dropping them here leaves
        // the first Frame with only what the test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL_PushEvent copies the event into the queue, so the address of this local need not outlive
    // the call.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events keep their coordinates in different
        // members, so the one matching the type must be filled.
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
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
    // x and y are fractions of the window, 0 to 1, as SDL reports touches, not pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Pump comes before BeginFrame, and tests query input after both, so one call makes the pushed
    // events visible.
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
    // Row 720 is 240 below the middle of 960. With world y 0 in the middle, -3 there means 80
    // pixels a unit, so the 0.03 tolerance is about 2.4 pixels.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 720);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (engine::Vector2{270, 720}));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    // Through the camera that point is about the ship's start, (0, -3).
    EXPECT_NEAR(camera.ScreenToWorldPoint(input.MousePosition()).y, -3.0f, 0.03f);

    // The motion is pushed first, so a right press that wrongly moved the pointer would leave it
    // at (10, 10).
    Mouse(SDL_MOUSEMOTION, 300, 600);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);  // other buttons are not the pointer
    Frame();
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
    // The ids are deliberately unordered: fingers are numbered by arrival, not by id. Position is
    // scaled by window size: 0.5 * 540 = 270 and 0.25 * 960 = 240.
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
    // A lifted finger stays listed for the frame in which it ends, so the second finger is still
    // at index 1.
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, engine::TouchPhase::Moved);
    // The first finger's number is free again for the next touch.
    Finger(SDL_FINGERDOWN, 555, 0.3f, 0.3f);
    Frame();
    bool reused = false;
    // Finger 42 is still down as number 1, so a 0 found here is the new touch. Every entry is
    // searched because its index is not part of the rule.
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
    // No key-up was pushed, yet an empty frame clears the key: it reports a press, not a held
    // state.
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

TEST_F(Window, AScreenshotIsAPngOfWhatWasDrawn) {
    SDL_SetRenderDrawColor(window.Renderer(), 200, 40, 90, 255);
    SDL_RenderClear(window.Renderer());
    SDL_Rect box{100, 100, 50, 50};
    SDL_SetRenderDrawColor(window.Renderer(), 10, 220, 30, 255);
    SDL_RenderFillRect(window.Renderer(), &box);
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("vexmoor-window-shot-" + std::to_string(getpid())) / "shot.png";
    // The whole directory goes, so SavePng has to create it as well as the file.
    std::filesystem::remove_all(file.parent_path());
    std::string error;
    ASSERT_TRUE(window.SavePng(file, error)) << error;
    // Read back by libpng as 8-bit RGBA, whatever the file's own layout.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, file.c_str())) << png.message;
    // The format must be set between the two read calls: it selects libpng's conversion, and
    // PNG_IMAGE_SIZE depends on it.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) << png.message;
    EXPECT_EQ(png.width, 540u);
    EXPECT_EQ(png.height, 960u);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(std::size_t(y) * png.width + std::size_t(x)) * 4];
        // Packs the R, G, B, A bytes as 0xAARRGGBB, so 200, 40, 90 at full alpha reads 0xFFC8285A.
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(pixel(5, 5), 0xFFC8285Au);
    EXPECT_EQ(pixel(120, 120), 0xFF0ADC1Eu);
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
