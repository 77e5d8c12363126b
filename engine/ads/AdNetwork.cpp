/*
 * Simulates an ad network on the frame clock: a load is judged when it is requested, its result
 * waits in queue_ until the load time has passed, and BeginFrame() delivers it. Show() turns a
 * loaded ad into the single showing_ record, which TickPresentation() advances until
 * EndPresentation() or Forget() clears it. Game handles are tracked through weak pointers, so the
 * network keeps alive only the ad on screen. Ad events pass through Raise(), either at once or by
 * way of the queue, so code that raises one must expect a handler to call back in before it
 * returns.
 */
#include "engine/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Tolerance in seconds for time comparisons, since subtracting clock readings can land a hair
// short of the limit: 4.9999995 s counts as having reached 5 s.
constexpr double kTimeEpsilon = 1e-6;

// Settings are plain fields anyone may set; a nonsense value falls back rather than breaking play.
double Seconds(double value, double fallback) {
    // Zero is valid and means no wait; NaN, infinities and negative numbers take the fallback.
    return std::isfinite(value) && value >= 0.0 ? value : fallback;
}

// Out-of-range rates are clamped (1.7 becomes 1, -0.2 becomes 0), while NaN and infinities count
// as a full fill rate.
double FillRate(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 1.0;
}

const char* const kHeadlines[] = {
    "Coaster Kingdom - build the wildest rides",
    "Ocean Farm - grow your own reef",
    "Sky Chef - cook above the clouds",
    "Tiny Trains - connect every town",
};

}  // namespace

// fill_ reads the seed from config_, which works because config_ is declared first in the class.
// Changing config().seed later has no effect on the generator.
AdNetwork::AdNetwork(AdsConfig config) : config_(std::move(config)), fill_(config_.seed) {}

AdNetwork::~AdNetwork() {
    // Handles the game still holds outlive the network; they must not call back into it.
    for (auto& weak : ads_)
        if (auto ad = weak.lock()) ad->network_ = nullptr;
    for (auto& weak : banners_)
        if (auto banner = weak.lock()) banner->network_ = nullptr;
}

// Null when no engine is running or the engine has no ad network; unlike Get(), it adds nothing.
AdNetwork* AdNetwork::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AdNetwork>() : nullptr;
}

AdNetwork& AdNetwork::Get() {
    if (AdNetwork* network = Current()) return *network;
    return Engine::Get().AddSystem<AdNetwork>(kOrder);
}

// Unscaled time, so slowing or pausing the game's time scale does not hold up loads or ads.
double AdNetwork::Now() const {
    return Time::unscaledTime();
}

// --- start-up ---

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Once start-up is done, a late caller is still answered through the queue and not inside this
    // call, so callers see one behaviour whenever they ask.
    if (initialized_) {
        if (onComplete) queue_.Post([onComplete, status = status_] { onComplete(status); });
        return;
    }
    // Callers that arrive during start-up join the waiting list; only the first one schedules the
    // completion below.
    if (onComplete) initWaiters_.push_back(std::move(onComplete));
    if (initializing_) return;
    initializing_ = true;
    const double seconds = Seconds(config_.initializeSeconds, 0.5);
    // The delay is fixed by the call that starts initialization, but the adapter list and its
    // readiness are read when this runs, so changes made in between still count.
    queue_.Post(
        [this, seconds] {
            InitializationStatus status;
            for (const std::string& name : config_.adapters) {
                AdapterStatus adapter;
                adapter.state = config_.adaptersReady ? AdapterState::Ready : AdapterState::NotReady;
                adapter.description =
                    config_.adaptersReady ? "Simulated adapter is ready" : "Simulated adapter did not start";
                adapter.latencyMillis = std::llround(seconds * 1000.0);
                status.adapters[name] = adapter;
            }
            status_ = status;
            initialized_ = true;
            initializing_ = false;
            // The state is updated and the list emptied before any waiter runs, so a waiter that
            // calls Initialize() again takes the already-initialized path and does not alter the
            // list being walked.
            auto waiters = std::exchange(initWaiters_, {});
            for (auto& waiter : waiters) waiter(status);
        },
        Now() + seconds);
}

// --- loading ---

