/*
 * Derives the figures that follow from the raw stage counts and subtracts one snapshot from
 * another. Because the observer's totals run on, the difference of two snapshots gives the counts
 * of the period between them.
 */
#include "game/insight/StageCounts.h"

#include <algorithm>

namespace game {

namespace {
// An empty period has no stand seconds, so its share reads 0 instead of dividing by zero.
double Ratio(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }
}  // namespace

// Ten arrivals and seven joins give three turned away. Should a period hold more joins than
// arrivals, the result stays at 0.
long long StageCounts::turnedAwayAtGate() const { return std::max(0LL, guestsArriving - joinedBoothQueues); }
double StageCounts::boothUtilisation() const { return Ratio(boothBusySeconds, boothStandSeconds); }
double StageCounts::stallUtilisation() const { return Ratio(stallBusySeconds, stallStandSeconds); }

// Each counter is subtracted by hand; a field added to the struct but not here would read as its
// default in every difference.
StageCounts StageCounts::operator-(const StageCounts& e) const {
    StageCounts d;
    d.guestsArriving = guestsArriving - e.guestsArriving;
    d.preFilledGuests = preFilledGuests - e.preFilledGuests;
    d.joinedBoothQueues = joinedBoothQueues - e.joinedBoothQueues;
    d.servedAtBooths = servedAtBooths - e.servedAtBooths;
    d.joinedAreaQueues = joinedAreaQueues - e.joinedAreaQueues;
    d.sentOutAtAreas = sentOutAtAreas - e.sentOutAtAreas;
    d.servedAtStalls = servedAtStalls - e.servedAtStalls;
    for (std::size_t i = 0; i < servedAtStall.size(); ++i) d.servedAtStall[i] = servedAtStall[i] - e.servedAtStall[i];
    d.boothStandSeconds = boothStandSeconds - e.boothStandSeconds;
    d.boothBusySeconds = boothBusySeconds - e.boothBusySeconds;
    d.stallStandSeconds = stallStandSeconds - e.stallStandSeconds;
    d.stallBusySeconds = stallBusySeconds - e.stallBusySeconds;
    d.goldAtBooths = goldAtBooths - e.goldAtBooths;
    for (std::size_t i = 0; i < goldAtStall.size(); ++i) d.goldAtStall[i] = goldAtStall[i] - e.goldAtStall[i];
    return d;
}

}  // namespace game
