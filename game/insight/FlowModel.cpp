#include "game/insight/FlowModel.h"

#include <algorithm>
#include <cmath>

#include "game/data/AreaDataManager.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/insight/StageCounts.h"
#include "game/park/Booth.h"
#include "game/park/ObjectsPool.h"
#include "game/park/Stall.h"
#include "game/park/Transportation.h"
#include "game/park/WaitingQueue1.h"
#include "game/progression/AreaManager.h"
#include "game/progression/BoothColumns.h"
#include "game/progression/GateManager.h"

namespace game {

namespace {

using Data = AreaDataManager;

const StGateUpgrade* Row(int level) { return StGateUpgradeTable::getStGateUpgradeByID(level); }

float GateDecor(const GateLevel& g, int index) {
    return GateFlow::DecorationValue(g.decorlvl[static_cast<std::size_t>(index)], index);
}

// The booth line of booth `b` at the gate's booth-line level: the newest open booth has the
// row's line, every earlier one its longest (as the gate manager sets them).
int BoothLine(const GateFlow& gate, int b) {
    const StGateUpgrade* row = Row(gate.levels.boothLineLvl);
    const int open = GateFlow::OpenBooths(gate.levels);
    if (!row || row->BoothInfo.size() < 3) return 1;
    if (open > 1 && b < open - 1) return gate.longestLine;
    return std::clamp(row->BoothInfo[2], 1, gate.longestLine);
}

// Guests sent to area `i` per guest leaving a booth while `i` has room, when each other open
// area j has room with probability room[j]: the booth draws one of the open areas with room.
double RouteShare(const std::array<double, 3>& room, int k, int i) {
    double share = 0.0;
    for (int pattern = 0; pattern < (1 << k); ++pattern) {
        if (!(pattern & (1 << i))) continue;  // i has room
        double p = 1.0;
        int n = 0;
        for (int j = 0; j < k; ++j) {
            const bool hasRoom = pattern & (1 << j);
            if (j != i) p *= hasRoom ? room[static_cast<std::size_t>(j)] : 1.0 - room[static_cast<std::size_t>(j)];
            n += hasRoom ? 1 : 0;
        }
        share += p / n;
    }
    return share;
}

}  // namespace

int GateFlow::OpenBooths(const GateLevel& levels) {
    const StGateUpgrade* row = Row(levels.boothLineLvl);
    return row && !row->BoothInfo.empty() ? std::clamp(row->BoothInfo[0], 1, 3) : 1;
}

float GateFlow::DecorationValue(int level, int index) {
    const StGateUpgrade* row = Row(level);
    return row && static_cast<int>(row->Decor.size()) > index ? row->Decor[static_cast<std::size_t>(index)] : 0.0f;
}

void FlowCalibration::Measure(const StageCounts& window, double seconds, double meanGuestsOut,
                              double meanBoothServiceSeconds, const std::array<double, 3>& stallServiceSeconds,
                              const std::array<double, 3>& customerSpeed) {
    // The stalls' busy time is each meal's walk (at the area's customer speed) and cooking.
    if (window.servedAtStalls >= 10 && window.stallBusySeconds > 0.0) {
        double cooking = 0.0, slowness = 0.0;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto served = static_cast<double>(window.servedAtStall[i]);
            cooking += served * stallServiceSeconds[i];
            if (customerSpeed[i] > 0.0) slowness += served / customerSpeed[i];
        }
        if (slowness > 0.0) stallWalkSeconds = std::clamp((window.stallBusySeconds - cooking) / slowness, 0.0, 10.0);
    }
    // Enough tickets for the busy time per ticket to mean something.
    if (window.servedAtBooths >= 10 && window.boothBusySeconds > 0.0) {
        const double hold = window.boothBusySeconds / static_cast<double>(window.servedAtBooths);
        boothWalkSeconds = std::clamp(hold - meanBoothServiceSeconds, 0.0, 10.0);
    }
    const long long entered = window.joinedBoothQueues + window.preFilledGuests;
    if (seconds > 0.0 && entered >= 10 && meanGuestsOut > 0.0)
        staySeconds = meanGuestsOut / (static_cast<double>(entered) / seconds);
}

