#pragma once

#include <string>
#include <string_view>

#include "engine/store/Sha256.h"

namespace engine {

// HMAC-SHA256 (RFC 2104), the signature of store receipts.
class HmacSha256 {
public:
    static Sha256::Digest Compute(std::string_view key, std::string_view message);
    static std::string ComputeHex(std::string_view key, std::string_view message);
    // Compares in time that does not depend on where the texts differ, so a forger learns nothing
    // from how fast a guess is refused.
    static bool EqualConstantTime(std::string_view a, std::string_view b);
};

}  // namespace engine
