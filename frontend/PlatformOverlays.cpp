/*
 * Shows banners, a full-screen ad and a purchase dialog above the game, and passes taps on them
 * back to the ad network and the store. Targets rebuilds the list of tappable areas from what the
 * services report at that moment; Draw paints from it and Hit searches it, so picture and touch
 * share one layout. A press is remembered on pointer down, followed on move, and acted on by
 * Activate only if it is released on the same target. Draw also records the screen size that later
 * hit tests use.
 */
#include "frontend/PlatformOverlays.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdPresentation.h"
#include "engine/input/Screen.h"
#include "engine/store/PhoneStore.h"
#include "engine/store/PurchaseDialog.h"
#include "frontend/LocalDrawList.h"
#include "frontend/SpritePainter.h"
#include "frontend/TextPainter.h"

namespace frontend {

namespace {

constexpr float kPi = 3.14159265f;

// Takes a packed 0xRRGGBB value, with alpha given separately from 0 to 1. For 0xFFC107 the
// channels become 1.0, 193/255 and 7/255.
ImU32 Rgb(unsigned rgb, float alpha = 1.0f) {
    return PackColour(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                      static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

// Layout is in screen pixels with y down (ImGui's), turned into the engine's y-up rectangles
// for hit tests.
struct Box {
    // With y pointing down, y0 is the top edge and y1 the bottom.
    float x0, y0, x1, y1;
    ImVec2 min() const { return {x0, y0}; }
    ImVec2 max() const { return {x1, y1}; }
    ImVec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// Flipping swaps the edges: the box's bottom y1 becomes the rectangle's origin. On a 1920 pixel
// high screen, a box from y 100 to 300 gives y = 1620 and height 200.
engine::Rect ToScreenRect(const Box& b, float screenHeight) {
    return engine::Rect{b.x0, screenHeight - b.y1, b.x1 - b.x0, b.y1 - b.y0};
}

// The inverse of ToScreenRect with the same screen height, so drawing code can recover the box a
// target was made from.
Box FromScreenRect(const engine::Rect& r, float screenHeight) {
    return Box{r.xMin(), screenHeight - r.yMax(), r.xMax(), screenHeight - r.yMin()};
}

// The layout unit: a pixel of the game's 1080 × 1920 reference screen, fitted to this one.
float UnitOf(glm::vec2 screen) { return std::max(std::min(screen.x / 1080.0f, screen.y / 1920.0f), 0.05f); }

Box BannerBox(const engine::BannerPresentation& banner, glm::vec2 screen) {
    // Density-independent pixels of a phone about 392 dp wide.
    const float dp = UnitOf(screen) * 2.75f;
    // Width is capped at the screen, height is not. On a 1080 × 1920 screen a 320 × 50 banner
    // becomes 880 × 137.5 pixels.
    const float w = std::min(static_cast<float>(banner.size.width) * dp, screen.x);
    const float h = static_cast<float>(banner.size.height) * dp;
    // The starting values mean bottom centre, so each case changes only the coordinates that
    // differ. For the 880 pixel banner above, x is (1080 - 880) / 2 = 100.
    float x = (screen.x - w) * 0.5f;
    float y = screen.y - h;
    switch (banner.position) {
        case engine::AdPosition::Top: y = 0; break;
        case engine::AdPosition::Bottom: break;
        case engine::AdPosition::TopLeft: x = 0; y = 0; break;
        case engine::AdPosition::TopRight: x = screen.x - w; y = 0; break;
        case engine::AdPosition::BottomLeft: x = 0; break;
        case engine::AdPosition::BottomRight: x = screen.x - w; break;
        case engine::AdPosition::Center: y = (screen.y - h) * 0.5f; break;
    }
    return Box{x, y, x + w, y + h};
}

struct AdLayout {
    Box body;
    Box close;
    Box bar;
};

// Places the ad's parts from the screen size alone, for both Targets and DrawAd. At 1080 × 1920
// the unit is 1: the body spans (60, 250) to (1020, 1590), the close box (914, 64) to (1046, 196),
// and the progress bar lies at y 1730 to 1750.
AdLayout AdLayoutFor(glm::vec2 screen) {
    const float u = UnitOf(screen);
    // This is a radius. The minimum of 22 pixels takes over once the unit drops below a third.
    const float r = std::max(66 * u, 22.0f);  // a fingertip across
    AdLayout layout;
    layout.body = Box{60 * u, 250 * u, screen.x - 60 * u, screen.y - 330 * u};
    layout.close = Box{screen.x - 100 * u - r, 130 * u - r, screen.x - 100 * u + r, 130 * u + r};
    layout.bar = Box{80 * u, screen.y - 190 * u, screen.x - 80 * u, screen.y - 170 * u};
    return layout;
}

struct DialogLayout {
    Box card;
    Box confirm;
    Box cancel;
    // Filled in on every layout, but meaningful only when the dialog offers failure choices, since
    // the shorter card has no room set aside for them.
    Box failures[3];
};

// Runs parallel to kFailureLabels and DialogLayout::failures: index i must mean the same choice in
// all three.
const engine::PurchaseFailureReason kFailureChoices[3] = {engine::PurchaseFailureReason::PaymentDeclined,
                                                          engine::PurchaseFailureReason::UserCancelled,
                                                          engine::PurchaseFailureReason::Unknown};
const char* kFailureLabels[3] = {"Declined", "Cancelled", "Error"};

// Builds the card centred on the screen and stacks its buttons upwards from the bottom margin. At
// 1080 × 1920 without failure choices the card is 940 × 760 at (70, 580), and its two buttons are
// (940 - 120 - 40) / 2 = 390 wide.
DialogLayout DialogLayoutFor(glm::vec2 screen, bool failureChoices) {
    const float u = UnitOf(screen);
    const float w = std::min(screen.x - 80 * u, 940 * u);
    // The extra 180 units make space for the row of failure buttons and the caption above it.
    const float h = (failureChoices ? 940 : 760) * u;
    DialogLayout layout;
    layout.card = Box{(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, (screen.x + w) * 0.5f, (screen.y + h) * 0.5f};
    const float buttonH = 130 * u, gap = 40 * u, margin = 60 * u;
    const float buttonW = (w - 2 * margin - gap) * 0.5f;
    const float y1 = layout.card.y1 - margin;
    layout.cancel = Box{layout.card.x0 + margin, y1 - buttonH, layout.card.x0 + margin + buttonW, y1};
    layout.confirm = Box{layout.card.x1 - margin - buttonW, y1 - buttonH, layout.card.x1 - margin, y1};
    const float smallH = 130 * u;
    const float smallW = (w - 2 * margin - 2 * gap) / 3.0f;
    // The failure row ends one gap above the Cancel and Confirm buttons.
    const float sy1 = y1 - buttonH - gap;
    for (int i = 0; i < 3; ++i) {
        const float x0 = layout.card.x0 + margin + static_cast<float>(i) * (smallW + gap);
        layout.failures[i] = Box{x0, sy1 - smallH, x0 + smallW, sy1};
    }
    return layout;
}

// A stable, pleasant colour per creative, so the same ad always looks the same.
unsigned CreativeColour(const std::string& headline) {
    static const unsigned kPalette[] = {0x7E57C2, 0x26A69A, 0xEF6C00, 0x1E88E5, 0xD81B60, 0x43A047};
    // Equal strings hash alike within one run, and the modulus follows the table's own length, so
    // colours can be added without touching this code.
    const std::size_t h = std::hash<std::string>{}(headline);
    return kPalette[h % (sizeof kPalette / sizeof kPalette[0])];
}

}  // namespace

// Asks the services each time instead of keeping a flag, so the answer changes as soon as an ad or
// dialog opens or closes. A service with no current instance counts as showing nothing.
bool PlatformOverlays::modal() const {
    const engine::AdNetwork* ads = engine::AdNetwork::Current();
    if (ads && ads->CurrentPresentation()) return true;
    const engine::PhoneStore* store = engine::PhoneStore::Current();
    return store && store->CurrentDialog().has_value();
}

// Pointer calls carry no screen size, so they use the one last drawn with. Before the first Draw
// that is zero, and the engine's own size stands in.
glm::vec2 PlatformOverlays::screen() const {
    return lastScreen_.x > 0.0f ? lastScreen_ : engine::Screen::size();
}

// The order matters: banners, then the ad body, its close button, and the dialog's buttons. Hit
// searches from the back, so whatever is pushed later wins where areas overlap.
std::vector<PlatformOverlays::Target> PlatformOverlays::Targets(glm::vec2 screenSize) const {
    std::vector<Target> targets;
    const float h = screenSize.y;
    if (engine::AdNetwork* ads = engine::AdNetwork::Current()) {
        for (const engine::BannerPresentation& banner : ads->VisibleBanners()) {
            Target t;
            t.part = Part::Banner;
            t.rect = ToScreenRect(BannerBox(banner, screenSize), h);
            // The id tells banners apart in Target's comparison, which looks at part, id and
            // reason but not at the rectangle or label.
            t.bannerId = banner.id;
            t.label = banner.headline;
            targets.push_back(t);
        }
        if (const std::optional<engine::AdPresentation> ad = ads->CurrentPresentation()) {
            const AdLayout layout = AdLayoutFor(screenSize);
            Target body;
            body.part = Part::AdBody;
            body.rect = ToScreenRect(layout.body, h);
            targets.push_back(body);
            // Until the ad may be closed there is no Close target at all, so a tap on the
            // countdown ring cannot end the ad.
            if (ad->canClose) {
                Target close;
                close.part = Part::Close;
                close.rect = ToScreenRect(layout.close, h);
                close.round = true;
                targets.push_back(close);
            }
        }
    }
    if (engine::PhoneStore* store = engine::PhoneStore::Current()) {
        if (const auto& dialog = store->CurrentDialog()) {
            const DialogLayout layout = DialogLayoutFor(screenSize, dialog->offersFailureChoices);
            Target cancel;
            cancel.part = Part::Cancel;
            cancel.rect = ToScreenRect(layout.cancel, h);
            cancel.label = "Cancel";
            targets.push_back(cancel);
            Target confirm;
            confirm.part = Part::Confirm;
            confirm.rect = ToScreenRect(layout.confirm, h);
            confirm.label = "Buy " + dialog->priceText;
            targets.push_back(confirm);
            if (dialog->offersFailureChoices) {
                for (int i = 0; i < 3; ++i) {
                    Target fail;
                    fail.part = Part::Fail;
                    fail.rect = ToScreenRect(layout.failures[i], h);
                    // All three buttons share Part::Fail; the reason is what separates them when a
                    // press is compared and when it is answered.
                    fail.reason = kFailureChoices[i];
                    fail.label = kFailureLabels[i];
                    targets.push_back(fail);
                }
            }
        }
    }
    return targets;
}

// Finds the top-most target under a point given in the engine's y-up pixels, or nothing.
std::optional<PlatformOverlays::Target> PlatformOverlays::Hit(glm::vec2 point) const {
    const std::vector<Target> targets = Targets(screen());
    const bool isModal = modal();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        // A modal screen covers the banners beneath it.
        if (isModal && it->part == Part::Banner) continue;
        const engine::Rect& r = it->rect;
        // Round targets test the distance to the centre, so the corners of the rectangle miss.
        // With a radius of 66, a corner lies about 93 pixels away and is outside.
        if (it->round) {
            const glm::vec2 d = point - r.center();
            const float radius = std::min(r.width, r.height) * 0.5f;
            if (d.x * d.x + d.y * d.y <= radius * radius) return *it;
        } else if (r.Contains(point)) {
            return *it;
        }
    }
    return std::nullopt;
}

// Looks the services up again, since one may have gone since the target was listed; the tap is
// then dropped. Only Fail passes on a reason, and only Banner uses the id.
void PlatformOverlays::Activate(const Target& target) {
    engine::AdNetwork* ads = engine::AdNetwork::Current();
    engine::PhoneStore* store = engine::PhoneStore::Current();
    switch (target.part) {
        case Part::Close:
            if (ads) ads->ClosePresentation();
            break;
        case Part::AdBody:
            if (ads) ads->ClickPresentation();
            break;
        case Part::Banner:
            if (ads) ads->ClickBanner(target.bannerId);
            break;
        case Part::Confirm:
            if (store) store->AnswerPurchaseDialog(engine::PurchaseDialogAnswer::Confirm);
            break;
        case Part::Cancel:
            if (store) store->AnswerPurchaseDialog(engine::PurchaseDialogAnswer::Cancel);
            break;
        case Part::Fail:
            if (store) store->AnswerPurchaseDialog(engine::PurchaseDialogAnswer::Fail, target.reason);
            break;
    }
}

// While something modal shows, the whole screen is claimed, including places with no target, so
// the game gets no press through the gaps.
bool PlatformOverlays::CapturesPointerAt(glm::vec2 point) { return modal() || Hit(point).has_value(); }

// Keeps a copy of the target, not a pointer, because the list it came from is rebuilt on every
// call. A press on empty space stores nothing, and the move and release that follow then do
// nothing.
void PlatformOverlays::PointerDown(glm::vec2 point) {
    pressed_ = Hit(point);
    pressedInside_ = pressed_.has_value();
}

void PlatformOverlays::PointerMove(glm::vec2 point) {
    if (!pressed_) return;
    const std::optional<Target> over = Hit(point);
    // Sliding off clears the pressed look and sliding back restores it, because pressed_ itself is
    // kept. Comparing by identity, not by rectangle, lets the target shift or resize during the
    // press.
    pressedInside_ = over && *over == *pressed_;
}

void PlatformOverlays::PointerUp(glm::vec2 point) {
    const std::optional<Target> pressed = pressed_;
    // The press is cleared before Activate runs, so whatever the service does in response finds no
    // press still held.
    pressed_.reset();
    pressedInside_ = false;
    if (!pressed) return;
    // Like a button: it acts when the press ends on the thing it began on.
    const std::optional<Target> over = Hit(point);
    if (over && *over == *pressed) Activate(*pressed);
}

// Forgets the press without acting on it, for touches that are taken away instead of released.
void PlatformOverlays::PointerCancel() {
    pressed_.reset();
    pressedInside_ = false;
}

void PlatformOverlays::Draw(ImDrawList& list, glm::vec2 screenSize) {
    // Stored before the early return, so hit tests know the current size even when nothing is on
    // show.
    lastScreen_ = screenSize;
    const std::vector<Target> targets = Targets(screenSize);
    if (targets.empty() && !modal()) return;
    // Later shapes in an ImGui list cover earlier ones, so this order must match the stacking in
    // Targets. All three share the one list computed above.
    DrawBanners(list, screenSize, targets);
    DrawAd(list, screenSize, targets);
    DrawDialog(list, screenSize, targets);
}

// Every measure inside a banner is a fraction of its height, so badge, text and button keep their
// proportions at any banner size.
void PlatformOverlays::DrawBanners(ImDrawList& list, glm::vec2 screenSize, const std::vector<Target>& targets) {
    const float u = UnitOf(screenSize);
    for (const Target& t : targets) {
        if (t.part != Part::Banner) continue;
        const Box b = FromScreenRect(t.rect, screenSize.y);
        const float h = b.height();
        list.AddRectFilled(b.min(), b.max(), Rgb(IsPressed(t) ? 0xE8EAF6 : 0xFFFFFF), 6 * u);
        list.AddRect(b.min(), b.max(), Rgb(0xB0BEC5), 6 * u, 0, std::max(2 * u, 1.0f));
        const Box badge{b.x0 + h * 0.15f, b.y0 + h * 0.2f, b.x0 + h * 0.95f, b.y0 + h * 0.55f};
        list.AddRectFilled(badge.min(), badge.max(), Rgb(0xFFC107), 4 * u);
        text_.DrawLabel(list, "Ad", badge.centre(), h * 0.22f, Rgb(0x3E2723), true);
        const Box open{b.x1 - h * 1.9f, b.y0 + h * 0.2f, b.x1 - h * 0.2f, b.y1 - h * 0.2f};
        list.AddRectFilled(open.min(), open.max(), Rgb(0x1E88E5), h * 0.3f);
        text_.DrawLabel(list, "OPEN", open.centre(), h * 0.24f, Rgb(0xFFFFFF), true, open.width() * 0.85f);
        // The text gets what is left between badge and button. These insets add up to 3.3 times
        // the height, so a narrower banner leaves no room, and the lower bound of 1 keeps the
        // width passed on positive.
        const float textX0 = badge.x1 + h * 0.25f, textX1 = open.x0 - h * 0.2f;
        text_.DrawLabel(list, t.label.empty() ? "Sponsored" : t.label, ImVec2((textX0 + textX1) * 0.5f, b.centre().y),
                        h * 0.3f, Rgb(0x263238), false, std::max(textX1 - textX0, 1.0f));
    }
}

// Content and timing come from the ad itself; the targets only tell which part is held down.
void PlatformOverlays::DrawAd(ImDrawList& list, glm::vec2 screenSize, const std::vector<Target>& targets) {
    engine::AdNetwork* ads = engine::AdNetwork::Current();
    if (!ads) return;
    const std::optional<engine::AdPresentation> ad = ads->CurrentPresentation();
    if (!ad) return;
    const float u = UnitOf(screenSize);
    const AdLayout layout = AdLayoutFor(screenSize);
    list.AddRectFilled(ImVec2(0, 0), ImVec2(screenSize.x, screenSize.y), Rgb(0x101820, 0.97f));

    // The creative: a coloured card with its headline, pulsing gently while it plays.
    const Box& body = layout.body;
    // Adding the unit id lets two ads with the same or an empty headline still differ in colour.
    const unsigned colour = CreativeColour(ad->headline + ad->unitId);
    const bool bodyPressed = std::any_of(targets.begin(), targets.end(), [&](const Target& t) {
        return t.part == Part::AdBody && IsPressed(t);
    });
    list.AddRectFilled(body.min(), body.max(), Rgb(colour, bodyPressed ? 0.85f : 1.0f), 40 * u);
    // Swings between 0.96 and 1.04 about every 1.6 seconds. It follows the ad's own elapsed time,
    // so it stops when that stops.
    const float pulse = 1.0f + 0.04f * std::sin(static_cast<float>(ad->elapsedSeconds) * 4.0f);
    const ImVec2 iconCentre(body.centre().x, body.y0 + body.height() * 0.33f);
    sprites_.PaintIcon(list, ad->format == engine::AdFormat::Rewarded ? engine::SpriteIcon::Gift : engine::SpriteIcon::Video, nullptr,
                       iconCentre, 360 * u * pulse, engine::Color(1, 1, 1, 1), 1.0f);
    text_.DrawParagraph(list, ad->headline.empty() ? "Sponsored" : ad->headline,
                        ImVec2(body.x0 + 60 * u, body.y0 + body.height() * 0.55f),
                        ImVec2(body.x1 - 60 * u, body.y0 + body.height() * 0.75f), 64 * u, Rgb(0xFFFFFF), true);
    text_.DrawLabel(list, "Tap to learn more", ImVec2(body.centre().x, body.y1 - 90 * u), 40 * u, Rgb(0xFFFFFF, 0.8f),
                    false);
    const Box badge{body.x0 + 30 * u, body.y0 + 30 * u, body.x0 + 130 * u, body.y0 + 90 * u};
    list.AddRectFilled(badge.min(), badge.max(), Rgb(0xFFC107), 10 * u);
    text_.DrawLabel(list, "AD", badge.centre(), 36 * u, Rgb(0x3E2723), true);

    // How far it has played, and what the player gets for watching.
    const float played = ad->durationSeconds > 0.0 ? static_cast<float>(ad->elapsedSeconds / ad->durationSeconds) : 1.0f;
    const Box& bar = layout.bar;
    list.AddRectFilled(bar.min(), bar.max(), Rgb(0xFFFFFF, 0.2f), bar.height() * 0.5f);
    list.AddRectFilled(bar.min(), ImVec2(bar.x0 + bar.width() * std::clamp(played, 0.0f, 1.0f), bar.y1), Rgb(0xFFC107),
                       bar.height() * 0.5f);
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time is over.
    const int seconds = static_cast<int>(std::ceil(std::max(ad->remainingSeconds, 0.0)));
    std::string status;
    if (ad->format == engine::AdFormat::Rewarded) {
        // Either an earned reward or a finished ad ends the countdown text.
        status = ad->rewardEarned || ad->finished ? "Reward granted!" : "Reward in " + std::to_string(seconds) + " s";
    } else {
        status = ad->finished ? "Thanks for watching" : "Ad ends in " + std::to_string(seconds) + " s";
    }
    text_.DrawLabel(list, status, ImVec2(screenSize.x * 0.5f, bar.y0 - 60 * u), 48 * u, Rgb(0xFFFFFF), true);

    const Box& close = layout.close;
    const float r = close.width() * 0.5f;
    // The button and the ring share one place, and this is the same condition under which Targets
    // adds the Close target.
    if (ad->canClose) {
        const bool pressed = std::any_of(targets.begin(), targets.end(), [&](const Target& t) {
            return t.part == Part::Close && IsPressed(t);
        });
        list.AddCircleFilled(close.centre(), r, Rgb(pressed ? 0xCFD8DC : 0xFFFFFF), 32);
        const float k = r * 0.42f;
        const ImVec2 c = close.centre();
        list.AddLine(ImVec2(c.x - k, c.y - k), ImVec2(c.x + k, c.y + k), Rgb(0x263238), std::max(r * 0.16f, 2.0f));
        list.AddLine(ImVec2(c.x - k, c.y + k), ImVec2(c.x + k, c.y - k), Rgb(0x263238), std::max(r * 0.16f, 2.0f));
    } else {
        // Not closable yet: the seconds left, in a ring that runs down.
        list.AddCircleFilled(close.centre(), r, Rgb(0xFFFFFF, 0.15f), 32);
        // Angle -π/2 is the top, and with y down larger angles run clockwise. A quarter of the way
        // through, the arc covers three quarters of the circle and ends at π, on the left; the end
        // then moves back towards the top.
        list.PathArcTo(close.centre(), r * 0.85f, -kPi / 2, -kPi / 2 + 2 * kPi * std::clamp(1.0f - played, 0.0f, 1.0f), 40);
        list.PathStroke(Rgb(0xFFFFFF, 0.8f), 0, std::max(r * 0.1f, 2.0f));
        text_.DrawLabel(list, std::to_string(seconds), close.centre(), r * 0.7f, Rgb(0xFFFFFF), true);
    }
}

void PlatformOverlays::DrawDialog(ImDrawList& list, glm::vec2 screenSize, const std::vector<Target>& targets) {
    engine::PhoneStore* store = engine::PhoneStore::Current();
    if (!store || !store->CurrentDialog()) return;
    const engine::PurchaseDialog& dialog = *store->CurrentDialog();
    const float u = UnitOf(screenSize);
    const DialogLayout layout = DialogLayoutFor(screenSize, dialog.offersFailureChoices);
    // Darkens the whole screen, which matches modal() claiming presses everywhere.
    list.AddRectFilled(ImVec2(0, 0), ImVec2(screenSize.x, screenSize.y), Rgb(0x000000, 0.55f));
    const Box& card = layout.card;
    // A copy of the card shifted down by 12 units, drawn first so that only its lower edge shows
    // as a shadow.
    list.AddRectFilled(ImVec2(card.x0, card.y0 + 12 * u), ImVec2(card.x1, card.y1 + 12 * u), Rgb(0x000000, 0.25f), 36 * u);
    list.AddRectFilled(card.min(), card.max(), Rgb(0xFAFAFA), 36 * u);
    const std::string& storeName = store->storeName();
    text_.DrawLabel(list, storeName.empty() ? "Store" : storeName, ImVec2(card.centre().x, card.y0 + 70 * u), 36 * u,
                    Rgb(0x78909C), false, card.width() * 0.8f);
    // A product without a title shows its id, so the buyer still sees what is being bought.
    text_.DrawLabel(list, dialog.title.empty() ? dialog.productId : dialog.title,
                    ImVec2(card.centre().x, card.y0 + 160 * u), 60 * u, Rgb(0x212121), true, card.width() * 0.86f);
    text_.DrawParagraph(list, dialog.description, ImVec2(card.x0 + 70 * u, card.y0 + 220 * u),
                        ImVec2(card.x1 - 70 * u, card.y0 + 360 * u), 40 * u, Rgb(0x546E7A), false);
    text_.DrawLabel(list, dialog.priceText, ImVec2(card.centre().x, card.y0 + 440 * u), 76 * u, Rgb(0x2E7D32), true);
    if (dialog.offersFailureChoices) {
        text_.DrawLabel(list, "Test a failed payment:", ImVec2(card.centre().x, layout.failures[0].y0 - 40 * u), 32 * u,
                        Rgb(0x90A4AE), false);
    }
    // Buttons are drawn from the targets, so each one visible can also be tapped, and the failure
    // buttons appear only when Targets listed them.
    for (const Target& t : targets) {
        unsigned colour = 0;
        ImU32 ink = Rgb(0xFFFFFF);
        switch (t.part) {
            case Part::Confirm: colour = 0x43A047; break;
            case Part::Cancel:
                colour = 0xE0E0E0;
                ink = Rgb(0x424242);
                break;
            case Part::Fail:
                colour = 0xFFCCBC;
                ink = Rgb(0xBF360C);
                break;
            // Here continue moves on to the next target, passing over banners and ad parts, which
            // have their own drawing.
            default: continue;
        }
        const Box b = FromScreenRect(t.rect, screenSize.y);
        const bool pressed = IsPressed(t);
        // Pressing fades the fill and takes the last measure from 0.08 of the height to 0. The
        // label drops by 0.04, half of that, so it seems to sink with the button.
        SpritePainter::Panel(list, b.min(), b.max(), Rgb(colour, pressed ? 0.8f : 1.0f), b.height() * 0.3f,
                             pressed ? 0.0f : b.height() * 0.08f);
        text_.DrawLabel(list, t.label, ImVec2(b.centre().x, b.centre().y - (pressed ? 0.0f : b.height() * 0.04f)),
                        b.height() * 0.34f, ink, true, b.width() * 0.86f);
    }
}

}  // namespace frontend
