/*
 * Carries out drawing calls in one of two ways. With one thread, each call goes straight to
 * rasters_[0]. With more, calls are appended to commands_, their vertices, indices and quads are
 * copied into shared arrays, and End has each thread play the whole list into its own band before
 * the record is emptied. Target and SetThreads call End first, because a record is tied to the
 * pixels and bands it was made for.
 */
#include "platform/art/SoftBackend.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace art {

// Threads that each draw one band of the recorded frame, woken together by End.
struct SoftBackend::Workers {
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::uint64_t job = 0;  // bumped for each frame to draw
    // Workers still drawing the current job; the calling thread's band is not counted.
    int running = 0;
    bool quit = false;
    // Must be set before the first Run; workers read it only after seeing a new job under the
    // mutex.
    std::function<void(int)> draw;  // draws band k

    explicit Workers(int count) {
        for (int k = 1; k <= count; ++k)
            threads.emplace_back([this, k] {
                // A thread that starts late still finds job != seen, so it cannot miss the first
                // frame.
                std::uint64_t seen = 0;
                for (;;) {
                    {
                        std::unique_lock lock(mutex);
                        wake.wait(lock, [&] { return quit || job != seen; });
                        if (quit) return;
                        seen = job;
                    }
                    // Called without the lock, so that the bands are drawn at the same time.
                    draw(k);
                    std::lock_guard lock(mutex);
                    if (--running == 0) finished.notify_one();
                }
            });
    }
    // A worker in the middle of a band finishes it before it sees quit, so join may wait for that.
    ~Workers() {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }
    // Band 0 on the calling thread, the others on the workers; returns when all are drawn.
    void Run() {
        {
            std::lock_guard lock(mutex);
            // Set under the same lock as job, so no worker can count down before the new total is
            // in place.
            running = int(threads.size());
            ++job;
        }
        wake.notify_all();
        draw(0);
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return running == 0; });
    }
};

SoftBackend::SoftBackend() : rasters_(1) {}
// Defined here because unique_ptr needs the complete Workers type to delete it.
SoftBackend::~SoftBackend() = default;

int SoftBackend::DefaultThreads() {
    if (const char* own = std::getenv("VEXMOOR_DRAW_THREADS")) {
        // Text that is not a number gives 0 and falls through to the core count; 200 is cut to 64.
        const int n = std::atoi(own);
        if (n >= 1) return std::min(n, 64);
    }
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1.
    return int(std::clamp(cores, 1U, 8U));
}

void SoftBackend::SetThreads(int threads) {
    threads = std::clamp(threads, 1, 64);
    if (threads == threads_) return;
    End();  // anything recorded is drawn with the old bands
    // Joins the old threads before the rasters they draw with are replaced.
    workers_.reset();
    threads_ = threads;
    rasters_.assign(std::size_t(threads), SoftRaster{});
    for (SoftRaster& r : rasters_) r.Target(pixels_, width_, height_, pitch_);
    if (threads > 1) {
        workers_ = std::make_unique<Workers>(threads - 1);
        workers_->draw = [this](int k) {
            // Neighbouring bands share a bound, so no row is missed or drawn twice: 10 rows on 3
            // threads give 0-3, 3-6 and 6-10, each end excluded. The size is read at drawing time,
            // so a later Target needs no new function.
            const int y0 = height_ * k / threads_, y1 = height_ * (k + 1) / threads_;
            Play(rasters_[std::size_t(k)], {0, y0, width_, y1 - y0});
        };
    }
}

void SoftBackend::Resize(int width, int height) {
    own_.assign(std::size_t(std::max(0, width)) * std::size_t(std::max(0, height)), 0U);
    Target(own_.data(), width, height, width);
}

void SoftBackend::Target(std::uint32_t* pixels, int width, int height, int pitch) {
    End();  // what was recorded belongs to the old pixels
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    for (SoftRaster& r : rasters_) r.Target(pixels, width, height, pitch);
    clip_ = {0, 0, width, height};
}

