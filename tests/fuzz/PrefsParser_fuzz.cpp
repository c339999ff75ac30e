// Feeds arbitrary bytes to the preference store's reader. Whatever comes in, it must not crash,
// must either take the text or say why not (leaving the store as it was), and a text it takes must
// write back as a text that reads to the same store.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace {
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "preference reader invariant broken: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PreferenceStore store;
    store.SetInt("before", 1);
    const std::uint64_t before = store.Hash();
    std::string why;
    if (!store.FromText(text, why)) {
        if (why.empty()) Fail("a refusal without a reason");
        if (store.Hash() != before) Fail("a refused text changed the store");
        return 0;
    }
    const std::string written = store.ToText();
    engine::PreferenceStore again;
    if (!again.FromText(written, why)) Fail("a store's own text does not read back");
    if (again.Hash() != store.Hash()) Fail("a store read back differs");
    if (again.ToText() != written) Fail("writing is not stable");
    return 0;
}
