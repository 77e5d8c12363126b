#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::test {

// The levels (1-based positions in `column`) whose value is far off the geometric trend of both
// its neighbours: more than `factor` times above or below each of them and their geometric mean
// alike, as a misplaced exponent or a slipped decimal point leaves it. Zeros (the end of a
// column, a free evolve) are not judged and do not judge.
inline std::vector<int> LevelsOffTrend(const std::vector<double>& column, double factor = 3.0) {
    std::vector<int> off;
    auto apart = [](double a, double b) { return std::max(a / b, b / a); };
    for (std::size_t i = 1; i + 1 < column.size(); ++i) {
        const double a = column[i - 1], b = column[i], c = column[i + 1];
        if (a <= 0.0 || b <= 0.0 || c <= 0.0) continue;
        if (apart(b, std::sqrt(a * c)) > factor && apart(a, b) > factor && apart(b, c) > factor)
            off.push_back(static_cast<int>(i) + 1);
    }
    return off;
}

}  // namespace game::test
