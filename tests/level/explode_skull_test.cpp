/*
 * Checks that a broken skull throws its pieces outwards and later removes them, while the parent
 * object stays. Pieces are child objects, with or without a physics body, and only those with a
 * body are pushed.
 */
#include <gtest/gtest.h>

#include "level/explode_skull.h"
#include "level_fixture.h"
#include "platform/physics/physics.h"

namespace level_test {
namespace {

class ExplodeSkullTest : public LevelFixture {
protected:
    ExplodeSkullTest() { engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance()); }

    // Adds a child at an offset from the skull's centre. Gravity is off for a body, so the
    // velocity measured later comes from the blast alone.
    engine::GameObject* Piece(engine::GameObject* skull, const char* name, engine::Vector3 local, bool body) {
        auto* piece = Make(name, skull);
        piece->transform().SetLocalPosition(local);
        if (body) {
            piece->AddComponent<engine::SphereCollider>();
            piece->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        }
        return piece;
    }
};

TEST_F(ExplodeSkullTest, PiecesWithBodiesFlyOutFromTheCentreAndEveryPieceGoesAfterTheDelay) {
    frameTime = 0.125f;
    // Activation waits until the pieces and the forces are in place, so the script finds them when
    // it starts.
    runtime().HoldActivation();
    auto* skull = Make("BrokenSkull");
    skull->transform().SetPosition({0, 1, 5});
    auto* blast = skull->AddComponent<ExplodeSkull>();
    // Equal limits leave no spread in the force, which keeps the push repeatable.
    blast->MinForce = 400;
    blast->MaxForce = 400;
    blast->Radius = 10;
    blast->DestroyDelay = 0.5f;
    auto* right = Piece(skull, "Right", {1, 0, 0}, true);
    auto* up = Piece(skull, "Up", {0, 1, 0}, true);
    auto* jaw = Piece(skull, "Jaw", {0, -1, 0}, false);
    runtime().ReleaseActivation();
    Step(2);
    // Two frames make 0.25 s, which is before the delay of 0.5 s, so these pointers are still
    // valid. Later checks go by name.
    EXPECT_GT(right->GetComponent<engine::Rigidbody>()->velocity().x, 0.1f);
    EXPECT_GT(up->GetComponent<engine::Rigidbody>()->velocity().y, 0.1f);
    EXPECT_EQ(jaw->transform().localPosition(), (engine::Vector3{0, -1, 0})) << "no body, no push";
    Step(3);  // 0.625 s since its first frame
    EXPECT_EQ(runtime().Find("Right"), nullptr);
    EXPECT_EQ(runtime().Find("Up"), nullptr);
    EXPECT_EQ(runtime().Find("Jaw"), nullptr);
    EXPECT_NE(runtime().Find("BrokenSkull"), nullptr) << "only the pieces go";
}

}  // namespace
}  // namespace level_test
