#pragma once

namespace game {

// The shop's categories: what an item costs and what it gives.
enum class CategoryType : int {
    Free = 0,      // a rewarded advertisement buys a speed boost or a gem gift
    Ruby = 1,      // gem packs bought with real money in the phone's store
    TimeWarp = 2,  // doubled-income minutes bought with gems
    Booster = 3,   // speed-boost minutes bought with gems
};

}  // namespace game
