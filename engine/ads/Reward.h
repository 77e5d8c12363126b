#pragma once

#include <string>

namespace engine {

// What a rewarded ad grants once it has been watched to the end.
struct Reward {
    std::string type = "Reward";
    double amount = 1.0;
};

}  // namespace engine
