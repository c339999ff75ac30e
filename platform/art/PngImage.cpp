/*
 * Turns a block of packed 32-bit pixels into PNG bytes in memory and can save them to disk. The
 * encoder first repacks the rows into tight RGB triples, then lets stb_image_write hand the
 * compressed result to a callback that fills a vector. The file writer builds on it and treats an
 * empty vector as the sign of failure.
 */
#include "platform/art/PngImage.h"

#include <stb_image_write.h>

#include <string_view>

#include "engine/core/SafeFile.h"

namespace art {

std::vector<std::uint8_t> EncodePng(const std::uint32_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0) return {};
    // Bytes R, G, B whatever the machine's byte order; the alpha the blending left is not the picture's.
    std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pitch counts pixels, not bytes, and may exceed the width. With pitch 8 and width 5,
            // pixel (2, 1) is read from index 10 and written at byte 21.
            const std::uint32_t p = pixels[std::size_t(y) * std::size_t(pitch) + std::size_t(x)];
            std::uint8_t* out = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
            out[0] = std::uint8_t(p >> 16);
            out[1] = std::uint8_t(p >> 8);
            out[2] = std::uint8_t(p);
        }
    std::vector<std::uint8_t> bytes;
    // Captures nothing, so it converts to the plain function pointer stb expects; the target
    // vector travels through the context pointer.
    const auto append = [](void* context, void* data, int size) {
        auto* to = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* from = static_cast<const std::uint8_t*>(data);
        to->insert(to->end(), from, from + size);
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 3, rgb.data(), width * 3)) return {};
    return bytes;
}

bool WritePngFile(const std::uint32_t* pixels, int width, int height, int pitch, const std::string& file,
                  std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodePng(pixels, width, height, pitch);
    if (bytes.empty()) {
        error = "nothing to save";
        return false;
    }
    std::string why;
    if (!engine::SafeFile(file).Write(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why)) {
        error = why;
        return false;
    }
    return true;
}

}  // namespace art