LoadAdError AdNetwork::MakeLoadError(AdErrorCode code, const std::string& message,
                                     const ResponseInfo& info) const {
    LoadAdError error;
    error.code = code;
    error.message = message;
    error.responseInfo = info;
    return error;
}

// Decides the outcome now and delivers it later: changing fillRate or networkReachable while a
// load is under way does not affect that load. Each request, failed ones included, uses up a
// history entry, a draw and a response number.
void AdNetwork::ScheduleLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                             LoadCompletion completion) {
    const double now = Now();
    requests_.push_back(AdRequestRecord{format, unitId, request, now});
    // A long headless run makes requests for hours; the newest ones are what anyone looks at.
    if (requests_.size() > kRequestHistory) requests_.erase(requests_.begin());

    // One draw per request, whatever its outcome, so the fill sequence depends only on the
    // order of requests.
    const double draw = static_cast<double>(fill_.NextUInt()) / 4294967296.0;
    const double seconds = Seconds(config_.loadSeconds, 1.0);

    LoadOutcome outcome;
    char id[32];
    // Numbers start at one, so the first response is sim-000001.
    std::snprintf(id, sizeof id, "sim-%06d", ++responseCounter_);
    outcome.responseInfo.responseId = id;
    outcome.responseInfo.adapterName = config_.adapters.empty() ? "" : config_.adapters.front();
    outcome.responseInfo.loadLatencyMillis = std::llround(seconds * 1000.0);

    // Only an id configured for a different format is refused; an id that matches none of the
    // three settings is accepted. The three configured ids must differ, or the formats sharing one
    // would both be turned away.
    const bool otherFormatsUnit =
        (format != AdFormat::Rewarded && unitId == config_.rewardedUnitId) ||
        (format != AdFormat::Interstitial && unitId == config_.interstitialUnitId) ||
        (format != AdFormat::Banner && unitId == config_.bannerUnitId);
    // The first matching reason wins: a malformed request reports InvalidRequest even when the
    // network is unreachable or the draw would not have filled.
    if (unitId.empty()) {
        outcome.error =
            MakeLoadError(AdErrorCode::InvalidRequest, "The ad unit id is empty.", outcome.responseInfo);
    } else if (otherFormatsUnit) {
        outcome.error = MakeLoadError(
            AdErrorCode::InvalidRequest,
            "The ad unit " + unitId + " is not a " + AdFormatName(format) + " unit.", outcome.responseInfo);
    } else if (!config_.networkReachable) {
        outcome.error =
            MakeLoadError(AdErrorCode::NetworkError, "The network is unreachable.", outcome.responseInfo);
    } else if (draw >= FillRate(config_.fillRate)) {
        outcome.error = MakeLoadError(AdErrorCode::NoFill, "No fill.", outcome.responseInfo);
    } else {
        // Cycles through the four headlines by response number: responses 1 and 5 both get the
        // first one. Failed requests advance the number too, so a headline can be skipped.
        outcome.headline = kHeadlines[(responseCounter_ - 1) % std::size(kHeadlines)];
    }
    queue_.Post([completion = std::move(completion), outcome = std::move(outcome)] { completion(outcome); },
                now + seconds);
}

void AdNetwork::LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                               RewardedAdLoadCallback onLoaded) {
    ScheduleLoad(AdFormat::Rewarded, unitId, request, [this, unitId, onLoaded](const LoadOutcome& outcome) {
        if (outcome.error) {
            // The error lives inside the outcome held by the queued callback, so the pointer is
            // good only during this call; a game that wants to keep the error has to copy it.
            if (onLoaded) onLoaded(nullptr, &*outcome.error);
            return;
        }
        // The reward is read from the settings when the load completes and then belongs to this
        // ad, so later changes to config().reward reach only ads loaded afterwards.
        auto ad = std::make_shared<RewardedAd>(AdNetworkKey{}, *this, unitId, outcome.responseInfo,
                                               outcome.headline, config_.reward);
        // Only a weak reference is stored, and it must be taken before the pointer is moved into
        // the callback. If the callback does not keep the ad, it is gone as soon as the callback
        // returns.
        ads_.push_back(ad);
        if (onLoaded) onLoaded(std::move(ad), nullptr);
    });
}

