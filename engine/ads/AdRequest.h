#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// One ad request: targeting keywords and free extras. Keywords keep their first order, no repeats.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;

    AdRequest& AddKeyword(const std::string& keyword);
    AdRequest& AddExtra(const std::string& key, const std::string& value);
    bool HasKeyword(const std::string& keyword) const;
};

}  // namespace engine
