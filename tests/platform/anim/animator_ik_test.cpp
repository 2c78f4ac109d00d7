/*
 * Drives foot and look-at IK on a small humanoid rig and checks where the bones end up. SetUp
 * builds the bones, maps them in an avatar, then puts an Animator and a probe on the body. A test
 * stores a callback in the probe and calls Step; during that frame the animator calls the probe's
 * OnAnimationIK, which runs the callback to set goals. The effect of a goal can be read from the
 * bones once Step returns, and a callback stays installed until a test replaces it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anim_fixture.h"
#include "platform/core/transform.h"

namespace engine::test {
namespace {

// Sets goals in the IK step, as a foot-placement or look-at component would.
class IKProbe final : public Component {
public:
    // Runs inside the IK step, where goals are accepted. While it is empty the step is still
    // counted but sets no goals.
    std::function<void(Animator&, int)> onIK;
    int moves = 0;
    int iks = 0;
    void OnAnimationMove() override { ++moves; }
    void OnAnimationIK(int layer) override {
        ++iks;
        // The Animator is dereferenced unchecked, so a probe given a callback must share its
        // object with one. The probe on the object without an animator leaves onIK empty.
        if (onIK) onIK(*GetComponent<Animator>(), layer);
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A body facing +Z: hips 1 m up, legs of two 0.5 m bones straight down, a spine up to
// the head 1.7 m up, and eyes.
class AnimatorIKTest : public AnimFixture {
protected:
    // Positions are local, so each chain adds up from the hips: a foot is at height 1 - 0.5 - 0.5
    // = 0, and the head at 1 + 0.2 + 0.2 + 0.2 + 0.1 = 1.7. No rotations are set, so the rest pose
    // faces +Z and the tests can work out their expected points by hand.
    void SetUp() override {
        body = Make("Body");
        auto bone = [&](const char* name, GameObject* parent, Vector3 local) {
            GameObject* o = Make(name, parent);
            o->transform().SetLocalPosition(local);
            return o;
        };
        GameObject* hips = bone("Hips", body, {0, 1, 0});
        // The side is also the sign of x, which puts the left leg at x = -0.1 and the right leg at
        // x = +0.1.
        for (float side : {-1.0f, 1.0f}) {
            const bool left = side < 0;
            GameObject* upper = bone(left ? "LeftUpperLeg" : "RightUpperLeg", hips, {0.1f * side, 0, 0});
            GameObject* lower = bone(left ? "LeftLowerLeg" : "RightLowerLeg", upper, {0, -0.5f, 0});
            bone(left ? "LeftFoot" : "RightFoot", lower, {0, -0.5f, 0});
        }
        GameObject* chest = bone("Chest", bone("Spine", hips, {0, 0.2f, 0}), {0, 0.2f, 0});
        GameObject* head = bone("Head", bone("Neck", chest, {0, 0.2f, 0}), {0, 0.1f, 0});
        bone("LeftEye", head, {-0.03f, 0.05f, 0.08f});
        bone("RightEye", head, {0.03f, 0.05f, 0.08f});

        auto avatar = std::make_shared<Avatar>();
        avatar->name = "Humanoid";
        // Paths and plain names both find their bones.
        avatar->bones[HumanBodyBones::Hips] = "Hips";
        avatar->bones[HumanBodyBones::LeftUpperLeg] = "Hips/LeftUpperLeg";
        avatar->bones[HumanBodyBones::LeftLowerLeg] = "Hips/LeftUpperLeg/LeftLowerLeg";
        // These bones are mapped by plain name although they sit several levels down, so the
        // lookup has to search below the body's direct children.
        for (HumanBodyBones b :
             {HumanBodyBones::LeftFoot, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg,
              HumanBodyBones::RightFoot, HumanBodyBones::Spine, HumanBodyBones::Chest, HumanBodyBones::Neck,
              HumanBodyBones::Head, HumanBodyBones::LeftEye, HumanBodyBones::RightEye})
            avatar->bones[b] = std::string(HumanBoneName(b));
        animator = body->AddComponent<Animator>();
        animator->SetAvatar(avatar);
        probe = body->AddComponent<IKProbe>();
    }

    // Dereferences the lookup, so pass only bones the avatar maps; an unmapped one such as
    // LeftHand gives null.
    Transform& Bone(HumanBodyBones b) { return *animator->GetBoneTransform(b); }
    void FootGoal(Vector3 goal, float weight) {
        // Captures by value because the callback runs in a later Step, after FootGoal has returned
        // and its parameters are gone.
        probe->onIK = [=](Animator& a, int) {
            a.SetIKPosition(AvatarIKGoal::LeftFoot, goal);
            a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, weight);
        };
    }

    GameObject* body = nullptr;
    Animator* animator = nullptr;
    IKProbe* probe = nullptr;
};

TEST_F(AnimatorIKTest, TheBoneMapFindsTheRigsChildren) {
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftLowerLeg)->gameObject().name(), "LeftLowerLeg");
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightEye)->gameObject().name(), "RightEye");
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr) << "unmapped";
    ExpectNear(Bone(HumanBodyBones::LeftFoot).position(), {-0.1f, 0, 0}, "rest");
}

TEST_F(AnimatorIKTest, AFootGoalWithinReachIsReachedByItsWeight) {
    const Vector3 rest{-0.1f, 0, 0};
    // The goal is sqrt(0.6² + 0.3²), about 0.67 m, from the hip at (-0.1, 1, 0). That is inside
    // the 1 m leg, so the knee has to bend.
    const Vector3 goal{-0.1f, 0.4f, 0.3f};
    struct Case {
        float weight;
        Vector3 expected;
    };
    // Weight 0 comes straight after weight 1, so a bend left over from the previous frame would
    // show. At 0.5 the foot should be halfway along the line from rest to goal, at (-0.1, 0.2,
    // 0.15).
    for (const Case c : {Case{1, goal}, Case{0, rest}, Case{0.5f, Vector3::Lerp(rest, goal, 0.5f)}}) {
        FootGoal(goal, c.weight);
        Step();
        ExpectNear(Bone(HumanBodyBones::LeftFoot).position(), c.expected, "foot");
        const Vector3 knee = Bone(HumanBodyBones::LeftLowerLeg).position();
        // Both bones must keep their 0.5 m length: the foot gets to the goal by turning joints,
        // not by moving the bones apart.
        EXPECT_NEAR((knee - Bone(HumanBodyBones::LeftUpperLeg).position()).magnitude(), 0.5f, 1e-4f);
        EXPECT_NEAR((Bone(HumanBodyBones::LeftFoot).position() - knee).magnitude(), 0.5f, 1e-4f);
        ExpectNear(Bone(HumanBodyBones::RightFoot).position(), {0.1f, 0, 0}, "the other foot stays");
    }
    // Goals last one frame: without one the leg is back in its animated pose.
    probe->onIK = nullptr;
    Step();
    ExpectNear(Bone(HumanBodyBones::LeftFoot).position(), rest, "restored");
    // Compared exactly: the thigh's own rotation must be put back, not merely turned until the
    // foot looks right.
    EXPECT_EQ(Bone(HumanBodyBones::LeftUpperLeg).localRotation(), Quaternion::identity());
}

TEST_F(AnimatorIKTest, AnUnreachableGoalStretchesTheLegStraightTowardIt) {
    const Vector3 hip{-0.1f, 1, 0};
    // From hip to goal is (0, -2, 1.5), 2.5 m long, which a 1 m leg cannot span. The direction is
    // (0, -0.8, 0.6), so the knee belongs at (-0.1, 0.6, 0.3) and the foot at (-0.1, 0.2, 0.6).
    const Vector3 goal{-0.1f, -1, 1.5f};
    FootGoal(goal, 1);
    Step();
    const Vector3 toward = (goal - hip).normalized();
    ExpectNear(Bone(HumanBodyBones::LeftLowerLeg).position(), hip + toward * 0.5f, "knee");
    ExpectNear(Bone(HumanBodyBones::LeftFoot).position(), hip + toward * 1.0f, "foot");
}

TEST_F(AnimatorIKTest, ARotationGoalTurnsTheFootByItsWeight) {
    const Quaternion turned = Quaternion::Euler(30, 0, 0);
    probe->onIK = [&](Animator& a, int) {
        a.SetIKRotation(AvatarIKGoal::LeftFoot, turned);
        a.SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1);
        // Goals and weights can be read back within the same IK step that set them.
        EXPECT_EQ(a.GetIKRotation(AvatarIKGoal::LeftFoot), turned);
        EXPECT_FLOAT_EQ(a.GetIKRotationWeight(AvatarIKGoal::LeftFoot), 1.0f);
    };
    Step();
    EXPECT_LT(Quaternion::Angle(Bone(HumanBodyBones::LeftFoot).rotation(), turned), 0.01f);
    ExpectNear(Bone(HumanBodyBones::LeftFoot).position(), {-0.1f, 0, 0}, "no position goal: it stays");
}

TEST_F(AnimatorIKTest, ALookAtPointsTheHeadAtTheTargetWithinTheClamp) {
    struct Case {
        Vector3 offset;  // of the target from the head
        float clamp;
        Vector3 facing;  // where the head ends up looking
    };
    const float s = 0.70710678f;
    for (const Case c : {Case{{1, 0, 1}, 0.5f, {s, 0, s}}, Case{{1, 0, -1}, 0.5f, {1, 0, 0}},
                         Case{{1, 0, -1}, 0, {s, 0, -s}}, Case{{1, 0, 1}, 1, {0, 0, 1}}}) {
        // The offset is taken from the head's rest position, 1.7 m up. A target at that height
        // needs a turn about the vertical axis alone.
        const Vector3 target = Vector3{0, 1.7f, 0} + c.offset * 3;
        // Holds references to this iteration's target and case, so it must not run once the
        // iteration ends. The next iteration, or the code after the loop, replaces it before
        // stepping again.
        probe->onIK = [&](Animator& a, int) {
            a.SetLookAtWeight(1, 0, 1, 0, c.clamp);
            a.SetLookAtPosition(target);
        };
        Step();
        ExpectNear(Bone(HumanBodyBones::Head).forward(), c.facing, "head");
        ExpectNear(Bone(HumanBodyBones::Chest).forward(), {0, 0, 1}, "body weight 0: the chest stays");
    }
    // Body and eyes by their weights: the chest turns part of the way, the eyes all of it.
    probe->onIK = [&](Animator& a, int) {
        // The arguments after the overall weight are body, head, eyes and clamp. The target is 90
        // degrees to the side, so body weight 0.5 turns the chest 45 degrees, and the head makes
        // up the rest.
        a.SetLookAtWeight(1, 0.5f, 1, 1, 0);
        a.SetLookAtPosition({3, 1.7f, 0});
    };
    Step();
    EXPECT_NEAR(Vector3::Angle(Bone(HumanBodyBones::Chest).forward(), {0, 0, 1}), 45.0f, 0.5f);
    EXPECT_LT(Vector3::Angle(Bone(HumanBodyBones::Head).forward(),
                             Vector3{3, 1.7f, 0} - Bone(HumanBodyBones::Head).position()),
              0.5f);
    // Measured from the eye's own position, which is offset from the head's, so its line to the
    // target differs slightly from the head's.
    EXPECT_LT(Vector3::Angle(Bone(HumanBodyBones::LeftEye).forward(),
                             Vector3{3, 1.7f, 0} - Bone(HumanBodyBones::LeftEye).position()),
              0.5f);
}

TEST_F(AnimatorIKTest, GoalsOutsideTheIKStepAreRefused) {
    Step();
    // Called between frames, this must log a warning and store nothing. Had the goal been kept,
    // the next Step would pull the foot up toward y = 5.
    animator->SetIKPosition(AvatarIKGoal::LeftFoot, {0, 5, 0});
    animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "can only be called in an IK step"));
    Step();
    ExpectNear(Bone(HumanBodyBones::LeftFoot).position(), {-0.1f, 0, 0}, "unchanged");
}

TEST_F(AnimatorIKTest, TheStepsRunForComponentsOnAnEnabledAnimatorsObjectOnly) {
    auto* elsewhere = MakeWith<IKProbe>("NoAnimator");
    Step(3);
    EXPECT_EQ(probe->moves, 3);
    // One IK call a frame for this animator, matching the move count.
    EXPECT_EQ(probe->iks, 3);
    EXPECT_EQ(elsewhere->moves, 0);
    EXPECT_EQ(elsewhere->iks, 0);
    animator->SetEnabled(false);  // as a soldier's death does
    Step(2);
    EXPECT_EQ(probe->moves, 3);
    EXPECT_EQ(probe->iks, 3);
}

}  // namespace
}  // namespace engine::test
