/*
 * Keeps the state of a banner slot and leaves loading and events to the network, which reads the
 * hidden and destroyed flags through visible() every frame.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"

namespace engine {

BannerView::BannerView(AdNetworkKey, AdNetwork& network, int id, std::string unitId, AdSize size,
                       AdPosition position)
    : network_(&network), id_(id), unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest& request) {
    // Also taken when the network has gone and cleared network_.
    if (destroyed_ || !network_) {
        Log::Warning("Ads: a destroyed banner view cannot load an ad");
        return;
    }
    network_->LoadBanner(*this, request);
}

void BannerView::Show() {
    hidden_ = false;
}

void BannerView::Hide() {
    hidden_ = true;
}

void BannerView::Destroy() {
    // Nothing resets this flag, so later loads are refused.
    destroyed_ = true;
    loading_ = false;
    ++loadGeneration_;  // a load under way completes into nothing
}

}  // namespace engine