// Follows the same path as LoadRewardedAd(), except that the ad is given no reward.
void AdNetwork::LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                   InterstitialAdLoadCallback onLoaded) {
    ScheduleLoad(AdFormat::Interstitial, unitId, request,
                 [this, unitId, onLoaded](const LoadOutcome& outcome) {
                     if (outcome.error) {
                         if (onLoaded) onLoaded(nullptr, &*outcome.error);
                         return;
                     }
                     auto ad = std::make_shared<InterstitialAd>(AdNetworkKey{}, *this, unitId,
                                                                outcome.responseInfo, outcome.headline);
                     ads_.push_back(ad);
                     if (onLoaded) onLoaded(std::move(ad), nullptr);
                 });
}

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
    auto banner =
        std::make_shared<BannerView>(AdNetworkKey{}, *this, nextBannerId_++, unitId, size, position);
    banners_.push_back(banner);
    return banner;
}

void AdNetwork::LoadBanner(BannerView& banner, const AdRequest& request) {
    banner.loading_ = true;
    // Each load takes a new number and completes only if it is still the newest. With loads 1 and
    // 2 under way, the result of 1 finds the view at 2 and is dropped, even if 1 would have filled
    // and 2 fails.
    const std::uint64_t generation = ++banner.loadGeneration_;
    std::weak_ptr<BannerView> weak = banner.weak_from_this();
    ScheduleLoad(AdFormat::Banner, banner.unitId_, request, [weak, generation](const LoadOutcome& outcome) {
        auto view = weak.lock();
        if (!view || view->destroyed_ || view->loadGeneration_ != generation) return;
        view->loading_ = false;
        // A failure leaves hasAd_, the headline and the response info alone, so a banner already
        // on screen stays there.
        if (outcome.error) {
            view->loadFailed.Invoke(*outcome.error);
            return;
        }
        view->hasAd_ = true;
        // BeginFrame() ticks banners before it dispatches loads, so the impression for this ad is
        // raised in the next frame at the earliest. All fields are set before the event so that
        // its handlers see the new ad.
        view->impressionDue_ = true;
        view->responseInfo_ = outcome.responseInfo;
        view->headline_ = outcome.headline;
        view->loaded.Invoke();
    });
}

// --- raising events ---

void AdNetwork::Raise(std::function<void()> event) {
    if (raiseOnMainThread_)
        queue_.Post(std::move(event));
    else
        event();
}

void AdNetwork::RaiseFor(const std::shared_ptr<FullScreenAd>& ad, std::function<void(FullScreenAd&)> event) {
    // Weak, so an ad the game dropped or destroyed before the frame came raises nothing.
    std::weak_ptr<FullScreenAd> weak = ad;
    Raise([weak, event = std::move(event)] {
        // Locking keeps the target alive while its handlers run, even if one of them drops the
        // game's last handle.
        auto target = weak.lock();
        if (target && !target->destroyed_) event(*target);
    });
}

void AdNetwork::RaiseFor(const std::shared_ptr<BannerView>& banner, std::function<void(BannerView&)> event) {
    std::weak_ptr<BannerView> weak = banner;
    Raise([weak, event = std::move(event)] {
        auto target = weak.lock();
        if (target && !target->destroyed_) event(*target);
    });
}

// Amounts are in millionths: the default rewarded value of 12000 is 0.012 of a currency unit.
AdValue AdNetwork::Revenue(AdFormat format) const {
    AdValue value;
    value.currencyCode = config_.revenueCurrency;
    value.precision = config_.revenuePrecision;
    switch (format) {
        case AdFormat::Banner:
            value.valueMicros = config_.bannerValueMicros;
            break;
        case AdFormat::Interstitial:
            value.valueMicros = config_.interstitialValueMicros;
            break;
        case AdFormat::Rewarded:
            value.valueMicros = config_.rewardedValueMicros;
            break;
    }
    return value;
}

// --- full-screen content ---