ParkFlow ParkFlow::Read(const GateManager* gate, const std::vector<AreaManager*>& areas) {
    ParkFlow park;
    if (gate && gate->gateLvlData) park.gate.levels = *gate->gateLvlData;
    if (gate) {
        for (std::size_t b = 0; b < gate->boothList.size() && b < 3; ++b) {
            const Booth* booth = gate->boothList[b];
            if (!booth) continue;
            park.gate.stands[b] = std::max<int>(1, static_cast<int>(booth->standList.size()));
            if (booth->waitingQueue && !booth->waitingQueue->positionTFList.empty())
                park.gate.longestLine = static_cast<int>(booth->waitingQueue->positionTFList.size());
        }
    }
    for (const AreaManager* area : areas) {
        if (!area || !area->stallLvlData || area->Id < 0 || area->Id > 2) continue;
        AreaFlow& a = park.areas[static_cast<std::size_t>(area->Id)];
        a.id = area->Id;
        a.levels = *area->stallLvlData;
        a.open = area->Id == 0 || area->stallLvlData->isUnlocked;
        if (const Stall* stall = area->stall) {
            a.priceSlots = stall->ticketPriceMultiplierList;
            a.cdSlot = stall->cdMultiplierList;
            if (stall->waitingQueue && !stall->waitingQueue->positionTFList.empty())
                a.longestLine = static_cast<int>(stall->waitingQueue->positionTFList.size());
        }
    }
    for (std::size_t i = 0; i < park.areas.size(); ++i) park.areas[i].id = static_cast<int>(i);
    if (ObjectsPool::instance) park.calibration.mostGuests = ObjectsPool::instance->maxNodeCreated;
    return park;
}

double FlowModel::FullShare(double offered, double rate, int servers, int room) {
    if (offered <= 0.0 || rate <= 0.0 || servers <= 0) return offered > 0.0 ? 1.0 : 0.0;
    room = std::max(room, servers);
    // Probabilities of n guests present, up to a common factor, summed as they are built.
    const double a = offered / rate;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= room; ++n) {
        term *= a / static_cast<double>(std::min(n, servers));
        sum += term;
        if (sum > 1e250) {  // keep the numbers in range: only the ratio matters
            term /= 1e200;
            sum /= 1e200;
        }
    }
    return term / sum;
}

double FlowModel::GateServed(int fewest, int most, double cycleSeconds, double capacity, int stands, int room) {
    if (capacity <= 0.0 || most <= 0) return 0.0;
    fewest = std::max(0, fewest);
    most = std::max(fewest, most);
    stands = std::max(1, stands);
    // Vehicle sizes spread evenly over [fewest, most], large and small in turn.
    std::vector<int> sizes;
    const int kinds = std::min(8, most - fewest + 1);
    for (int i = 0; i < kinds; ++i) {
        const int step = i % 2 == 0 ? i / 2 : kinds - 1 - i / 2;
        sizes.push_back(kinds == 1 ? fewest : fewest + (most - fewest) * step / (kinds - 1));
    }
    // The guests at the gate (in line, walking to it or at a stand) as a fluid the booths drain
    // at `capacity` while every stand is taken, in proportion below that.
    // d(present)/dt = -capacity * min(present, stands) / stands, solved: a straight fall while
    // every stand is taken, then a decay as the last guests are served.
    double present = 0.0;
    const double spots = stands;
    auto drain = [&](double seconds) {
        if (present > spots) {
            const double untilFree = (present - spots) / capacity;
            if (seconds <= untilFree) {
                present -= capacity * seconds;
                return;
            }
            present = spots;
            seconds -= untilFree;
        }
        present *= std::exp(-capacity / spots * seconds);
    };
    double served = 0.0, time = 0.0;
    constexpr int kRounds = 3;  // the last round is counted, once the line has settled
    for (int round = 0; round < kRounds; ++round) {
        for (int size : sizes) {
            int accepted = 0;
            for (int g = 0; g < size; ++g) {
                drain(Transportation::kSpawnIntervalSeconds);
                if (present + 1.0 <= room + 1e-9) {
                    present += 1.0;
                    ++accepted;
                }
            }
            drain(cycleSeconds);
            if (round == kRounds - 1) {
                served += accepted;
                time += cycleSeconds + Transportation::kSpawnIntervalSeconds * size;
            }
        }
    }
    return time > 0.0 ? std::min(served / time, capacity) : 0.0;
}

