#pragma once
// A world drawn off-screen by the software renderer at the window's 540 x 960, for tests that look
// at pixels. Set VEXMOOR_GALLERY to a folder to keep the pictures a test saves.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "platform/art/ArtRenderer.h"
#include "platform/art/Glyphs.h"
#include "platform/art/PngImage.h"
#include "platform/art/SoftBackend.h"

struct DrawnWorld {
    static constexpr int kWidth = 540, kHeight = 960;

    art::SoftBackend surface;
    art::Glyphs text;
    std::unique_ptr<art::ArtRenderer> renderer;
    engine::World world;

    DrawnWorld() {
        surface.Resize(kWidth, kHeight);
        std::string error;
        EXPECT_TRUE(text.Open(error)) << error;
        renderer = std::make_unique<art::ArtRenderer>(surface, text);
        world.SetRenderer(renderer.get());
    }
    ~DrawnWorld() { world.SetRenderer(nullptr); }
    DrawnWorld(const DrawnWorld&) = delete;
    DrawnWorld& operator=(const DrawnWorld&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
    }
    std::vector<std::uint32_t> Pixels() const {
        return {surface.Pixels(), surface.Pixels() + std::size_t(kWidth * kHeight)};
    }
    // Keeps the last drawn frame as VEXMOOR_GALLERY/name, when that folder is set.
    void SaveToGallery(const std::string& name) const {
        if (const char* dir = std::getenv("VEXMOOR_GALLERY")) {
            std::string error;
            art::WritePngFile(surface.Pixels(), kWidth, kHeight, surface.Pitch(),
                              std::string(dir) + "/" + name, error);
        }
    }
};
