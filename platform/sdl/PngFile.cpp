#include "platform/sdl/PngFile.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "engine/core/SafeFile.h"

namespace sdl {

bool WritePng(const std::uint32_t* pixels, int width, int height, int pitch,
              const std::filesystem::path& file, std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "nothing to save";
        return false;
    }
    // The picture is opaque whatever the blending left in the alpha channel; written as bytes
    // R, G, B, A whatever the machine's byte order.
    std::vector<std::uint8_t> rows(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[std::size_t(y) * std::size_t(pitch) + std::size_t(x)];
            std::uint8_t* out = &rows[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            out[0] = std::uint8_t(p >> 16);
            out[1] = std::uint8_t(p >> 8);
            out[2] = std::uint8_t(p);
            out[3] = 0xFF;
        }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    // Encoded in memory, then written as every file is (SafeFile): a path that is no file is
    // refused, and a failed write leaves what was there.
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, rows.data(), png_int_32(width * 4), nullptr)) {
        error = file.string() + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rows.data(), png_int_32(width * 4),
                                   nullptr)) {
        error = file.string() + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    std::string why;
    if (!engine::SafeFile(file).Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), size),
                                      why)) {
        error = why;
        return false;
    }
    return true;
}

}  // namespace sdl
