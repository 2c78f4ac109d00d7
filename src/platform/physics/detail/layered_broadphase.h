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
    // The entries of one tree by layer: those of layer i at [start[i], start[i + 1]), those
    // of several layers last. One array, so that entries moving between the trees never
    // make a list outgrow its storage in a steady scene.
    struct LayerIndex {
        static constexpr std::size_t kMixed = 32;
        std::array<std::uint32_t, kMixed + 2> start{};
        std::vector<const btDbvtProxy*> entries;
        void Build(const btDbvtProxy* const* lists, int count, std::size_t capacity);
        std::size_t Count(std::uint32_t layers) const;
        template <class Offer>
        void ForEach(std::uint32_t layers, const Offer& offer) const;
    };

    void Reindex();
    // Whether the ray tests the tree's entries of `layers` from the index rather than walking it.
    bool Indexed(int tree, std::uint32_t layers) const;
    // Offers the ray what the tree holds of `layers`, from the index or by walking it.
    void RayTestTree(int tree, bool indexed, const btVector3& from, const btVector3& to, btBroadphaseRayCallback& walk,
                     std::uint32_t layers, const btVector3& aabbMin, const btVector3& aabbMax);

    // A tree is walked when it holds more than this many entries of the ray's layers, or
    // fewer than kOthersPerEntry times as many entries in all.
    static constexpr std::size_t kFew = 32;
    static constexpr std::size_t kOthersPerEntry = 4;
    std::array<LayerIndex, 2> index_;  // as m_sets: moving, at rest
    bool stale_ = true;
};

}  // namespace engine::detail
