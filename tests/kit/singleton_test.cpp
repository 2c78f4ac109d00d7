/*
 * Checks a singleton that is looked up or created on the first request. It covers creation on
 * demand, two instances in a scene, and the refusal to create another once the instance is
 * destroyed. The singleton's state belongs to the process and not to one runtime, so the fixture
 * resets it around each test.
 */
#include "kit/singleton.h"

#include <gtest/gtest.h>

#include "support/runtime_fixture.h"

namespace kit_test {

class Radio : public Halberd::Utility::Singleton<Radio> {};

class SingletonTest : public engine::test::RuntimeFixture {
protected:
    SingletonTest() { Radio::ResetProcessState(); }
    // The reset comes after the base teardown so that anything the teardown does to a remaining
    // instance is cleared too, and the next test can create one again.
    void TearDown() override {
        engine::test::RuntimeFixture::TearDown();
        Radio::ResetProcessState();
    }
};

TEST_F(SingletonTest, CreatesOneNamedObjectAndKeepsReturningIt) {
    Radio* first = Radio::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "(singleton) kit_test::Radio");
    EXPECT_EQ(Radio::Instance(), first);
    std::vector<Radio*> all;
    runtime().FindObjectsOfType<Radio>(all);
    EXPECT_EQ(all.size(), 1u);
    // It survives a scene change: it was made on demand, not found in the scene.
    runtime().LoadEmptyScene("Other");
    Step();
    EXPECT_EQ(Radio::Instance(), first);
}

TEST_F(SingletonTest, TwoInTheSceneLogTheErrorAndReturnTheFirst) {
    auto* a = MakeWith<Radio>("A");
    MakeWith<Radio>("B");
    EXPECT_EQ(Radio::Instance(), a);
    EXPECT_TRUE(
        logs().Contains(engine::LogLevel::Error,
                        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                        "Reopening the scene might fix it."));
}

TEST_F(SingletonTest, AfterDestructionReturnsNoneWithTheWarningAlsoInANewScene) {
    auto* found = MakeWith<Radio>("Radio");
    EXPECT_EQ(Radio::Instance(), found);
    runtime().LoadEmptyScene("Next");  // the found one belonged to the old scene
    Step();
    // Unlike an instance made on demand, one found in the scene goes with that scene. After that
    // the call returns null, and the search below confirms that it made no replacement.
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_TRUE(
        logs().Contains(engine::LogLevel::Warning,
                        "[Singleton] Instance 'kit_test::Radio' already destroyed on application quit. Won't create "
                        "again - returning null."));
    std::vector<Radio*> all;
    runtime().FindObjectsOfType<Radio>(all);
    EXPECT_TRUE(all.empty());
}

}  // namespace kit_test
