/*
 * Checks the position, text and percentage helpers of the kit, then the state machine that holds
 * one object and member function at a time. The position tests seed the generator with a fixed
 * number and check limits over 200 draws, since the points themselves are not known beforehand.
 */
#include "kit/extension.h"

#include <gtest/gtest.h>

#include "kit/finite_state_machine.h"
#include "platform/core/random.h"

namespace kit_test {

using Halberd::Utility::Extension;
using Halberd::Utility::FiniteStateMachine;

TEST(Extension, RectangleWithZeroLengthStaysOnTheCentreLineOfZ) {
    engine::Random random(7);
    const engine::Vector3 center{10, 3, -5};
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = Extension::RandomPositionInRectangle(random, center, 0.0f, 4.0f);
        // An exact comparison works because a zero length must add nothing at all to z, while a
        // width of 4 allows 2 to either side in x.
        EXPECT_EQ(p.z, center.z);
        EXPECT_EQ(p.y, center.y);
        EXPECT_LE(std::abs(p.x - center.x), 2.0f);
    }
}

TEST(Extension, CircleKeepsHeightAndRadius) {
    engine::Random random(9);
    const engine::Vector3 center{1, 2, 3};
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = Extension::RandomPositionInCircle(random, center, 5.0f);
        EXPECT_EQ(p.y, 2.0f);
        // Compares squared distances, so 25 is the radius of 5 squared, and the small extra
        // absorbs float rounding.
        EXPECT_LE((p.x - 1) * (p.x - 1) + (p.z - 3) * (p.z - 3), 25.0f + 1e-3f);
    }
}

TEST(Extension, AddSpaces) {
    // A capital gets a space before it unless it starts the text or already follows one; digits
    // get none. That splits "AK47Rifle" before the K and the R but not before the 4.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"A", "A"},
        {"x", "x"},
        {"MachineGun", "Machine Gun"},
        {"AK47Rifle", "A K47 Rifle"},
        {"Already Spaced Text", "Already Spaced Text"},
        {"ABC", "A B C"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Extension::AddSpaces(in), out) << in;
}

TEST(Extension, GetPersentDividesFirst) {
    EXPECT_FLOAT_EQ(Extension::GetPersent(25, 200), 12.5f);
    EXPECT_FLOAT_EQ(Extension::GetPersent(1, 3), 100.0f / 3.0f * 1.0f);
}

struct Walker {
    int steps = 0;
    void Walk() { ++steps; }
    void Run() { steps += 10; }
};

TEST(FiniteStateMachine, RunsTheStateAndComparesByTargetAndOperation) {
    FiniteStateMachine fsm;
    fsm.UpdateState();  // no state: nothing happens
    EXPECT_TRUE(fsm.StateEquals(nullptr));
    Walker a, b;
    fsm.SetState({&a, &Walker::Walk});
    fsm.UpdateState();
    EXPECT_EQ(a.steps, 1);
    EXPECT_TRUE(fsm.StateEquals({&a, &Walker::Walk}));
    // The target and the function must both match: the same function on another object differs,
    // and so does another function on the same object.
    EXPECT_FALSE(fsm.StateEquals({&b, &Walker::Walk}));
    EXPECT_FALSE(fsm.StateEquals({&a, &Walker::Run}));
    EXPECT_FALSE(fsm.StateEquals(nullptr));
}

}  // namespace kit_test
