// A first battle's outcome writes keys the store has never held: with room reserved, that allocates
// nothing, and the store reads, hashes and saves exactly as one that allocated its keys.

#include <gtest/gtest.h>

#include <string>

#include "alloc/CountingNew.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

TEST(PrefsAlloc, ReservedKeysAreWrittenWithoutTheHeap) {
    engine::PreferenceStore reserved, plain;
    reserved.SetInt("Level", 3);
    plain.SetInt("Level", 3);
    reserved.ReserveKeys(3);
    const std::string longest(engine::PreferenceStore::kReservedKeyLength, 'k');

    const std::size_t before = alloc::Count();
    reserved.SetInt("GOLD", 250);
    reserved.SetInt(longest, -7);
    reserved.SetString("Name", "Ann");  // short enough to sit in the string itself
    EXPECT_EQ(alloc::Count() - before, 0u);

    plain.SetInt("GOLD", 250);
    plain.SetInt(longest, -7);
    plain.SetString("Name", "Ann");
    EXPECT_EQ(reserved.GetInt("GOLD"), 250);
    EXPECT_EQ(reserved.GetInt(longest), -7);
    EXPECT_EQ(reserved.GetString("Name"), "Ann");
    EXPECT_EQ(reserved.Hash(), plain.Hash());
    EXPECT_EQ(reserved.ToText(), plain.ToText());

    // Past the reserved room a new key still works; it just allocates.
    const std::size_t past = alloc::Count();
    reserved.SetInt("TotalLevelDone", 1);
    EXPECT_GT(alloc::Count() - past, 0u);
    EXPECT_EQ(reserved.GetInt("TotalLevelDone"), 1);
}

}  // namespace