void AdNetwork::Show(FullScreenAd& ad, std::function<void(const Reward&)> onReward, Reward reward) {
    // Events may be raised inside this call, and a handler may let go of the game's last handle;
    // this reference keeps the ad valid to the end of the function.
    std::shared_ptr<FullScreenAd> held = ad.shared_from_this();
    auto fail = [&](AdErrorCode code, const std::string& message) {
        AdError error;
        error.code = code;
        error.message = message;
        RaiseFor(held, [error](FullScreenAd& a) { a.fullScreenContentFailed.Invoke(error); });
    };
    if (ad.destroyed_) {
        fail(AdErrorCode::AdNotReady, "The ad was destroyed.");
        return;
    }
    if (ad.shown_) {
        fail(AdErrorCode::AdReused, "The ad has already been shown.");
        return;
    }
    // This refusal comes before shown_ is set, so the ad is not used up and can be shown once the
    // screen is free.
    if (showing_) {
        fail(AdErrorCode::FullScreenBusy, "Another full-screen ad is being shown.");
        return;
    }
    // From here the ad is spent, even when the scripted failure below keeps it from opening.
    ad.shown_ = true;
    if (config_.failToOpen) {
        fail(AdErrorCode::InternalError, "The ad failed to open full-screen content.");
        return;
    }

    const bool rewarded = ad.format_ == AdFormat::Rewarded;
    // The timings are copied from the settings, so changing them does not affect an ad already
    // playing. The record's strong reference lets the ad play on if the game drops its handle.
    Showing s;
    s.ad = held;
    s.onReward = std::move(onReward);
    s.reward = std::move(reward);
    s.startedAt = Now();
    s.duration = rewarded ? Seconds(config_.rewardedSeconds, 5.0) : Seconds(config_.interstitialSeconds, 5.0);
    s.closableAfter = rewarded ? Seconds(config_.rewardedClosableAfterSeconds, 0.0)
                               : Seconds(config_.interstitialClosableAfterSeconds, 3.0);
    // A negative time means no scripted close; NaN and infinities are turned into that.
    s.scriptedCloseAt = std::isfinite(config_.closeEarlyAfterSeconds) ? config_.closeEarlyAfterSeconds : -1.0;
    s.autoWatch = config_.autoWatch;
    // Must be set before the events: a handler that runs at once can then read
    // CurrentPresentation(), and a second Show() from it is refused as busy.
    showing_ = std::move(s);

    // Opened, impression and paid go out in this order. Each checks destroyed_ on delivery, so
    // destroying the ad in the first handler silences the other two.
    RaiseFor(held, [](FullScreenAd& a) { a.fullScreenContentOpened.Invoke(); });
    RaiseFor(held, [](FullScreenAd& a) { a.impressionRecorded.Invoke(); });
    RaiseFor(held, [value = Revenue(ad.format_)](FullScreenAd& a) { a.paid.Invoke(value); });
}

void AdNetwork::Forget(FullScreenAd& ad) {
    // A destroyed ad leaves the screen at once; the game asked for it, so no close event follows.
    if (showing_ && showing_->ad.get() == &ad) showing_.reset();
}

void AdNetwork::TickPresentation(double now) {
    if (!showing_) return;
    Showing& s = *showing_;
    // Kept only for comparison after the reward callback, never dereferenced, because showing_ may
    // have been replaced or cleared by then.
    const FullScreenAd* shownAd = s.ad.get();
    s.elapsed = std::min(now - s.startedAt, s.duration);
    // The finished flag makes this block run once per showing, so a reward is granted once however
    // long the ad then stays on screen.
    if (!s.finished && now - s.startedAt >= s.duration - kTimeEpsilon) {
        s.finished = true;
        s.elapsed = s.duration;
        if (s.ad->format_ == AdFormat::Rewarded) {
            s.rewardEarned = true;
            RaiseFor(s.ad, [onReward = s.onReward, reward = s.reward](FullScreenAd&) {
                if (onReward) onReward(reward);
            });
            // Raised at once (events off the main thread), the reward callback may have destroyed the ad.
            if (!showing_ || showing_->ad.get() != shownAd) return;
        }
    }
    // autoWatch closes in the tick that finishes the ad, after the reward has been raised. Without
    // it a finished ad stays up until it is closed or destroyed.
    bool close = s.finished && s.autoWatch;
    // The scripted player cannot close before the button is offered: with a close time of 1 s and
    // an interstitial closable after 3 s, the ad closes at 3 s.
    if (s.scriptedCloseAt >= 0.0 &&
        now - s.startedAt >= std::max(s.scriptedCloseAt, s.closableAfter) - kTimeEpsilon)
        close = true;
    if (close) EndPresentation();
}

