/*
 * Signs a message with a key by hashing twice, the inner digest feeding the outer pass, and
 * compares signatures as text.
 */
#include "engine/store/HmacSha256.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

Sha256::Digest HmacSha256::Compute(std::string_view key, std::string_view message) {
    std::array<std::uint8_t, Sha256::kBlockSize> block{};
    // A key longer than one block is replaced by its digest; a shorter one keeps the zero bytes
    // block started with.
    if (key.size() > Sha256::kBlockSize) {
        const Sha256::Digest hashed = Sha256::Hash(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, Sha256::kBlockSize> inner{}, outer{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    Sha256 hasher;
    hasher.Update(inner.data(), inner.size());
    hasher.Update(message);
    const Sha256::Digest innerDigest = hasher.Final();
    // The same hasher runs the second pass, so Final must leave it ready for a new message.
    hasher.Update(outer.data(), outer.size());
    hasher.Update(innerDigest.data(), innerDigest.size());
    return hasher.Final();
}

std::string HmacSha256::ComputeHex(std::string_view key, std::string_view message) {
    return Sha256::ToHex(Compute(key, message));
}

bool HmacSha256::EqualConstantTime(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Differences are gathered without an early exit; only unequal lengths return sooner.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace engine
