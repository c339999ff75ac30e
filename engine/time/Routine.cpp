#include "engine/time/Routine.h"

#include <algorithm>
#include <new>
#include <vector>

namespace engine {
namespace {
// Frames are rounded up to 64 bytes; sizes above the largest class go straight to the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;
// Room taken from the heap at a time when nothing was reserved ahead.
constexpr std::size_t kBlock = 16 * 1024;

// A freed frame keeps the link to the next free one of its class in its own first bytes, so that
// freeing never allocates.
struct FreeFrame {
    FreeFrame* next;
};

// Every frame of a class is carved from blocks and goes back to its class's list, never to the heap:
// the blocks live as long as the thread.
struct Frames {
    FreeFrame* lists[kClasses] = {};
    char* spare = nullptr;  // room not yet carved into frames
    char* spareEnd = nullptr;
    std::vector<void*> blocks;
    ~Frames() {
        for (void* block : blocks) ::operator delete(block);
    }
    std::size_t Spare() const { return std::size_t(spareEnd - spare); }
    void Push(std::size_t c, void* frame) { lists[c] = new (frame) FreeFrame{lists[c]}; }
    // A new block becomes the spare room; what was left of the old one goes onto the lists.
    void NewBlock(std::size_t bytes) {
        while (Spare() >= kGranule) {
            const std::size_t c = std::min(Spare() / kGranule, kClasses - 1);
            Push(c, spare);
            spare += c * kGranule;
        }
        spare = static_cast<char*>(::operator new(bytes));
        spareEnd = spare + bytes;
        blocks.push_back(spare);
    }
};
Frames& State() {
    static thread_local Frames frames;
    return frames;
}
std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}
}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    Frames& s = State();
    if (FreeFrame* p = s.lists[c]) {
        s.lists[c] = p->next;
        return p;
    }
    const std::size_t bytes = c * kGranule;
    if (s.Spare() < bytes) s.NewBlock(std::max(bytes, kBlock));
    void* p = s.spare;
    s.spare += bytes;
    return p;
}

void RoutineFrames::Free(void* frame, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    State().Push(c, frame);
}

void RoutineFrames::Reserve(std::size_t bytes) {
    Frames& s = State();
    if (s.Spare() < bytes) s.NewBlock(ClassOf(bytes) * kGranule);
}

std::size_t RoutineFrames::SpareBytes() {
    return State().Spare();
}

}  // namespace engine
