// The animator's humanoid rig: bone lookup, the root-motion and IK steps of the
// components on its object, IK goals, and the solver that turns the mapped bones.

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/avatar.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace engine {

namespace {

// Searches depth-first and in child order, so with duplicate names the first one met on the way
// down wins. The root itself is not tested, and null means no descendant has the name.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

std::size_t Index(HumanBodyBones bone) { return static_cast<std::size_t>(bone); }
std::size_t Index(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }

}  // namespace

// --- bones ---------------------------------------------------------------------------------------

void Animator::BindBones() const {
    // The flag goes up before any lookup, so a bind that finds nothing still counts as done;
    // GetBoneTransform asks again only for bones that have a path but no transform. Every
    // reference is emptied first, so a changed avatar leaves no bones of the old one behind.
    bonesBound_ = true;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto& ref = bones_[static_cast<std::size_t>(i)];
        ref.Reset();
        if (!avatar_ || !attached()) continue;
        const std::string& path = avatar_->bones[static_cast<HumanBodyBones>(i)];
        if (path.empty()) continue;
        Transform* t = transform().Find(path);
        // A bare name that Find did not resolve may sit at any depth below the animator. A path
        // with a slash names an exact place, so it gets no such second search and the bone stays
        // empty.
        if (!t && path.find('/') == std::string::npos) t = FindBelow(transform(), path);
        ref.Reset(t);
    }
    // How the mapped bones hang from each other, for composing their poses.
    uniformRig_ = true;
    // A mapped parent counts only when it is the direct parent. An unmapped transform in between
    // leaves -1, and Pose then reads that bone's world pose from its transform. One bone with
    // uneven local scale turns composing off for the whole rig, because a pose carries its scale
    // as a single number.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        parentBone_[static_cast<std::size_t>(i)] = -1;
        ancestors_[static_cast<std::size_t>(i)] = 0;
        Transform* t = bones_[static_cast<std::size_t>(i)].get();
        if (!t) continue;
        const Vector3 s = t->localScale();
        if (s.x != s.y || s.y != s.z) uniformRig_ = false;
        for (int j = 0; j < kHumanBoneCount; ++j)
            if (t->parent() && bones_[static_cast<std::size_t>(j)].get() == t->parent())
                parentBone_[static_cast<std::size_t>(i)] = j;
    }
    // Collects every mapped bone above each bone as a bit mask. If upper arm, lower arm and hand
    // hang directly from each other, the hand's mask has the bits of both arm bones. The count in
    // n bounds the walk. One bit per bone means kHumanBoneCount must fit in an unsigned.
    for (int i = 0; i < kHumanBoneCount; ++i)
        for (int p = parentBone_[static_cast<std::size_t>(i)], n = 0; p >= 0 && n < kHumanBoneCount;
             p = parentBone_[static_cast<std::size_t>(p)], ++n)
            ancestors_[static_cast<std::size_t>(i)] |= 1u << p;
    // A turned bone's own pose and those of every mapped bone below it go stale.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kHumanBoneCount); ++i) {
        stales_[i] = 1u << i;
        for (std::size_t j = 0; j < static_cast<std::size_t>(kHumanBoneCount); ++j)
            if (ancestors_[j] & (1u << i)) stales_[i] |= 1u << j;
    }
}

// Binds lazily. The range test must come first, since the bone is used as an array index right
// after it. A bone without a path in the avatar gives null and causes no new search.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    const int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount || !avatar_) return nullptr;
    // Bones found missing are looked for again: the rig may be built after the avatar is set.
    if (!bonesBound_ || (!bones_[Index(bone)] && !avatar_->bones[bone].empty())) BindBones();
    return bones_[Index(bone)].get();
}

// --- the steps -------------------------------------------------------------------------------------

namespace {
template <class F>
void ForEachRunningOn(GameObject& object, const Component* self, F&& step) {
    // By index: a step may add components, which wait for the next frame.
    const std::size_t count = object.components().size();
    // The count taken beforehand keeps added components out, and the live size is tested again
    // because a step may also remove some.
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c && c != self && !c->isTransform() && c->started() && c->isActiveAndEnabled() && !c->destroyed()) step(*c);
    }
}
}  // namespace

