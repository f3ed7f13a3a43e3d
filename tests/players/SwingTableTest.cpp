// The swing table: contact displacements follow the player's side (the serve the opposite one),
// and each swing carries its own trigger and timings.
#include <gtest/gtest.h>

#include "players/SwingDescription.h"

namespace {

// One expected row of the table. The side is 1 or -1, and changing it negates x and z of the
// displacement while the height y stays the same.
struct SwingCase {
    SwingType type;
    int side;
    glm::vec3 displace;
    const char* trigger;
    float delay;
    float prepare;
};

// Smash and Forehand share one trigger, one pair of timings and one contact point. Smash on side 1
// has x -0.2179748 and Forehand on side -1 has 0.2179748, which is the same point mirrored.
TEST(SwingTable, DisplacementsFollowTheSideAndTheServeIsMirrored) {
    const SwingCase cases[] = {
        {SwingType::Serve, 1, {-0.0345062f, 2.3156548f, 0.1517208f}, "ThrowBallInAir", 0.9036909f, 0.68f},
        {SwingType::Serve, -1, {0.0345062f, 2.3156548f, -0.1517208f}, "ThrowBallInAir", 0.9036909f, 0.68f},
        {SwingType::Backhand, 1, {0.3244817f, 1.008842f, -0.1966369f}, "Backhand", 0.2875f, 0.2f},
        {SwingType::Backhand, -1, {-0.3244817f, 1.008842f, 0.1966369f}, "Backhand", 0.2875f, 0.2f},
        {SwingType::Forehand, -1, {0.2179748f, 1.844752f, 0.3046381f}, "Forehand", 0.23133335f, 0.18f},
        {SwingType::Smash, 1, {-0.2179748f, 1.844752f, -0.3046381f}, "Forehand", 0.23133335f, 0.18f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "swing " << static_cast<int>(c.type) << " side " << c.side);
        // The side is built into the displacements, so each case needs its own table.
        const SwingTable table = BuildSwingTable(c.side);
        const SwingDescription& d = table.at(c.type);
        EXPECT_NEAR(d.displace.x, c.displace.x, 1e-6f);
        EXPECT_NEAR(d.displace.y, c.displace.y, 1e-6f);
        EXPECT_NEAR(d.displace.z, c.displace.z, 1e-6f);
        EXPECT_EQ(d.paramName, c.trigger);
        EXPECT_FLOAT_EQ(d.delayTillHit, c.delay);
        EXPECT_FLOAT_EQ(d.timeToPrepare, c.prepare);
    }
    // An enum value may have no entry in the table, so code that looks up a swing by type must
    // allow for a missing one.
    EXPECT_EQ(BuildSwingTable(1).count(SwingType::ForehandHigh), 0u);
}

}  // namespace
