#pragma once
// PNG files of what is drawn, written with libpng itself: the image library would bring a dozen
// libraries of its own (TIFF, WebP, JPEG, ...) into every start of the window for this one call.

#include <cstdint>
#include <filesystem>
#include <string>

namespace sdl {

/// Writes `pixels` (0xAARRGGBB words, `pitch` pixels a row) to `file` as an opaque PNG; on failure
/// says why.
bool WritePng(const std::uint32_t* pixels, int width, int height, int pitch,
              const std::filesystem::path& file, std::string& error);

}  // namespace sdl
