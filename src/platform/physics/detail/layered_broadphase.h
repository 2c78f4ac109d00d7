#pragma once
// Bullet's tree broadphase, knowing for each layer which of its entries are in each of its
// two trees (things that moved lately, things at rest). A ray that accepts only layers with
// few entries in a tree (a foot looking for the ground inside a crowd of soldiers' bones
// and capsules), or an overlap that does (sight looking for the player), tests those few
// instead of walking the tree, where the walk would go down to hundreds of leaves of
// other layers to turn them away one by one.
//
// It reads an entry's layers from its collision object, as the world writes them (solid
// colliders' mask in user index 2, triggers' in user index 3); LayersChanged() must follow
// any change to those.
//
// It also knows its entries by pair group. Bullet pairs an entry whose box outgrew its leaf
// by walking both trees at once; in a crowd, a soldier's bones and capsule meet dozens of
// other soldiers' there, none of which they may pair with. An entry that may pair with only
// a few (a kinematic bone: dynamic bodies and triggers) tests those few instead.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

#include <array>
#include <cstdint>
#include <vector>

namespace engine::detail {

class LayeredBroadphase final : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

    void LayersChanged() { stale_ = true; }

    // As rayTest, for a walk whose callback accepts only entries of `layers`: it is offered
    // every entry rayTest would offer it that is of those layers, and in another order.
    void RayTestLayers(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& walk, std::uint32_t layers,
                       const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0));

    // As walking both trees for the leaves whose box meets `volume`, offering `collide` those
    // of `layers` (and maybe others, which it turns away as a walk's leaves).
    void VolumeTestLayers(const btDbvtVolume& volume, std::uint32_t layers, btDbvt::ICollide& collide,
                          btAlignedObjectArray<const btDbvtNode*>& stack);

private:
    // Entries by a 32-bit key (their layers, or their pair group): those whose key is bit i
    // at [start[i], start[i + 1]), those of several bits last. One array, so that entries
    // moving between the trees never make a list outgrow its storage in a steady scene.
    struct MaskIndex {
        using KeyOf = std::uint32_t (*)(const btDbvtProxy&);
        static constexpr std::size_t kMixed = 32;
        explicit MaskIndex(KeyOf key) : keyOf(key) {}
        KeyOf keyOf;
        std::array<std::uint32_t, kMixed + 2> start{};
        std::vector<const btDbvtProxy*> entries;
        void Build(const btDbvtProxy* const* lists, int count, std::size_t capacity);
        std::size_t Count(std::uint32_t bits) const;
        template <class Offer>
        void ForEach(std::uint32_t bits, const Offer& offer) const;
    };
    static std::uint32_t LayersOf(const btDbvtProxy& entry);
    static std::uint32_t GroupOf(const btDbvtProxy& entry);

    void Reindex();
    void ReindexGroups();
    // Whether an entry that moved finds its pairs among the few it may pair with rather than
    // by walking the trees; and that search, as Bullet's walk would make them.
    bool FewPartners(const btDbvtProxy& entry) const;
    void PairWithPartners(btDbvtProxy& entry);
    // Whether the ray tests the tree's entries of `layers` from the index rather than walking it.
    bool Indexed(int tree, std::uint32_t layers) const;
    // Offers the ray what the tree holds of `layers`, from the index or by walking it.
    void RayTestTree(int tree, bool indexed, const btVector3& from, const btVector3& to, btBroadphaseRayCallback& walk,
                     std::uint32_t layers, const btVector3& aabbMin, const btVector3& aabbMax);

    // Whether `count` entries are few enough to test one by one rather than walk `leaves`:
    // at most kFew, and at most one in kOthersPerEntry (rays and pair searches alike).
    static constexpr std::size_t kFew = 32;
    static constexpr std::size_t kOthersPerEntry = 4;
    static bool Few(std::size_t count, int leaves) {
        return count <= kFew && count * kOthersPerEntry <= static_cast<std::size_t>(leaves);
    }
    std::array<MaskIndex, 2> index_{MaskIndex{LayersOf}, MaskIndex{LayersOf}};  // as m_sets: moving, at rest
    bool stale_ = true;
    MaskIndex groups_{GroupOf};  // of both trees: an entry's partners may be in either
    bool groupsStale_ = true;
};

}  // namespace engine::detail
