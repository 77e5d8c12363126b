#include "game/insight/FlowModel.h"

#include <gtest/gtest.h>

#include "game/data/AreaDataManager.h"

namespace game::test {
namespace {

// A service point's share of guests turned away: none without guests, nearly none with plenty
// of room and spare pace, and beyond its pace it turns away the excess whatever its room.
TEST(FlowModel, FullShareFollowsLoadAndRoom) {
    struct Case {
        double offered, rate;
        int servers, room;
        double low, high;
    };
    const Case cases[] = {
        {0.0, 1.0, 1, 5, 0.0, 0.0},
        {0.1, 1.0, 1, 10, 0.0, 1e-6},      // a tenth of its pace: a guest almost never finds it full
        {2.0, 1.0, 1, 40, 0.49, 0.51},     // twice its pace: half are turned away, long queue or not
        {2.0, 1.0, 1, 5, 0.5, 0.55},
        {1.0, 1.0, 1, 4, 0.19, 0.21},      // at its pace with room for 4: 1 in 5
        {1.0, 1.0, 1, 19, 0.04, 0.06},     // room for 19: 1 in 20
        {3.0, 1.0, 4, 8, 0.01, 0.1},       // four servers share the load
    };
    for (const Case& c : cases) {
        const double share = FlowModel::FullShare(c.offered, c.rate, c.servers, c.room);
        EXPECT_GE(share, c.low) << c.offered << " " << c.room;
        EXPECT_LE(share, c.high) << c.offered << " " << c.room;
    }
}

// The gate sells what the vehicles bring while its booths keep up, what the booths can sell
// once they cannot, and a longer line only wins back the guests of a burst it can hold.
TEST(FlowModel, GateServesTheSmallerOfArrivalsAndBoothsWithBurstsLostToShortLines) {
    // One guest per 13.5 s cycle, booth selling 1 per 6 s: every guest is served.
    EXPECT_NEAR(FlowModel::GateServed(1, 1, 13.0, 1.0 / 6.0, 1, 6), 1.0 / 13.5, 1e-9);
    // 8 to 45 guests a vehicle: the booth sells at its pace, short line or long.
    EXPECT_NEAR(FlowModel::GateServed(8, 45, 15.0, 0.2, 1, 6), 0.2, 0.01);
    EXPECT_NEAR(FlowModel::GateServed(8, 45, 15.0, 0.2, 1, 40), 0.2, 1e-9);
    // Bursts of 20 every 30 s against a booth that could sell 1 a second: a line of 5 loses part
    // of each burst, a line of 20 holds it.
    const double shortLine = FlowModel::GateServed(20, 20, 20.0, 1.0, 1, 6);
    const double longLine = FlowModel::GateServed(20, 20, 20.0, 1.0, 1, 21);
    EXPECT_LT(shortLine, longLine);
    EXPECT_NEAR(longLine, 20.0 / 30.0, 1e-9);
}

ParkFlow NewPark() {
    ParkFlow park;
    park.areas[0].open = true;
    for (int id = 0; id < 3; ++id) park.areas[static_cast<std::size_t>(id)].id = id;
    return park;
}

// Worked by hand from the first rows of the tables: a vehicle of 1 guest every 10 s delay, 5 s
// of drives and 0.5 s of stepping out; booth 0 sells a 72 ticket in 5 s + 1 s of walk; Japan
// cooks a 100 meal in 11 s after 3.365 s of walk.
TEST(FlowModel, NewParkEarnsWhatItsGuestsPay) {
    const FlowFigures f = FlowModel::Run(NewPark());
    EXPECT_NEAR(f.arrivingPerSecond, 1.0 / 15.5, 1e-9);
    EXPECT_NEAR(f.ticketsPerSecond, 1.0 / 15.5, 1e-9);
    EXPECT_NEAR(f.boothCapacityPerSecond, 1.0 / 6.0, 1e-9);
    EXPECT_NEAR(f.stallCapacityPerSecond[0], 1.0 / 14.365, 1e-6);
    // Japan serves most ticket holders: its pace is just above the arrivals, and a queue of 5
    // sometimes fills.
    EXPECT_GT(f.mealsPerSecond[0], 0.8 / 15.5);
    EXPECT_LE(f.mealsPerSecond[0], 1.0 / 15.5);
    EXPECT_NEAR(f.gateIncome, 72.0 / 15.5, 1e-6);
    EXPECT_NEAR(f.totalIncome, f.gateIncome + 100.0 * f.mealsPerSecond[0], 1e-6);
    // The doubled income doubles everything.
    ParkFlow doubled = NewPark();
    doubled.calibration.incomeFactor = 2.0;
    EXPECT_NEAR(FlowModel::Run(doubled).totalIncome, 2.0 * f.totalIncome, 1e-9);
}

// Two open areas alike: the booths send each guest to one of the areas with room, so both take
// the same share, and a guest leaves only when both are full.
TEST(FlowModel, BoothsRouteAsTheGameDoes) {
    ParkFlow park = NewPark();
    park.gate.levels.transportSizeLvl = 8;  // 8 to 45 guests: the booth sells all it can
    park.areas[1].open = true;
    FlowFigures f = FlowModel::Run(park);
    EXPECT_LE(f.mealsPerSecond[0] + f.mealsPerSecond[1], f.ticketsPerSecond);
    EXPECT_GT(f.mealsPerSecond[1], 0.0);
    EXPECT_NEAR(f.mealsPerSecond[1], f.mealsPerSecond[0], 1e-6);
}

// The food queues' room is fitted to the guests the park sent out: the factor at which the model
// sends out as many, the largest when the park sent out none past a near-full stall, the smallest
// when it sent out more than the model can; more room, fewer sent out.
TEST(FlowModel, QueueRoomFitsTheGuestsSentOut) {
    const ParkFlow park = NewPark();  // Japan's pace is just above the tickets' (0.070/s, 0.065/s)
    auto sentOut = [&park](double factor) {
        ParkFlow p = park;
        p.calibration.queueRoomFactor = factor;
        const FlowFigures f = FlowModel::Run(p);
        return f.turnedAwayAtAreaPerSecond[0];
    };
    const double tickets = FlowModel::Run(park).ticketsPerSecond;
    ASSERT_GT(sentOut(1.0), 0.01 * tickets) << "the stall must be near full for the fit to matter";
    double previous = sentOut(1.0);
    for (double factor : FlowModel::kQueueRoomFactors) {
        EXPECT_LE(sentOut(factor), previous + 1e-12) << factor;
        previous = sentOut(factor);
    }
    struct Case {
        const char* what;
        double measured;  // guests sent out per second
        double factor;
    };
    const Case cases[] = {
        {"as many as at 4", sentOut(4.0), 4.0},
        {"as many as at 1.5", sentOut(1.5), 1.5},
        {"more than the model can", 10.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fit stops at the first factor within a two-hundredth of the tickets.
        const double fitted = FlowModel::FitQueueRoom(park, c.measured);
        EXPECT_LE(fitted, c.factor);
        EXPECT_LE(sentOut(fitted), c.measured + 0.005 * tickets);
    }
    const double none = FlowModel::FitQueueRoom(park, 0.0);
    EXPECT_GT(none, 2.0);
    EXPECT_LE(sentOut(none), 0.005 * tickets + 1e-12);
}

// A later park (three booths, three areas): every zone earns.
TEST(FlowModel, ALaterParkEarnsInEveryZone) {
    ParkFlow park = NewPark();
    park.gate.levels.transportSizeLvl = 6;
    park.gate.levels.boothLineLvl = 16;
    park.gate.levels.boothPriceLvl = {20, 12, 4};
    for (AreaFlow& a : park.areas) {
        a.open = true;
        a.levels.foodPriceLvl = 7;
        a.levels.stallLvl = 7;
    }
    const FlowFigures f = FlowModel::Run(park);
    EXPECT_GT(f.gateIncome, 0.0);
    for (int id = 0; id < 3; ++id) EXPECT_GT(f.areaIncome[static_cast<std::size_t>(id)], 0.0) << id;
    EXPECT_GT(f.totalIncome, 0.0);
}

}  // namespace
}  // namespace game::test
