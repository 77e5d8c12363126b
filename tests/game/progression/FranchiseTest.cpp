#include <gtest/gtest.h>

#include "game/progression/Franchise.h"

namespace game {
namespace {

// Stars are the square root of the park's earnings in units of 1B gold squared, rounded down;
// each star adds 5 % of income, 5 % of experience and a minute of paid time away, up to four hours.
TEST(Franchise, StarsIncomeBonusAndTimeAwayFollowTheirRules) {
    struct Case {
        double earnings;
        int stars;
        double incomeFactor;  // with those stars
        double awaySeconds;   // with those stars, from the game's 300 s
    };
    const Case cases[] = {
        {-5.0, 0, 1.0, 300.0},             // nothing earned (a damaged figure) sells for nothing
        {0.0, 0, 1.0, 300.0},
        {999999999.0, 0, 1.0, 300.0},      // just under the first star
        {1e9, 1, 1.05, 360.0},
        {3.99e9, 1, 1.05, 360.0},
        {4e9, 2, 1.10, 420.0},             // a root, not a straight line: 4x the gold, 2x the stars
        {1e11, 10, 1.5, 900.0},
        {9e11, 30, 2.5, 2100.0},
        {1e14, 316, 16.8, 14400.0},        // the time away stops at four hours
        {1e300, 2147483647, 1.0 + 0.05 * 2147483647.0, 14400.0},  // no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earnings);
        EXPECT_EQ(Franchise::StarsFor(c.earnings), c.stars);
        EXPECT_DOUBLE_EQ(Franchise::IncomeFactor(c.stars), c.incomeFactor);
        EXPECT_DOUBLE_EQ(Franchise::ExperienceFactor(c.stars), c.incomeFactor);  // the same share
        EXPECT_DOUBLE_EQ(Franchise::AwaySeconds(c.stars, 300.0), c.awaySeconds);
    }
    // Without stars the game's own time away holds, whatever it is.
    EXPECT_DOUBLE_EQ(Franchise::AwaySeconds(0, 20000.0), 20000.0);
    EXPECT_DOUBLE_EQ(Franchise::AwaySeconds(5, 20000.0), 20000.0);
}

}  // namespace
}  // namespace game