void Animator::RunMoveStep() {
    if (!attached()) return;
    ForEachRunningOn(gameObject(), this, [](Component& c) { c.OnAnimationMove(); });
}

void Animator::ApplyBuiltinRootMotion() {
    if (!attached()) return;
    // Both deltas are in world space: the position is added to the world position, and the
    // rotation multiplies from the left, so it turns about world axes and not the object's own.
    transform().SetPosition(transform().position() + deltaPosition_);
    transform().SetRotation(deltaRotation_ * transform().rotation());
}

// The order matters: last frame's turns are taken back first, so the steps see the animated pose,
// then the goals are emptied, then each layer with a pass may set them, and one solve follows for
// all layers. A later layer overwrites what an earlier one set for the same goal.
void Animator::RunIKSteps() {
    if (!attached()) return;
    RestorePose();
    ResetGoals();
    // Without a controller there is still one pass, reported as layer 0.
    const int layers = controller_ ? layerCount() : 1;
    for (int i = 0; i < layers; ++i) {
        int pass = 1;
        if (controller_) pass = controller_->layers()[static_cast<std::size_t>(i)].ikPass;
        if (pass < 0) pass = i == 0 ? 1 : 0;
        if (pass == 0) continue;
        // The setters accept values only while this flag is up, because goals set at another time
        // would be wiped by the next ResetGoals before any solve.
        inIK_ = true;
        ForEachRunningOn(gameObject(), this, [i](Component& c) { c.OnAnimationIK(i); });
        inIK_ = false;
    }
    if (ikUsed_) Solve();
}

// --- goals -------------------------------------------------------------------------------------------

bool Animator::IKAllowed(const char* what) const {
    if (inIK_) return true;
    if (attached()) log().Warning(std::string(what) + " can only be called in an IK step", this);
    return false;
}

// Goals live for one run of the IK steps, so a component must set them again every frame. With
// ikUsed_ down the solver is skipped altogether.
void Animator::ResetGoals() {
    goals_ = {};
    lookAt_ = LookAt{};
    ikUsed_ = false;
}

// A position alone moves nothing: the solver also needs a weight above 0, and only the weight
// setters mark IK as used.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    if (!IKAllowed("SetIKPosition")) return;
    goals_[Index(goal)].position = position;
    goals_[Index(goal)].positionSet = true;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (!IKAllowed("SetIKPositionWeight")) return;
    goals_[Index(goal)].positionWeight = Mathf::Clamp01(weight);
    ikUsed_ = true;
}

// Normalised on the way in, because the solver multiplies and blends this rotation as a unit
// quaternion.
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    if (!IKAllowed("SetIKRotation")) return;
    goals_[Index(goal)].rotation = rotation.normalized();
    goals_[Index(goal)].rotationSet = true;
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (!IKAllowed("SetIKRotationWeight")) return;
    goals_[Index(goal)].rotationWeight = Mathf::Clamp01(weight);
    ikUsed_ = true;
}

namespace {
HumanBodyBones EndOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot: return HumanBodyBones::LeftFoot;
        case AvatarIKGoal::RightFoot: return HumanBodyBones::RightFoot;
        case AvatarIKGoal::LeftHand: return HumanBodyBones::LeftHand;
        case AvatarIKGoal::RightHand: return HumanBodyBones::RightHand;
    }
    return HumanBodyBones::LeftFoot;
}
}  // namespace

// Until a position is set, the goal reads as where the end bone is now. Inside an IK step that is
// the animated place, since the pose was restored before the steps ran. With no such bone it is
// zero.
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const IKGoalState& g = goals_[Index(goal)];
    if (g.positionSet) return g.position;
    Transform* end = GetBoneTransform(EndOf(goal));
    return end ? end->position() : Vector3::zero();
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const IKGoalState& g = goals_[Index(goal)];
    if (g.rotationSet) return g.rotation;
    Transform* end = GetBoneTransform(EndOf(goal));
    return end ? end->rotation() : Quaternion::identity();
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].rotationWeight; }