FlowFigures FlowModel::Run(const ParkFlow& park) {
    FlowFigures f;
    const GateLevel& g = park.gate.levels;
    const StGateUpgrade* size = Row(g.transportSizeLvl);
    const StGateUpgrade* speed = Row(g.transportSpeedLvl);
    if (!size || size->MinMaxCustomer.size() < 2 || !speed || speed->CarFrequency.size() < 2) return f;

    // Arrivals: a vehicle cycle is its two drives (at the animation's speed), the stepping out
    // and the delay less the decoration's fraction.
    const int fewest = size->MinMaxCustomer[0], most = size->MinMaxCustomer[1];
    const double playback = speed->CarFrequency[0] > 0.0f ? speed->CarFrequency[0] : 1.0f;
    const double delay = Transportation::ShortenedDelay(speed->CarFrequency[1], GateDecor(g, 0));
    const double cycle = park.gate.driveSeconds / playback + delay;
    const double meanSize = 0.5 * (fewest + most);
    f.arrivingPerSecond = meanSize / (cycle + Transportation::kSpawnIntervalSeconds * meanSize);

    // Booths: each stand holds a guest for the walk and the sale.
    const int open = GateFlow::OpenBooths(g);
    const double priceFactor = 1.0 + GateDecor(g, 1) + GateDecor(g, 2);
    std::array<double, 3> boothRate{};
    std::array<double, 3> ticket{};
    int stands = 0, room = 0;
    for (int b = 0; b < open; ++b) {
        const auto n = static_cast<std::size_t>(b);
        const StGateUpgrade* cd = Row(g.boothCdTimeLvl[n]);
        const StGateUpgrade* price = Row(g.boothPriceLvl[n]);
        const double service = (cd ? cd->BoothCdTime : 0.0f) + park.calibration.boothWalkSeconds;
        boothRate[n] = service > 0.0 ? park.gate.stands[n] / service : 0.0;
        ticket[n] = price ? BoothColumns::Price(*price, b).getValue() * priceFactor : 0.0;
        f.boothCapacityPerSecond += boothRate[n];
        stands += park.gate.stands[n];
        room += park.gate.stands[n] + BoothLine(park.gate, b);
    }
    f.ticketsPerSecond = GateServed(fewest, most, cycle, f.boothCapacityPerSecond, stands, room);
    // A pool that runs out of guests sends the vehicle off with the rest of its guests.
    const FlowCalibration& c = park.calibration;
    if (c.mostGuests > 0 && c.staySeconds > 0.0)
        f.ticketsPerSecond = std::min(f.ticketsPerSecond, c.mostGuests / c.staySeconds);
    f.turnedAwayAtGatePerSecond = std::max(0.0, f.arrivingPerSecond - f.ticketsPerSecond);
    // The vehicle spreads its guests evenly over the lines with room; a busy gate sells the
    // more at the quicker booths.
    const double busy = f.boothCapacityPerSecond > 0.0 ? std::min(1.0, f.ticketsPerSecond / f.boothCapacityPerSecond) : 0.0;
    double meanTicket = 0.0;
    for (int b = 0; b < open; ++b) {
        const auto n = static_cast<std::size_t>(b);
        const double share = (1.0 - busy) / open + busy * boothRate[n] / f.boothCapacityPerSecond;
        meanTicket += share * ticket[n];
    }
    f.gateIncome = f.ticketsPerSecond * meanTicket;

    // Areas: the booths route to the first k queues, k the open areas.
    int k = 0;
    for (const AreaFlow& a : park.areas) k += a.open ? 1 : 0;
    k = std::clamp(k, 1, 3);
    std::array<double, 3> rate{}, price{}, roomShare{1.0, 1.0, 1.0};
    std::array<int, 3> servers{}, places{};
    for (int i = 0; i < k; ++i) {
        const AreaFlow& a = park.areas[static_cast<std::size_t>(i)];
        const auto n = static_cast<std::size_t>(i);
        const std::vector<float>* info = Data::GetStallInfo(a.id, a.levels.stallLvl);
        servers[n] = info && info->size() >= 2 ? std::max(1, static_cast<int>((*info)[1])) : 1;
        const double cd = Stall::ReducedServiceTime(Data::GetCookingSpeed(a.id, a.levels.stallCdTimeLvl), a.cdSlot);
        const double walkSpeed = std::max(0.1f, Data::GetCustomerSpeed(a.id, a.levels.customerSpeedLvl));
        const double hold = park.calibration.stallWalkSeconds / walkSpeed + cd;
        rate[n] = hold > 0.0 ? 1.0 / hold : 0.0;
        const int line = Data::GetQueueSize(a.id, a.levels.stallQueueSizeLvl) + Data::GetDecor1Stat(a.id, a.levels.decorlvl[0]);
        // A meal takes a fixed time and the guests come in a steady stream, so a food queue
        // loses fewer guests than random times would: its places count several times.
        places[n] = servers[n] + static_cast<int>(std::lround(park.calibration.queueRoomFactor * std::clamp(line, 1, a.longestLine)));
        price[n] = Data::GetFoodPrice(a.id, a.levels.foodPriceLvl).getValue() *
                   (1.0 + a.priceSlots[0] + a.priceSlots[1] + a.priceSlots[2]);
        f.stallCapacityPerSecond[n] = servers[n] * rate[n];
    }
    // The chance of room at each queue depends on the guests routed there: settle it.
    std::array<double, 3> offered{};
    for (int iteration = 0; iteration < 40; ++iteration) {
        double moved = 0.0;
        for (int i = 0; i < k; ++i) {
            const auto n = static_cast<std::size_t>(i);
            offered[n] = f.ticketsPerSecond * RouteShare(roomShare, k, i);
            const double next = 1.0 - FullShare(offered[n], rate[n], servers[n], places[n]);
            moved = std::max(moved, std::fabs(next - roomShare[n]));
            roomShare[n] = 0.5 * (roomShare[n] + next);
        }
        if (moved < 1e-7) break;
    }
    for (int i = 0; i < k; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (!park.areas[n].open) continue;
        f.mealsPerSecond[n] = offered[n] * roomShare[n];
        f.turnedAwayAtAreaPerSecond[n] = offered[n] - f.mealsPerSecond[n];
        f.areaIncome[n] = f.mealsPerSecond[n] * price[n];
    }
    f.gateIncome *= c.incomeFactor;
    f.totalIncome = f.gateIncome;
    for (double& income : f.areaIncome) {
        income *= c.incomeFactor;
        f.totalIncome += income;
    }
    return f;
}

double FlowModel::FitQueueRoom(ParkFlow park, double sentOutPerSecond) {
    for (double factor : kQueueRoomFactors) {
        park.calibration.queueRoomFactor = factor;
        const FlowFigures f = Run(park);
        double sentOut = 0.0;
        for (double lost : f.turnedAwayAtAreaPerSecond) sentOut += lost;
        if (sentOut <= sentOutPerSecond + 0.005 * f.ticketsPerSecond) return factor;
    }
    return kQueueRoomFactors.back();
}

}  // namespace game
