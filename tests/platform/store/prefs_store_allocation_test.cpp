/*
 * Checks that looking up ints and floats in an in-memory PrefsStore allocates nothing on the heap,
 * whether the key is present, missing or of another kind. Setup that allocates runs before the
 * counter is created, the loop only reads and adds up results, and the expectations run once the
 * count is saved.
 */
#include "platform/store/prefs_store.h"

#include <gtest/gtest.h>

#include <string>

#include "support/allocation_counter.h"

namespace {

using engine::PrefsStore;

TEST(PrefsStoreAllocation, IntAndFloatReadsDoNotAllocate) {
    PrefsStore store;
    // Keys longer than any small-string buffer, so building a std::string would allocate.
    const std::string intKey = "progression.chapter-three.best-time-in-frames";
    const std::string floatKey = "settings.audio.master-volume-linear-gain";
    store.SetInt(intKey, 12);
    store.SetFloat(floatKey, 0.75f);
    store.SetString("settings.player.display-name-for-the-scoreboard", "Ash");

    int sumOfInts = 0;
    float sumOfFloats = 0.0f;
    bool allKnown = true;
    engine::test::CountAllocations counter;
    for (int n = 0; n < 100; ++n) {
        sumOfInts += store.GetInt("progression.chapter-three.best-time-in-frames");
        sumOfInts += store.GetInt("progression.chapter-four.best-time-in-frames-missing", 1);
        sumOfFloats += store.GetFloat("settings.audio.master-volume-linear-gain");
        sumOfFloats += store.GetFloat("settings.player.display-name-for-the-scoreboard", 1.0f);
        allKnown = allKnown && store.HasKey(intKey) && store.KindOf(floatKey).has_value();
    }
    // Saved before the first expectation, so later allocations can't enter the measured count.
    const long allocations = counter.count();

    EXPECT_EQ(allocations, 0);
    // The counter itself must see allocations, or the zero above proves nothing.
    const std::string copied = store.GetString("missing", "a default long enough to need the heap, surely");
    EXPECT_GT(counter.count(), 0);
    // Each pass adds the stored 12 and the default 1, and for floats 0.75 and the default 1.0.
    // Quarters add up exactly in binary, so plain equality holds.
    EXPECT_EQ(sumOfInts, 100 * 13);
    EXPECT_EQ(sumOfFloats, 100 * 1.75f);
    EXPECT_TRUE(allKnown);
}

}  // namespace