// The overall weight multiplies each part's own weight in SolveLookAt, so 0 here switches the look
// off whatever the other values are.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    if (!IKAllowed("SetLookAtWeight")) return;
    lookAt_.weight = Mathf::Clamp01(weight);
    lookAt_.body = Mathf::Clamp01(bodyWeight);
    lookAt_.head = Mathf::Clamp01(headWeight);
    lookAt_.eyes = Mathf::Clamp01(eyesWeight);
    lookAt_.clamp = Mathf::Clamp01(clampWeight);
    ikUsed_ = true;
}

void Animator::SetLookAtPosition(const Vector3& position) {
    if (!IKAllowed("SetLookAtPosition")) return;
    lookAt_.position = position;
}

// --- the solver ----------------------------------------------------------------------------------------

void Animator::Save(HumanBodyBones bone, Transform& t) {
    // Only the first save since the last restore counts. A second one would record a rotation the
    // solver had already turned, and the animated one would be lost.
    if (turned_[Index(bone)]) return;
    savedPose_[Index(bone)] = t.localRotation();
    turned_[Index(bone)] = true;
}

void Animator::RestorePose() {
    // The headless animated pose is the one the solver found: it goes back before the
    // next solve, so goals never pile up frame over frame.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (!turned_[static_cast<std::size_t>(i)]) continue;
        // The mark is dropped even when the bone's transform is gone, so the next solve saves
        // afresh.
        turned_[static_cast<std::size_t>(i)] = false;
        if (Transform* t = bones_[static_cast<std::size_t>(i)].get())
            t->SetLocalRotation(savedPose_[static_cast<std::size_t>(i)]);
    }
}

// Gives a bone's world pose, worked out at most once until SetLocal marks it stale. The bone must
// exist, as its reference is used unchecked; callers look it up first.
const Animator::BonePose& Animator::Pose(HumanBodyBones bone) {
    const std::size_t i = Index(bone);
    if (posesValid_ & (1u << i)) return poses_[i];
    Transform& t = *bones_[i].get();
    BonePose& pose = poses_[i];
    if (const BonePose* up = ComposedFrom(bone)) {
        // Composes from the mapped parent, which may recurse up the chain. With an unrotated
        // parent at height 1 and scale 2, a local height of 0.5 lands at 1 + 0.5 * 2 = 2.
        pose.position = up->position + up->rotation * (t.localPosition() * up->scale);
        pose.rotation = up->rotation * t.localRotation();
        pose.scale = up->scale * t.localScale().x;
    } else {
        pose.position = t.position();
        pose.rotation = t.rotation();
        pose.scale = t.lossyScale().x;
    }
    posesValid_ |= 1u << i;
    return pose;
}

const Animator::BonePose* Animator::ComposedFrom(HumanBodyBones bone) {
    // Null tells Pose to read the transform itself: the bone has no mapped direct parent, the rig
    // is unevenly scaled, or the parent is gone.
    const int p = parentBone_[Index(bone)];
    if (p >= 0 && uniformRig_ && bones_[static_cast<std::size_t>(p)]) return &Pose(static_cast<HumanBodyBones>(p));
    return nullptr;
}

void Animator::SetLocal(HumanBodyBones bone, Transform& t, const Quaternion& local) {
    t.SetLocalRotation(local);
    // Every mapped bone below must be composed again. The bone itself keeps its
    // position and scale, which its own turn does not move: only its rotation is new.
    const std::size_t i = Index(bone);
    // Read before the mask is cleared, because stales_ includes the bone itself. A pose that was
    // never worked out has no position to keep and stays invalid.
    const bool kept = posesValid_ & (1u << i);
    posesValid_ &= ~stales_[i];
    if (!kept) return;
    const BonePose* up = ComposedFrom(bone);
    poses_[i].rotation = up ? up->rotation * t.localRotation() : t.rotation();
    posesValid_ |= 1u << i;
}

void Animator::Solve() {
    // Poses kept from the last solve are worthless now, as the bones have been restored or
    // animated since.
    posesValid_ = 0;
    // The body turns first, so the limbs reach their goals from where it left them.
    if (lookAt_.weight > 0) SolveLookAt();
    SolveLimb(AvatarIKGoal::LeftFoot, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg,
              HumanBodyBones::LeftFoot);
    SolveLimb(AvatarIKGoal::RightFoot, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg,
              HumanBodyBones::RightFoot);
    SolveLimb(AvatarIKGoal::LeftHand, HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm,
              HumanBodyBones::LeftHand);
    SolveLimb(AvatarIKGoal::RightHand, HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm,
              HumanBodyBones::RightHand);
}

