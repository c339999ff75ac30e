// The start-up the window's first frame is measured against: a bare SDL2 program that opens the same
// kind of window and renderer as the game (540 x 960, resizable, accelerated with vertical sync,
// software if that fails), clears it, presents once and quits. Everything the game's first frame
// costs beyond this is the game's own. Given the launch instant in VEXMOOR_TIMELINE (nanoseconds of
// the calendar clock, as the game takes it), it says how long after it the frame was presented, in
// the words of the game's own line.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int, char**) {
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare window: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare window: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 8, 8, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const char* launch = std::getenv("VEXMOOR_TIMELINE");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) info.name = "unknown";
    if (launch && std::atoll(launch) > 0)
        std::printf("%s renderer; first frame %.1f ms after the launch\n", info.name,
                    double(nowNs - std::atoll(launch)) / 1e6);
    else
        std::printf("%s renderer\n", info.name);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
