#include "platform/sdl/PngFile.h"

#include <png.h>

#include <cstring>

namespace sdl {

bool WritePng(const SDL_Surface& image, const std::filesystem::path& file, std::string& error) {
    if (!image.format || image.format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "not an ARGB8888 image";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.w);
    png.height = png_uint_32(image.h);
    // ARGB8888 is a 32-bit word: its bytes lie B, G, R, A in memory on a little-endian machine.
    png.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.pixels, png_int_32(image.pitch), nullptr)) {
        error = file.string() + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace sdl
