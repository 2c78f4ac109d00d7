#include "platform/physics/detail/layered_broadphase.h"

#include <bit>

namespace engine::detail {

namespace {

// Where an entry with this key is listed: its bit's slot, the mixed slot, or none (a key
// no walk accepts).
std::size_t ListedSlot(std::uint32_t key, std::size_t mixed) {
    if (key == 0) return mixed + 1;
    return std::has_single_bit(key) ? static_cast<std::size_t>(std::countr_zero(key)) : mixed;
}

// Offers a leaf of the tree walk to the ray's callback, as Bullet's own walk does.
struct LeafToWalk : btDbvt::ICollide {
    explicit LeafToWalk(btBroadphaseRayCallback& w) : walk(w) {}
    void Process(const btDbvtNode* leaf) override { walk.process(static_cast<const btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& walk;
};

}  // namespace

std::uint32_t LayeredBroadphase::LayersOf(const btDbvtProxy& entry) {
    const auto* object = static_cast<const btCollisionObject*>(entry.m_clientObject);
    return static_cast<std::uint32_t>(object->getUserIndex2()) | static_cast<std::uint32_t>(object->getUserIndex3());
}

std::uint32_t LayeredBroadphase::GroupOf(const btDbvtProxy& entry) {
    return static_cast<std::uint32_t>(entry.m_collisionFilterGroup);
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    stale_ = groupsStale_ = true;
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    stale_ = groupsStale_ = true;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    // Only an entry that was at rest changes tree here; a moving one stays where it is.
    auto* entry = static_cast<btDbvtProxy*>(proxy);
    const bool resting = entry->stage == STAGECOUNT;
    if (groupsStale_) ReindexGroups();
    if (m_deferedcollide || !FewPartners(*entry)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    } else {
        // Bullet would walk both trees for the entry's pairs right here, where its leaf moved
        // to the moving tree or outgrew its box; deferred, it only moves the leaf, and counts
        // a grown box as an update done.
        const unsigned updates = m_updates_done;
        m_deferedcollide = true;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        m_deferedcollide = false;
        if (resting || m_updates_done != updates) PairWithPartners(*entry);
    }
    if (resting && entry->stage != STAGECOUNT) stale_ = true;
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The step moves entries that stood still into the tree at rest, and no other way.
    const int resting = m_sets[1].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (m_sets[1].m_leaves != resting) stale_ = true;
}

void LayeredBroadphase::resetPool(btDispatcher* dispatcher) {
    stale_ = groupsStale_ = true;
    btDbvtBroadphase::resetPool(dispatcher);
}

void LayeredBroadphase::MaskIndex::Build(const btDbvtProxy* const* lists, int count, std::size_t capacity) {
    std::array<std::uint32_t, kMixed + 2> sizes{};
    for (int i = 0; i < count; ++i)
        for (const btDbvtProxy* entry = lists[i]; entry; entry = entry->links[1])
            ++sizes[ListedSlot(keyOf(*entry), kMixed)];
    std::uint32_t at = 0;
    for (std::size_t slot = 0; slot <= kMixed; ++slot) {
        start[slot] = at;
        at += sizes[slot];
    }
    start[kMixed + 1] = at;
    entries.reserve(capacity);
    entries.resize(at);
    std::array<std::uint32_t, kMixed + 2> next = start;
    for (int i = 0; i < count; ++i)
        for (const btDbvtProxy* entry = lists[i]; entry; entry = entry->links[1]) {
            const std::size_t slot = ListedSlot(keyOf(*entry), kMixed);
            if (slot <= kMixed) entries[next[slot]++] = entry;
        }
}

std::size_t LayeredBroadphase::MaskIndex::Count(std::uint32_t bits) const {
    // Masks mostly name all layers but a few: count what they leave out.
    const auto size = [this](std::uint32_t bits) {
        std::size_t n = 0;
        for (; bits != 0; bits &= bits - 1) {
            const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
            n += start[layer + 1] - start[layer];
        }
        return n;
    };
    const std::size_t mixed = start[kMixed + 1] - start[kMixed];
    if (std::popcount(bits) <= 16) return size(bits) + mixed;
    return start[kMixed + 1] - size(~bits);
}

template <class Offer>
void LayeredBroadphase::MaskIndex::ForEach(std::uint32_t bits, const Offer& offer) const {
    for (std::uint32_t rest = bits; rest != 0; rest &= rest - 1) {
        const auto bit = static_cast<std::size_t>(std::countr_zero(rest));
        for (std::uint32_t i = start[bit]; i < start[bit + 1]; ++i) offer(entries[i]);
    }
    for (std::uint32_t i = start[kMixed]; i < start[kMixed + 1]; ++i)
        if (keyOf(*entries[i]) & bits) offer(entries[i]);
}

void LayeredBroadphase::Reindex() {
    // Bullet lists each tree's entries by stage: the moving tree's in the first stages, the
    // resting tree's in the last.
    const auto capacity = static_cast<std::size_t>(m_sets[0].m_leaves + m_sets[1].m_leaves);
    index_[0].Build(m_stageRoots, STAGECOUNT, capacity);
    index_[1].Build(m_stageRoots + STAGECOUNT, 1, capacity);
    stale_ = false;
}

void LayeredBroadphase::ReindexGroups() {
    const auto capacity = static_cast<std::size_t>(m_sets[0].m_leaves + m_sets[1].m_leaves);
    groups_.Build(m_stageRoots, STAGECOUNT + 1, capacity);
    groupsStale_ = false;
}

bool LayeredBroadphase::FewPartners(const btDbvtProxy& entry) const {
    const std::size_t count = groups_.Count(static_cast<std::uint32_t>(entry.m_collisionFilterMask));
    return Few(count, m_sets[0].m_leaves + m_sets[1].m_leaves);
}

void LayeredBroadphase::PairWithPartners(btDbvtProxy& entry) {
    // The walk offers the pair cache every leaf that meets the entry's; the cache's filter
    // turns away all but the groups the entry's mask names, so those are all it needs.
    const btDbvtVolume& box = entry.leaf->volume;
    groups_.ForEach(static_cast<std::uint32_t>(entry.m_collisionFilterMask), [&](const btDbvtProxy* other) {
        if (other == &entry || !Intersect(other->leaf->volume, box)) return;
        m_paircache->addOverlappingPair(const_cast<btDbvtProxy*>(other), &entry);
        ++m_newpairs;
    });
}

bool LayeredBroadphase::Indexed(int tree, std::uint32_t layers) const {
    // The walk goes down to the few leaves near the ray; the index tests every entry of the
    // ray's layers. It pays where those are few and the rest of the tree is mostly others.
    const std::size_t count = index_[static_cast<std::size_t>(tree)].Count(layers);
    return Few(count, m_sets[tree].m_leaves);
}

void LayeredBroadphase::RayTestTree(int tree, bool indexed, const btVector3& from, const btVector3& to,
                                    btBroadphaseRayCallback& walk, std::uint32_t layers, const btVector3& aabbMin,
                                    const btVector3& aabbMax) {
    const btDbvt& set = m_sets[tree];
    if (!set.m_root) return;
    if (!indexed) {
        LeafToWalk leaves(walk);
        set.rayTestInternal(set.m_root, from, to, walk.m_rayDirectionInverse, walk.m_signs, walk.m_lambda_max, aabbMin,
                            aabbMax, m_rayTestStacks[0], leaves);
        return;
    }
    // The test the walk makes of a leaf's box, widened by the swept box's.
    index_[static_cast<std::size_t>(tree)].ForEach(layers, [&](const btDbvtProxy* entry) {
        const btDbvtVolume& box = entry->leaf->volume;
        btVector3 bounds[2] = {box.Mins() - aabbMax, box.Maxs() - aabbMin};
        btScalar enter = 1;
        if (btRayAabb2(from, walk.m_rayDirectionInverse, walk.m_signs, bounds, enter, 0, walk.m_lambda_max))
            walk.process(entry);
    });
}

void LayeredBroadphase::RayTestLayers(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& walk,
                                      std::uint32_t layers, const btVector3& aabbMin, const btVector3& aabbMax) {
    if (stale_) Reindex();
    const bool moving = Indexed(0, layers), resting = Indexed(1, layers);
    if (!moving && !resting) {
        rayTest(from, to, walk, aabbMin, aabbMax);
        return;
    }
    // Moving things first, as Bullet's own walk.
    RayTestTree(0, moving, from, to, walk, layers, aabbMin, aabbMax);
    RayTestTree(1, resting, from, to, walk, layers, aabbMin, aabbMax);
}

void LayeredBroadphase::VolumeTestLayers(const btDbvtVolume& volume, std::uint32_t layers, btDbvt::ICollide& collide,
                                         btAlignedObjectArray<const btDbvtNode*>& stack) {
    if (stale_) Reindex();
    for (int tree = 0; tree < 2; ++tree) {
        const btDbvt& set = m_sets[tree];
        if (!set.m_root) continue;
        if (!Indexed(tree, layers)) {
            set.collideTVNoStackAlloc(set.m_root, volume, stack, collide);
            continue;
        }
        index_[static_cast<std::size_t>(tree)].ForEach(layers, [&](const btDbvtProxy* entry) {
            if (Intersect(entry->leaf->volume, volume)) collide.Process(entry->leaf);
        });
    }
}

}  // namespace engine::detail