// Two-bone solver: works out all new world rotations from the animated poses first, then writes
// them from root to end as local rotations. A limb with any of its three bones missing is left
// alone.
void Animator::SolveLimb(AvatarIKGoal goal, HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end) {
    const IKGoalState& g = goals_[Index(goal)];
    if (g.positionWeight <= 0 && g.rotationWeight <= 0) return;
    Transform* a = GetBoneTransform(upper);
    Transform* b = GetBoneTransform(lower);
    Transform* c = GetBoneTransform(end);
    if (!a || !b || !c) return;
    Save(upper, *a);
    Save(lower, *b);
    Save(end, *c);
    const BonePose pa = Pose(upper), pb = Pose(lower), pc = Pose(end);
    Quaternion turnA = Quaternion::identity(), turnB = Quaternion::identity();

    if (g.positionWeight > 0 && g.positionSet) {
        const Vector3 A = pa.position, B = pb.position, C = pc.position;
        // The weight moves the target, not the result: at 0.5 the limb reaches for the point
        // halfway between the animated end and the goal.
        const Vector3 target = Vector3::LerpUnclamped(C, g.position, g.positionWeight);
        const float la = (B - A).magnitude(), lb = (C - B).magnitude();
        const float reach = (target - A).magnitude();
        // Zero-length bones, or a target on the root joint, give no direction to divide by or turn
        // to, so the limb keeps its bend.
        if (la > 1e-5f && lb > 1e-5f && reach > 1e-5f) {
            // 1. Bend the middle joint so the chain spans the distance to the target
            //    (straight when out of reach), in the limb's own plane.
            const float d = Mathf::Clamp(reach, std::abs(la - lb), la + lb);
            // Law of cosines for the angle at the middle joint. With both bones 1 long and a
            // target 1 away it is (1 + 1 - 1) / 2 = 0.5, a 60 degree angle; a target 3 away is
            // clamped to 2 and gives -1, a straight limb.
            const float cosKnee = Mathf::Clamp((la * la + lb * lb - d * d) / (2 * la * lb), -1.0f, 1.0f);
            const float sinKnee = std::sqrt(std::max(0.0f, 1 - cosKnee * cosKnee));
            // u points from the middle joint back to the root joint, and side is the part of the
            // lower bone at right angles to it. Together they span the plane the limb already
            // bends in.
            const Vector3 u = (A - B) / la;
            Vector3 side = (C - B) - u * Vector3::Dot(C - B, u);
            if (side.sqrMagnitude() < 1e-10f) {
                // A straight limb has no plane: knees bend forward, elbows back.
                const bool leg = goal == AvatarIKGoal::LeftFoot || goal == AvatarIKGoal::RightFoot;
                const Vector3 facing = transform().forward();
                // The hint is where the end goes relative to the middle joint: a foot drawn
                // backwards pushes the knee forward, a hand drawn forwards pushes the elbow back.
                const Vector3 hint = leg ? -facing : facing;
                side = hint - u * Vector3::Dot(hint, u);
                // The limb lies along the facing itself, so that hint has no sideways part. The
                // right axis is perpendicular to the facing and always has one.
                if (side.sqrMagnitude() < 1e-10f) {
                    const Vector3 right = transform().right();
                    side = right - u * Vector3::Dot(right, u);
                }
            }
            const Vector3 wanted = u * cosKnee + side.normalized() * sinKnee;
            turnB = Quaternion::FromToRotation(C - B, wanted);
            // 2. Swing the whole limb from its root onto the target.
            const Vector3 bentEnd = B + turnB * (C - B);
            // Within reach, the bent chain is already as long as the distance to the target, so
            // turning it about the root joint puts the end on the target.
            turnA = Quaternion::FromToRotation(bentEnd - A, target - A);
        }
    }
    // Each bone's new world rotation is its turns applied on top of its animated one;
    // its local rotation follows from its parent's new world rotation.
    const Quaternion worldParentOfA = pa.rotation * Quaternion::Inverse(a->localRotation());
    const Quaternion worldParentOfB = pb.rotation * Quaternion::Inverse(b->localRotation());
    const Quaternion worldParentOfC = pc.rotation * Quaternion::Inverse(c->localRotation());
    const Quaternion rotA = turnA * pa.rotation;
    // The rightmost turn applies first: the lower bone bends at its joint and is then swung along
    // with the whole limb.
    const Quaternion rotB = turnA * turnB * pb.rotation;
    const Quaternion rotC = g.rotationWeight > 0 && g.rotationSet
                                ? Quaternion::Slerp(pc.rotation, g.rotation, g.rotationWeight)
                                : pc.rotation;  // the end keeps its animated turn unless told
    SetLocal(upper, *a, Quaternion::Inverse(worldParentOfA) * rotA);
    // If other transforms sit between the two bones, they were carried along by the upper bone's
    // turn, so the lower bone's parent is its old rotation with turnA on top. The end bone below
    // is treated alike, with both turns.
    const Quaternion newParentOfB = b->parent() == a ? rotA : turnA * worldParentOfB;
    SetLocal(lower, *b, Quaternion::Inverse(newParentOfB) * rotB);
    const Quaternion newParentOfC = c->parent() == b ? rotB : turnA * turnB * worldParentOfC;
    SetLocal(end, *c, Quaternion::Inverse(newParentOfC) * rotC);
}

