#pragma once
// Pictures of what was drawn as PNG files, on any platform (the window's screenshots, the page's
// share capture, the tests' gallery), through stb_image_write.

#include <cstdint>
#include <string>
#include <vector>

namespace art {

/// `pixels` (0xAARRGGBB words, `pitch` pixels a row) as the bytes of an opaque PNG; empty on failure.
std::vector<std::uint8_t> EncodePng(const std::uint32_t* pixels, int width, int height, int pitch);
/// The same written to `file`; on failure says why.
bool WritePngFile(const std::uint32_t* pixels, int width, int height, int pitch, const std::string& file,
                  std::string& error);

}  // namespace art
