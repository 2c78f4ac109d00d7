/*
 * Checks the random source, the listener list and the opening of links. Random is tested by seed
 * and by the limits of its ranges, Event by changing the list while it is being walked. The
 * application test puts its own opener in place, so a link is recorded instead of opened.
 */
#include <set>

#include "platform/core/event.h"
#include "platform/core/random.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.value();
        EXPECT_EQ(x, b.value());
        // One difference in a hundred draws is enough, since two seeds may agree on a single value
        // by chance.
        differs |= x != c.value();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesKeepTheirEnds) {
    Random r(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        ints.insert(v);
        const float f = r.Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        const Vector2 p = r.insideUnitCircle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2})) << "max is excluded for ints";
    EXPECT_EQ(r.Range(5, 5), 5);
    // An upper end below the lower one gives the lower end.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
    // Hue is fixed at 0 and saturation and value at 1, so nothing is left to chance and the result
    // must be pure red.
    const Color c = r.ColorHSV(0, 0, 1, 1, 1, 1);
    EXPECT_EQ(c, Color::red());
}

TEST(EventTest, ListenersMayRemoveThemselvesAndAddOthersWhileInvoked) {
    Event<float> e;
    std::vector<std::string> calls;
    std::uint32_t self = 0;
    self = e.AddListener([&](float v) {
        calls.push_back("first " + std::to_string(static_cast<int>(v)));
        // self is captured by reference: it gets its id when AddListener returns, before the first
        // Invoke reads it here.
        e.RemoveListener(self);
        e.AddListener([&](float) { calls.push_back("added"); });
    });
    e.AddListener([&](float) { calls.push_back("second"); });
    e.Invoke(1);
    e.Invoke(2);
    // In the first call "second" still runs although "first" has just left the list, and "added"
    // waits for the next call.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "second", "added"}));
    e.RemoveAllListeners();
    EXPECT_EQ(e.listenerCount(), 0u);
}

class ApplicationTest : public RuntimeFixture {};

TEST_F(ApplicationTest, OnlyConfiguredLinksAreOpened) {
    auto& app = runtime().application();
    std::vector<std::string> opened;
    app.SetLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    app.SetAllowedLinks({"https://example.org/cryptshot"});
    // A link outside the list must be refused before the opener sees it, so opened holds one entry
    // at the end.
    EXPECT_FALSE(app.OpenURL("https://example.org/other; rm -rf /"));
    EXPECT_TRUE(app.OpenURL("https://example.org/cryptshot"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/cryptshot"}));
}

}  // namespace
}  // namespace engine::test
