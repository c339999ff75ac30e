#include "engine/time/Routine.h"

#include <new>
#include <vector>

namespace engine {
namespace {
// Frames are rounded up to 64 bytes; sizes above the largest class go straight to the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

struct FreeLists {
    std::vector<void*> lists[kClasses];
    ~FreeLists() {
        for (auto& list : lists)
            for (void* p : list) ::operator delete(p);
    }
};
FreeLists& Lists() {
    static thread_local FreeLists lists;
    return lists;
}
std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}
}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& list = Lists().lists[c];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(c* kGranule);
}

void RoutineFrames::Free(void* frame, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    Lists().lists[c].push_back(frame);
}

}  // namespace engine
