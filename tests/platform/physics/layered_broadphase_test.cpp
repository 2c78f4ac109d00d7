// The layered broadphase against Bullet's own tree broadphase, fed the same entries and the
// same moves: where it looks for a moved entry's pairs among the few it may pair with, it
// must find every pair Bullet's walk of both trees finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/detail/layered_broadphase.h"

namespace engine::detail {
namespace {

// The world's pair groups and what each may pair with (as its MaskFor).
constexpr int kDynamic = 1, kStatic = 2, kKinematic = 4, kStaticTrigger = 8, kBodyTrigger = 16, kController = 32;
int MaskOf(int group) {
    switch (group) {
        case kStatic: return kDynamic | kBodyTrigger;
        case kKinematic:
        case kController: return kDynamic | kStaticTrigger | kBodyTrigger;
        case kStaticTrigger: return kDynamic | kKinematic | kController | kBodyTrigger;
        default: return -1;
    }
}

struct Entry {
    btCollisionObject object;
    btBroadphaseProxy* ours = nullptr;
    btBroadphaseProxy* bullets = nullptr;
    btVector3 at{0, 0, 0};
    btVector3 half{0.3f, 0.5f, 0.3f};
};

using Pairs = std::set<std::pair<const void*, const void*>>;

// The pairs in the cache whose entries' leaves still meet: Bullet drops the others a few
// at a time, at a pace that depends on how many pairs it was offered.
Pairs LivePairs(btBroadphaseInterface& broadphase) {
    Pairs out;
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* a = static_cast<const btDbvtProxy*>(pairs[i].m_pProxy0);
        const auto* b = static_cast<const btDbvtProxy*>(pairs[i].m_pProxy1);
        if (!Intersect(a->leaf->volume, b->leaf->volume)) continue;
        out.insert(std::minmax(a->m_clientObject, b->m_clientObject));
    }
    return out;
}

TEST(LayeredBroadphaseTest, AMovedEntryFindsThePairsBulletsWalkFinds) {
    // A packed crowd of kinematic bones and controllers (each may pair with only the few
    // dynamic bodies and triggers), among static boxes, dynamic bodies and triggers (which
    // may pair with anything, so they walk). Each frame some bones shuffle a little, some
    // jump, some stand still until they rest; halfway, entries join and one leaves.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    LayeredBroadphase ours;
    btDbvtBroadphase bullets;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(-3, 3), step(-0.2f, 0.2f), chance(0, 1);

    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<int> groups;
    const auto add = [&](int group) {
        auto e = std::make_unique<Entry>();
        e->at = btVector3(spot(random), spot(random) * 0.3f, spot(random));
        e->object.setUserIndex2(1);
        const btVector3 lo = e->at - e->half, hi = e->at + e->half;
        e->ours = ours.createProxy(lo, hi, 0, &e->object, group, MaskOf(group), &dispatcher);
        e->bullets = bullets.createProxy(lo, hi, 0, &e->object, group, MaskOf(group), &dispatcher);
        entries.push_back(std::move(e));
        groups.push_back(group);
    };
    for (int i = 0; i < 48; ++i) add(kKinematic);
    for (int i = 0; i < 8; ++i) add(kController);
    for (int i = 0; i < 8; ++i) add(kStatic);
    for (int i = 0; i < 4; ++i) add(kDynamic);
    add(kStaticTrigger);
    add(kBodyTrigger);

    std::size_t mostPairs = 0;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 120) {
            add(kDynamic);
            ours.destroyProxy(entries[3]->ours, &dispatcher);
            bullets.destroyProxy(entries[3]->bullets, &dispatcher);
            entries.erase(entries.begin() + 3);
            groups.erase(groups.begin() + 3);
        }
        if (frame == 121) add(kBodyTrigger);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (groups[i] == kStatic || groups[i] == kStaticTrigger) continue;
            Entry& e = *entries[i];
            const float roll = chance(random);
            // Bones stand still for stretches of frames, so some come to rest and wake again.
            if ((frame / 40 + i) % 3 == 0 || roll < 0.2f) continue;
            if (roll > 0.97f)
                e.at = btVector3(spot(random), 0, spot(random));
            else
                e.at += btVector3(step(random), 0, step(random));
            const btVector3 lo = e.at - e.half, hi = e.at + e.half;
            ours.setAabb(e.ours, lo, hi, &dispatcher);
            bullets.setAabb(e.bullets, lo, hi, &dispatcher);
        }
        ours.calculateOverlappingPairs(&dispatcher);
        bullets.calculateOverlappingPairs(&dispatcher);
        const Pairs expected = LivePairs(bullets);
        mostPairs = std::max(mostPairs, expected.size());
        ASSERT_EQ(LivePairs(ours), expected) << "frame " << frame;
    }
    EXPECT_GT(mostPairs, 10u);  // the crowd met the few it may pair with
    for (auto& e : entries) {
        ours.destroyProxy(e->ours, &dispatcher);
        bullets.destroyProxy(e->bullets, &dispatcher);
    }
}

}  // namespace
}  // namespace engine::detail