void Animator::SolveLookAt() {
    // The clamp limits how far from the body's facing the look may go.
    const float limit = (1 - lookAt_.clamp) * 180.0f * Mathf::Deg2Rad;
    // The sine and cosine are worked out again only when the limit changes. A clamp of 0 allows
    // 180 degrees, 0.5 allows 90 and 1 only the facing itself.
    if (!(limit == clampLimit_.limit)) clampLimit_ = {limit, std::cos(limit), std::sin(limit)};
    const float cosLimit = clampLimit_.cos, sinLimit = clampLimit_.sin;
    const Vector3 facing = transform().forward();
    struct Part {
        HumanBodyBones bone;
        float weight;
    };
    // From the body outwards, since each turn carries the parts below it: the head is aimed from
    // where the body left it, the eyes from where the head did. The spine stands in when no chest
    // is mapped.
    const Part parts[] = {
        {GetBoneTransform(HumanBodyBones::Chest) ? HumanBodyBones::Chest : HumanBodyBones::Spine, lookAt_.body},
        {HumanBodyBones::Head, lookAt_.head},
        {HumanBodyBones::LeftEye, lookAt_.eyes},
        {HumanBodyBones::RightEye, lookAt_.eyes}};
    for (const Part& part : parts) {
        const float w = part.weight * lookAt_.weight;
        Transform* t = GetBoneTransform(part.bone);
        if (!t || w <= 0) continue;
        // Read inside the loop, so it includes the turns the earlier parts have just made.
        const BonePose pose = Pose(part.bone);
        Vector3 to = lookAt_.position - pose.position;
        const float distance = to.magnitude();
        if (distance < 1e-5f) continue;
        to = to / distance;
        if (Vector3::Dot(facing, to) < cosLimit) {
            // Beyond the clamp: as far as it allows, in the plane of facing and target.
            Vector3 across = to - facing * Vector3::Dot(facing, to);
            // A target exactly behind has no sideways part, so the look goes round by the right.
            if (across.sqrMagnitude() < 1e-10f) across = transform().right();
            // Sine and cosine of the limit give a unit direction exactly at the limit. With 90
            // degrees allowed, a target 120 degrees to the right becomes straight right.
            to = facing * cosLimit + across.normalized() * sinLimit;
        }
        Save(part.bone, *t);
        // The bone's own forward axis is taken as the direction it looks in.
        Quaternion turn = Quaternion::FromToRotation(pose.rotation * Vector3::forward(), to);
        // Part of the way for a partial weight; a normalised blend is close enough for a look.
        if (w < 1) turn = Quaternion::Lerp(Quaternion::identity(), turn, w);
        const Quaternion parent = pose.rotation * Quaternion::Inverse(t->localRotation());
        SetLocal(part.bone, *t, Quaternion::Inverse(parent) * turn * pose.rotation);
    }
}

}  // namespace engine
