/*
 * Fills and searches an ad request; both adders return the request itself, so calls can be
 * chained.
 */
#include "engine/ads/AdRequest.h"

#include <algorithm>

namespace engine {

// Matching is exact, including case; empty keywords are ignored.
AdRequest& AdRequest::AddKeyword(const std::string& keyword) {
    if (!keyword.empty() && !HasKeyword(keyword)) keywords.push_back(keyword);
    return *this;
}

AdRequest& AdRequest::AddExtra(const std::string& key, const std::string& value) {
    // A repeated key replaces the earlier value.
    extras[key] = value;
    return *this;
}

bool AdRequest::HasKeyword(const std::string& keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

}  // namespace engine