void AdNetwork::EndPresentation() {
    // Needs showing_ to be set. The ad is moved out and the record cleared before the event, so a
    // close handler can show the next ad straight away without being refused as busy.
    std::shared_ptr<FullScreenAd> ad = std::move(showing_->ad);
    showing_.reset();
    RaiseFor(ad, [](FullScreenAd& a) { a.fullScreenContentClosed.Invoke(); });
}

std::optional<AdPresentation> AdNetwork::CurrentPresentation() const {
    if (!showing_) return std::nullopt;
    const Showing& s = *showing_;
    AdPresentation p;
    p.format = s.ad->format_;
    p.unitId = s.ad->unitId_;
    p.headline = s.ad->headline_;
    p.durationSeconds = s.duration;
    p.elapsedSeconds = s.elapsed;
    // Elapsed time is the value from the last tick, not the current clock. An interstitial of 5 s
    // with 2 s elapsed has 3 s remaining, and with a 3 s close delay it cannot be closed yet.
    p.remainingSeconds = s.finished ? 0.0 : std::max(0.0, s.duration - s.elapsed);
    p.finished = s.finished;
    p.canClose = s.finished || s.elapsed >= s.closableAfter - kTimeEpsilon;
    p.rewardEarned = s.rewardEarned;
    p.reward = s.reward;
    return p;
}

bool AdNetwork::ClosePresentation() {
    std::optional<AdPresentation> p = CurrentPresentation();
    if (!p || !p->canClose) return false;
    EndPresentation();
    return true;
}

// A tap only raises the event; the ad keeps playing and its countdown goes on. Returns false when
// nothing is showing.
bool AdNetwork::ClickPresentation() {
    if (!showing_) return false;
    RaiseFor(showing_->ad, [](FullScreenAd& a) { a.clicked.Invoke(); });
    return true;
}

// --- banners ---

void AdNetwork::TickBanners() {
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) {
        auto b = w.lock();
        return !b || b->destroyed_;
    });
    for (auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner->visible() || !banner->impressionDue_) continue;
        // Cleared before raising so that each loaded ad is counted once. A hidden banner keeps the
        // flag and is counted when it is first visible.
        banner->impressionDue_ = false;
        RaiseFor(banner, [](BannerView& b) { b.impressionRecorded.Invoke(); });
        RaiseFor(banner, [value = Revenue(AdFormat::Banner)](BannerView& b) { b.paid.Invoke(value); });
    }
}

std::vector<BannerPresentation> AdNetwork::VisibleBanners() const {
    std::vector<BannerPresentation> out;
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner || !banner->visible()) continue;
        out.push_back(BannerPresentation{banner->id_, banner->unitId_, banner->headline_, banner->size_,
                                         banner->position_});
    }
    return out;
}

// Returns false for an unknown id and for a banner that is hidden, empty or destroyed.
bool AdNetwork::ClickBanner(int bannerId) {
    for (auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner || banner->id_ != bannerId || !banner->visible()) continue;
        // A click opens the advertiser's page over the game; the player comes straight back.
        RaiseFor(banner, [](BannerView& b) { b.clicked.Invoke(); });
        RaiseFor(banner, [](BannerView& b) { b.fullScreenContentOpened.Invoke(); });
        RaiseFor(banner, [](BannerView& b) { b.fullScreenContentClosed.Invoke(); });
        return true;
    }
    return false;
}

// --- the frame ---

void AdNetwork::BeginFrame() {
    const double now = Now();
    // Drops entries for ads that no longer exist, so the list does not grow over a long session.
    std::erase_if(ads_, [](const std::weak_ptr<FullScreenAd>& w) { return w.expired(); });
    // Both ticks come before Dispatch() so that events they post can go out in this same frame;
    // the one time reading keeps all three steps in agreement.
    TickPresentation(now);
    TickBanners();
    queue_.Dispatch(now);
}

}  // namespace engine
