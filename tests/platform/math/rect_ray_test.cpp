/*
 * Checks that Rect derives its edges from a corner and a size and leaves its upper edges out, and
 * that Ray keeps a unit direction, which makes the argument of GetPoint a distance.
 */
#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"

namespace engine {
namespace {

TEST(Rect, EdgesCenterAndHalfOpenContains) {
    // The last two values are width and height, so the upper edges are 1 + 4 = 5 and 2 + 6 = 8.
    const Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.xMin(), 1);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMin(), 2);
    EXPECT_EQ(r.yMax(), 8);
    EXPECT_EQ(r.center(), (Vector2{3, 5}));
    struct Case {
        Vector2 p;
        bool inside;
    };
    // With the upper edges left out, a point on a border shared by two adjacent rects belongs to
    // just one of them.
    const Case cases[] = {
        {{3, 5}, true}, {{1, 2}, true}, {{5, 5}, false}, {{3, 8}, false}, {{0.99f, 5}, false}, {{4.99f, 7.99f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    EXPECT_TRUE(r.Overlaps(Rect{4, 7, 5, 5}));
    EXPECT_FALSE(r.Overlaps(Rect{5, 2, 1, 1}));  // touching edges only
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
}

TEST(Ray, MakeNormalisesDirection) {
    const Ray ray = Ray::Make({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 0, 2.5f}));
    EXPECT_EQ(Ray{}.direction, Vector3::forward());
}

}  // namespace
}  // namespace engine
