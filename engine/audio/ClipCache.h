#pragma once
// Rendered clips kept on disk between runs, so a start reads them instead of synthesising them again.
// Each clip is kept with the key of what made it (its recipe, the synthesiser's version, the sample
// rate); a reader only takes a clip whose key it asks for. The file is trusted for nothing: a wrong
// magic, a count or a length that does not fit the file, or a checksum that does not match throws the
// whole file away, and the caller makes its clips afresh. Writes are atomic (SafeFile).
//
// Layout, little-endian: "VXCLIPS1", u64 count, then per clip u64 key, u32 sample rate, u32 name
// length, the name, u64 sample count, the 16-bit samples; last a u64 checksum of everything before.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// A clip with the key of what made it.
struct KeptClip {
    std::uint64_t key = 0;
    ClipRef clip;
};

/// One cache file of rendered clips.
class ClipCache {
public:
    /// Largest cache file read (a few minutes of sound at 22050 Hz).
    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

    explicit ClipCache(std::filesystem::path file) : file_(std::move(file)) {}

    /// The clips the file holds. Empty with `why` when the file is missing, unreadable or damaged.
    std::vector<KeptClip> Load(std::string& why) const;
    /// Replaces the file with `clips`, atomically. False with `why` when it cannot be written.
    bool Save(const std::vector<KeptClip>& clips, std::string& why) const;

    /// The file's bytes for `clips`.
    static std::string Encode(const std::vector<KeptClip>& clips);
    /// The clips in `bytes`; false with `why` (and no clips) when they are not a whole, intact file.
    static bool Decode(std::string_view bytes, std::vector<KeptClip>& clips, std::string& why);

    /// The checksum the file ends with, of the bytes before it.
    static std::uint64_t Checksum(std::string_view bytes);

    const std::filesystem::path& Path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace engine
