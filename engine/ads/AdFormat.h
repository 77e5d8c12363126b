#pragma once

namespace engine {

// The three kinds of advertisement the network serves.
enum class AdFormat { Banner, Interstitial, Rewarded };

const char* AdFormatName(AdFormat format);

}  // namespace engine
