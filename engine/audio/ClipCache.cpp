/*
 * Packs rendered clips into one byte string, unpacks such a string, and moves it to and from disk
 * through SafeFile. Save takes the lock, encodes and writes; Load reads the bytes and hands them
 * to Decode. Encode and Decode mirror each other field by field, so a change of order or width in
 * one must be made in the other too. Failures come back as false or an empty list with a reason in
 * `why`.
 */
#include "engine/audio/ClipCache.h"

#include <bit>
#include <cstring>
#include <memory>

#include "engine/core/Fnv1a.h"
#include "engine/core/SafeFile.h"

namespace engine {
namespace {

// Decode compares these eight bytes before it spends time on the checksum.
constexpr std::string_view kMagic = "VXCLIPS1";
constexpr std::uint32_t kMaxName = 256;

// Appends the low `bytes` bytes of `v`, lowest first on any host: 0x0102 put as 4 bytes becomes 02
// 01 00 00.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFFu));
}

// Reads little-endian fields off the front of the bytes, refusing to run past their end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // When too few bytes are left, neither `v` nor the position changes, so a chain of Takes can
    // stop at the first short field.
    bool Take(std::uint64_t& v, int size) {
        if (Left() < std::size_t(size)) return false;
        v = 0;
        for (int i = 0; i < size; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += std::size_t(size);
        return true;
    }
    // The result is a view into the caller's bytes, not a copy; it must not outlive them.
    bool Take(std::string_view& s, std::size_t size) {
        if (Left() < size) return false;
        s = bytes_.substr(at_, size);
        at_ += size;
        return true;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// Words are put together by shifts, so the sum is the same on hosts of either byte order. A tail
// shorter than a word goes in byte by byte: 20 bytes make two word steps and four byte steps.
std::uint64_t ClipCache::Checksum(std::string_view bytes) {
    // FNV-1a steps over whole 8-byte words: eight times fewer of its serial multiplies than byte by byte.
    std::uint64_t h = Fnv1a::kOffset;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        for (int b = 0; b < 8; ++b)
            w |= std::uint64_t(static_cast<unsigned char>(bytes[i + std::size_t(b)])) << (8 * b);
        h = (h ^ w) * Fnv1a::kPrime;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * Fnv1a::kPrime;
    return h;
}

// Each entry's clip is dereferenced without a check, so callers must pass non-null clips.
std::string ClipCache::Encode(const std::vector<KeptClip>& clips) {
    std::string out(kMagic);
    Put(out, clips.size(), 8);
    for (const KeptClip& k : clips) {
        const AudioClip& c = *k.clip;
        Put(out, k.key, 8);
        Put(out, std::uint32_t(c.sampleRate), 4);
        Put(out, c.name.size(), 4);
        out += c.name;
        Put(out, c.samples.size(), 8);
        // On a little-endian host the samples in memory already have the file's layout and are
        // appended in one go; the other branch produces the same bytes one sample at a time.
        if constexpr (std::endian::native == std::endian::little) {
            out.append(reinterpret_cast<const char*>(c.samples.data()), c.samples.size() * 2);
        } else {
            for (std::int16_t s : c.samples) Put(out, std::uint16_t(s), 2);
        }
    }
    // The sum is computed before Put appends to `out`, so it covers the magic up to the last
    // sample but not itself.
    Put(out, Checksum(out), 8);
    return out;
}

bool ClipCache::Decode(std::string_view bytes, std::vector<KeptClip>& clips, std::string& why) {
    clips.clear();
    // The 16 bytes are the count and the checksum, so the smallest valid file has 24 bytes and no
    // clips. This also means the two Takes before the loop cannot fail, which is why their results
    // are ignored.
    if (bytes.size() < kMagic.size() + 16 || bytes.substr(0, kMagic.size()) != kMagic) {
        why = "not a clip cache";
        return false;
    }
    // The checksum first: nothing of a damaged file is read.
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    std::uint64_t sum = 0;
    Reader tail(bytes.substr(body.size()));
    tail.Take(sum, 8);
    if (Checksum(body) != sum) {
        why = "checksum does not match";
        return false;
    }
    Reader r(body.substr(kMagic.size()));
    std::uint64_t count = 0;
    r.Take(count, 8);
    // Each clip takes at least its 24 bytes of fields.
    if (count > r.Left() / 24) {
        why = "clip count does not fit the file";
        return false;
    }
    // Clips gather here and reach the caller only after the whole body has parsed, so a failure
    // halfway leaves `clips` empty.
    std::vector<KeptClip> read;
    read.reserve(std::size_t(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t key = 0, rate = 0, nameLength = 0, samples = 0;
        std::string_view name, data;
        // The order of these tests matters: a length is checked before it is used. Comparing
        // `samples` with half of what is left keeps the doubling in the next Take from
        // overflowing, and the upper limit on the rate makes the cast to int exact.
        if (!r.Take(key, 8) || !r.Take(rate, 4) || !r.Take(nameLength, 4) || nameLength > kMaxName ||
            !r.Take(name, std::size_t(nameLength)) || !r.Take(samples, 8) || samples > r.Left() / 2 ||
            !r.Take(data, std::size_t(samples) * 2) || rate == 0 || rate > 384000) {
            why = "clip " + std::to_string(i + 1) + " does not fit the file";
            return false;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(name);
        clip->sampleRate = int(rate);
        clip->samples.resize(std::size_t(samples));
        if constexpr (std::endian::native == std::endian::little) {
            if (!data.empty())
                std::memcpy(clip->samples.data(), data.data(),
                            data.size());  // a silent clip has no samples to copy
        } else {
            for (std::size_t k = 0; k < clip->samples.size(); ++k)
                clip->samples[k] =
                    std::int16_t(std::uint16_t(static_cast<unsigned char>(data[2 * k])) |
                                 std::uint16_t(static_cast<unsigned char>(data[2 * k + 1]) << 8));
        }
        read.push_back({key, std::move(clip)});
    }
    // The count and the lengths must use up the body exactly, even when the checksum matched.
    if (r.Left() != 0) {
        why = "bytes left over after the last clip";
        return false;
    }
    clips = std::move(read);
    return true;
}

std::vector<KeptClip> ClipCache::Load(std::string& why) const {
    SafeFile file(file_, kMaxBytes);
    std::string bytes;
    std::vector<KeptClip> clips;
    switch (file.Read(bytes, why)) {
        case SafeFile::ReadResult::Missing:
            why = "no cache yet";
            return clips;
        case SafeFile::ReadResult::Read:
            break;
        default:
            return clips;
    }
    // The result can be ignored because Decode clears `clips` on failure and fills in `why`.
    Decode(bytes, clips, why);
    return clips;
}

bool ClipCache::Save(const std::vector<KeptClip>& clips, std::string& why) const {
    SafeFile file(file_, kMaxBytes);
    // Two games starting together would write the same clips: one writer is enough.
    if (file.Lock(why) != SafeFile::LockResult::Taken) return false;
    // Runs after the lock is taken, so a process that did not get the lock removes nothing.
    file.RemoveStrayTemporaries();
    const std::string bytes = Encode(clips);
    // Load reads with the same limit, so a set too large to be read back is not written.
    if (bytes.size() > kMaxBytes) {
        why = "clips too large to keep (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    return file.Write(bytes, why);
}

}  // namespace engine
