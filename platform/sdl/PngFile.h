#pragma once
// PNG files of what is drawn, written with libpng itself: the image library would bring a dozen
// libraries of its own (TIFF, WebP, JPEG, ...) into every start of the window for this one call.

#include <SDL.h>

#include <filesystem>
#include <string>

namespace sdl {

/// Writes `image` (ARGB8888) to `file` as a PNG; on failure says why.
bool WritePng(const SDL_Surface& image, const std::filesystem::path& file, std::string& error);

}  // namespace sdl
