// The swipe's sample list: jitter below the minimum distance is dropped, the list is capped at its
// newest samples, and an empty list answers with the pointer.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "players/GestureTracker.h"

namespace {

FingerPos At(float x, float y) {
    return {{x, y, 0}, {x, y, 0}, 0.0f, 0.0f};
}

TEST(GestureTracker, DropsSamplesNearerThanTheMinimumToTheLastKept) {
    GestureTracker g;
    g.minDistance = 8.0f;
    for (const glm::vec2& p : {glm::vec2{0, 0}, {0, 0}, {5, 5}, {0, 7.9f}, {0, 8}, {0, 15}, {0, 16.5f}})
        g.AddPos(At(p.x, p.y));
    // Kept: (0,0), (0,8), (0,16.5); (0,15) is measured from (0,8), not from (0,0).
    ASSERT_EQ(g.Count(), 3);
    EXPECT_EQ(g.CalculateFirstToLastPoint(), glm::vec3(0, 16.5f, 0));
}

TEST(GestureTracker, KeepsOnlyTheNewestSamplesAndFallsBackToThePointer) {
    GestureTracker g;
    g.minDistance = 1.0f;
    g.MaxQueueSize = 4;
    for (int i = 0; i < 10; ++i) g.AddPos(At(static_cast<float>(10 * i), 0));
    EXPECT_EQ(g.Count(), 4);
    EXPECT_EQ(g.FirstPos(), glm::vec3(60, 0, 0));
    EXPECT_EQ(g.LastPos(), glm::vec3(90, 0, 0));

    g.Clear();
    engine::Input::FrameState f;
    f.mousePosition = {12, 34};
    engine::Input::SetFrame(f);
    EXPECT_EQ(g.FirstPos(), glm::vec3(12, 34, 0));
    EXPECT_EQ(g.CalculateFirstToLastPoint(), glm::vec3(0.0f));
    g.AddPos(At(1, 1));
    EXPECT_EQ(g.CalculateFirstToLastPoint(), glm::vec3(0.0f));  // one sample has no direction
    engine::Input::SetFrame({});
}

}  // namespace
