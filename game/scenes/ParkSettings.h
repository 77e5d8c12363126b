#pragma once

namespace game {

// Settings of the park that the host of a run may change before the park scene is built.
class ParkSettings {
public:
    // The game's own limit on guests in the park at once.
    static constexpr int kDefaultMostGuests = 100;

    // Most guests the park's pool may make; read when the park scene is built.
    static int mostGuests();
    // Values below 1 count as 1.
    static void SetMostGuests(int guests);

private:
    static inline int mostGuests_ = kDefaultMostGuests;
};

}  // namespace game