bool SoftBackend::OutputSize(int& width, int& height) const {
    width = width_;
    height = height_;
    return pixels_ != nullptr;
}

void SoftBackend::Begin() {
    SetClip({0, 0, width_, height_});
}

void SoftBackend::SetClip(const IRect& clip) {
    clip_ = Intersect(clip, {0, 0, width_, height_});
    // With bands, the clip travels in each command instead, and Play sets it on the raster.
    if (threads_ == 1) rasters_[0].SetClip(clip_);
}

void SoftBackend::Clear(Rgba8 colour) {
    Command c;
    c.kind = Command::Kind::Clear;
    c.colour = colour;
    c.clip = clip_;
    if (threads_ == 1)
        Draw(rasters_[0], c);
    else
        commands_.push_back(c);
}

void SoftBackend::Triangles(std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) {
    if (threads_ == 1) {
        rasters_[0].Triangles(vertices, indices, blend);
        return;
    }
    Command c;
    c.kind = Command::Kind::Triangles;
    c.blend = blend;
    c.clip = clip_;
    // Offsets rather than pointers, since the vectors may move as they grow. Indices stay relative
    // to their own call: if first is 4, index 0 means vertices_[4], which Draw's subspan takes
    // care of.
    c.first = vertices_.size();
    c.count = vertices.size();
    c.firstIndex = indices_.size();
    c.indexCount = indices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(c);
}

void SoftBackend::Quads(Texture& texture, std::span<const Quad> quads) {
    Command c;
    c.kind = Command::Kind::Quads;
    c.clip = clip_;
    c.texels = texture.Pixels();
    c.texelPitch = texture.Width();
    c.opaque = texture.Opaque();
    texture.Uploaded();  // read where it lies: nothing to copy
    if (threads_ == 1) {
        const Texels image{c.texels, c.texelPitch, {}, c.opaque};
        for (const Quad& q : quads) {
            Texels texels = image;
            texels.area = q.area;
            rasters_[0].Quad({q.corners[0], q.corners[1], q.corners[2]}, texels, q.tint);
        }
        return;
    }
    c.first = quads_.size();
    c.count = quads.size();
    quads_.insert(quads_.end(), quads.begin(), quads.end());
    commands_.push_back(c);
}

// Relies on the raster's clip being set already, and only reads the record, which several threads
// share.
void SoftBackend::Draw(SoftRaster& raster, const Command& c) const {
    switch (c.kind) {
        case Command::Kind::Clear:
            raster.Fill(c.colour);
            break;
        case Command::Kind::Triangles:
            raster.Triangles(std::span(vertices_).subspan(c.first, c.count),
                             std::span(indices_).subspan(c.firstIndex, c.indexCount), c.blend);
            break;
        case Command::Kind::Quads: {
            const Texels image{c.texels, c.texelPitch, {}, c.opaque};
            for (std::size_t i = c.first; i < c.first + c.count; ++i) {
                const Quad& q = quads_[i];
                Texels texels = image;
                texels.area = q.area;
                raster.Quad({q.corners[0], q.corners[1], q.corners[2]}, texels, q.tint);
            }
            break;
        }
    }
}

void SoftBackend::Play(SoftRaster& raster, const IRect& band) const {
    // Every band keeps the recorded order, so later calls land over earlier ones; a call whose
    // clip misses the band is skipped.
    for (const Command& c : commands_) {
        const IRect clip = Intersect(c.clip, band);
        if (clip.Empty()) continue;
        raster.SetClip(clip);
        Draw(raster, c);
    }
}

void SoftBackend::End() {
    // Also the way out with one thread, where nothing is recorded.
    if (commands_.empty()) return;
    // Returns only when all bands are drawn, so the arrays can then be emptied.
    if (workers_) workers_->Run();
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    quads_.clear();
}

}  // namespace art
