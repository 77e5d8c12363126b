/*
 * Drives a game session from lines of text and writes one JSON answer a line. Run reads a line and
 * Execute splits it into words, then picks the branch by the command and its number of words. The
 * private methods turn taps and gestures into engine input and play frames on the shared session_,
 * so an answer comes after the game has had a frame to react. A null answer means there is nothing
 * to print. Other answers carry a boolean "ok", and one false "ok" is enough to make the exit code
 * 1.
 */
#include "apps/parkidle-sim/ScriptRunner.h"

#include <cmath>
#include <optional>

#include <glm/common.hpp>
#include <cstdint>
#include <optional>
#include <sstream>
#include <vector>

#include "apps/parkidle-sim/GameStateReport.h"
#include "apps/parkidle-sim/WidgetFinder.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/store/PhoneStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/Selectable.h"
#include "game/services/SaveTransfer.h"
#include "game/services/AdsService.h"

namespace sim {
namespace {

using nlohmann::ordered_json;

// Run reads "ok" as a boolean from each answer that is not null, so an answer built any other way
// still has to carry that field. The ordered JSON keeps "ok" in front because it is set first.
ordered_json Error(const std::string& message) {
    ordered_json answer;
    answer["ok"] = false;
    answer["error"] = message;
    return answer;
}

ordered_json Ok() {
    ordered_json answer;
    answer["ok"] = true;
    return answer;
}

// Accepts the text only when strtod used it up to the terminating zero, so "5s" fails. Empty text
// needs its own test, because there strtod also stops on the terminator. "inf", "nan" and
// overflowing numbers parse but are not finite, which leaves callers free to compare ranges
// without thinking of NaN. `out` is written even on failure.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// The ranges of the command fields: beyond them a number means nothing to the game (and would
// not survive the conversion to frames or pixels).
constexpr double kMaxSeconds = 31536000;        // advance, advance-game: a year
// Also used negated as the lower bound of clock, which can move back as well as forward.
constexpr double kMaxClockSeconds = 3153600000;  // clock, restart: a hundred years
constexpr double kMaxPixels = 10000;             // touch, drag, pinch, in reference pixels
// The frame count is checked as a whole number up to this, so the later cast to int is exact.
constexpr double kMaxDragFrames = 100000;

// Twelve digits keep the limits readable: with the default precision of six, 31536000 would print
// as 3.1536e+07.
std::string Range(double low, double high) {
    std::ostringstream text;
    text.precision(12);
    text << "from " << low << " to " << high;
    return text.str();
}

// Reads field `name` of `command` within [low, high] (whole numbers only when `whole`); the
// answer's error when it is not one.
std::optional<std::string> Field(const std::string& command, const char* name, const std::string& text,
                                 double low, double high, double& out, bool whole = false) {
    // ParseNumber runs first because the comparisons after it read the `out` it fills. For "touch
    // abc 5" the error reads "touch: X needs a number from -10000 to 10000 (got abc)".
    if (!ParseNumber(text, out) || out < low || out > high || (whole && out != std::floor(out)))
        return command + ": " + name + " needs a " + (whole ? "whole number " : "number ") + Range(low, high) +
               " (got " + text + ")";
    // An empty optional is success, which is why the callers write `if (auto bad = Field(...))`.
    return std::nullopt;
}

// Script lines are JSON in the answers: text that is not UTF-8 cannot be echoed there.
bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length of the sequence: 0xxxxxxx is 1, 110xxxxx
        // is 2, 1110xxxx is 3 and 11110xxx is 4. A continuation byte in the lead position gets 0
        // and is refused, as is a sequence cut off by the end of the text.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps only the payload bits of the lead byte, and each continuation byte adds
        // six more. For C3 A9 the length is 2: C3 & 1F = 3, then 3 << 6 | 29 = E9 (all in hex),
        // the code point of é.
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by length. C0 80 decodes to 0, below the 0x80 that a two-byte form
        // must reach, so it is refused.
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Scales each axis on its own from 1080 x 1920 to the current screen. On a screen of 720 x 1280
// the point (540, 960) becomes (360, 640).
glm::vec2 ToScreen(float x, float y) {
    return {x * static_cast<float>(engine::Screen::width()) / 1080.0f,
            y * static_cast<float>(engine::Screen::height()) / 1920.0f};
}

// The finger id scripted touches use, apart from the mouse (0) and the event system's taps.
constexpr int kScriptFinger = 7;

}  // namespace

// Refuses in a fixed order: no event system, paused, off the screen, under an advertisement or
// purchase dialog, covered by another widget. Those errors return before any frame is played. A
// name that is not found is no error: it answers ok with "found" false and plays a frame, so Run
// does not count it as a failure.
ordered_json ScriptRunner::Tap(const std::string& name) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return Error("no event system");
    if (session_.paused()) return Error("the game is paused");
    engine::GameObject* widget = events->FindWidget(name);
    if (!widget) {
        ordered_json answer = Ok();
        answer["found"] = false;
        answer["tapped"] = false;
        session_.Frame();
        return answer;
    }
    // A finger presses what it sees: the middle of the part of the widget on the screen.
    const std::optional<engine::Rect> area = WidgetFinder::ScreenRectOf(*widget);
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // Clips the widget's rectangle to the screen. One reaching from x = -100 to 100 is cut to 0 to
    // 100 and pressed at x = 50; when nothing is left on either axis, the widget is off the
    // screen.
    const glm::vec2 low = area ? glm::max(area->min(), glm::vec2(0.0f)) : glm::vec2(0.0f);
    const glm::vec2 high = area ? glm::min(area->max(), screen) : glm::vec2(0.0f);
    if (!area || high.x <= low.x || high.y <= low.y) return Error("not on screen: " + name);
    const glm::vec2 point = (low + high) * 0.5f;
    // The platform's full-screen layers lie over every widget.
    if (engine::AdNetwork* ads = engine::AdNetwork::Current(); ads && ads->CurrentPresentation())
        return Error("covered by the advertisement");
    if (engine::PhoneStore* store = engine::PhoneStore::Current(); store && store->CurrentDialog())
        return Error("covered by the purchase dialog");
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(point);
    // Climbs the parent chain, so a hit on a child, such as a label on a button, counts as a hit
    // on the widget itself.
    auto inside = [&](const engine::GameObject* o) {
        for (; o; o = o->parent())
            if (o == widget) return true;
        return false;
    };
    // Only the first hit decides whether the widget is covered. With no hits at all the tap still
    // goes ahead, and the result of TapAt settles the answer.
    const engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
    if (top && !inside(top)) return Error("covered by " + top->name);
    auto* selectable = widget->GetComponent<engine::Selectable>();
    // Read before the tap, because the press may change the widget; the answer tells the state the
    // finger met.
    const bool interactable = selectable && selectable->IsInteractable();
    engine::Ref<engine::GameObject> target(widget);
    const engine::GameObject* hit = events->TapAt(point);
    ordered_json answer = Ok();
    answer["found"] = true;
    // "ok" says the press could be made, "tapped" that it landed on a widget able to react. A
    // widget without a Selectable, or with one that is not interactable, answers ok with "tapped"
    // false.
    answer["tapped"] = target && hit && inside(hit) && interactable;
    session_.Frame();
    return answer;
}

// Called when the ad fill is switched off. The two kinds of ad are tested separately, and each is
// destroyed through its pointer before the pointer is reset.
void ScriptRunner::DropLoadedAds() {
    game::AdsService* service = game::AdsService::instance;
    if (!service) return;
    // Only the ads waiting to be shown: one on the screen plays to its end.
    if (service->rewardedAd && service->rewardedAd->CanShowAd()) {
        service->rewardedAd->Destroy();
        service->rewardedAd.reset();
    }
    if (service->interstitialAd && service->interstitialAd->CanShowAd()) {
        service->interstitialAd->Destroy();
        service->interstitialAd.reset();
    }
}

// Began and ended are fed before separate frames, so the game sees the finger down for one frame
// before it lifts.
ordered_json ScriptRunner::Touch(float x, float y) {
    glm::vec2 p = ToScreen(x, y);
    engine::Input::FeedTouchBegan(kScriptFinger, p);
    session_.Frame();
    engine::Input::FeedTouchEnded(kScriptFinger, p);
    session_.Frame();
    return Ok();
}

ordered_json ScriptRunner::Drag(float x1, float y1, float x2, float y2, int frames) {
    // Keeps the division below from dividing by zero.
    frames = frames < 1 ? 1 : frames;
    glm::vec2 a = ToScreen(x1, y1), b = ToScreen(x2, y2);
    engine::Input::FeedTouchBegan(kScriptFinger, a);
    session_.Frame();
    // Starts at 1 because the frame before the loop already showed the finger at the start point.
    // With 4 frames t is 0.25, 0.5, 0.75 and 1, so the finger reaches the end before it is lifted.
    // The whole drag plays frames + 2 frames.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::Input::FeedTouchMoved(kScriptFinger, a + (b - a) * t);
        session_.Frame();
    }
    engine::Input::FeedTouchEnded(kScriptFinger, b);
    session_.Frame();
    return Ok();
}

ordered_json ScriptRunner::Pinch(float delta) {
    // Two fingers around the screen centre move apart (positive) or together by `delta` pixels.
    glm::vec2 centre = ToScreen(540, 960);
    const int steps = 10;
    float start = 200.0f;
    engine::Input::FeedTouchBegan(kScriptFinger, centre - glm::vec2(start * 0.5f, 0));
    engine::Input::FeedTouchBegan(kScriptFinger + 1, centre + glm::vec2(start * 0.5f, 0));
    session_.Frame();
    for (int i = 1; i <= steps; ++i) {
        // With delta 100 the gap grows from 200 through 210, 220 and so on to 300. Each finger
        // takes half of it, and both are moved before the frame so that no frame sees only one of
        // them in its new place.
        float gap = start + delta * static_cast<float>(i) / steps;
        engine::Input::FeedTouchMoved(kScriptFinger, centre - glm::vec2(gap * 0.5f, 0));
        engine::Input::FeedTouchMoved(kScriptFinger + 1, centre + glm::vec2(gap * 0.5f, 0));
        session_.Frame();
    }
    // Lifted where they stopped: lifting both at the centre would read as a pinch closing.
    const float end = start + delta;
    engine::Input::FeedTouchEnded(kScriptFinger, centre - glm::vec2(end * 0.5f, 0));
    engine::Input::FeedTouchEnded(kScriptFinger + 1, centre + glm::vec2(end * 0.5f, 0));
    session_.Frame();
    return Ok();
}

// A known command with the wrong number of words matches no branch and falls through to "bad
// command" at the end, while a number out of range gets the more telling error from Field. `quit`
// is only ever set to true here, so the caller must start it at false.
ordered_json ScriptRunner::Execute(const std::string& line, bool& quit) {
    if (!IsUtf8(line)) return Error("bad command: the line is not UTF-8 text");
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // The null answer for blank lines and # comments; Run prints nothing for it.
    if (w.empty() || w[0][0] == '#') return nullptr;
    const std::string& command = w[0];
    double a = 0, b = 0, c = 0, d = 0, e = 0;

    if ((command == "advance" || command == "advance-game") && w.size() == 2) {
        if (auto bad = Field(command, "S (seconds)", w[1], 0, kMaxSeconds, a)) return Error(*bad);
        if (command == "advance") {
            // The second argument grows with the time asked for: 10 seconds give 10 * 30 * 50 +
            // 300 = 15300, and the 300 keeps it above zero for "advance-game 0". A full year gives
            // over 47 billion, hence the long long.
            session_.AdvanceReal(a);
        } else if (!session_.AdvanceGame(a, static_cast<long long>(a * 30 * 50 + 300))) {
            return Error("game time stood still (time scale 0) before " + w[1] + " s had passed");
        }
        ordered_json answer = Ok();
        answer["state"] = GameState();
        return answer;
    }
    if (command == "tap" && w.size() >= 2) return Tap(line.substr(line.find(w[1])));
    if (command == "touch" && w.size() == 3) {
        if (auto bad = Field(command, "X", w[1], -kMaxPixels, kMaxPixels, a)) return Error(*bad);
        if (auto bad = Field(command, "Y", w[2], -kMaxPixels, kMaxPixels, b)) return Error(*bad);
        return Touch(static_cast<float>(a), static_cast<float>(b));
    }
    if (command == "drag" && (w.size() == 5 || w.size() == 6)) {
        const char* names[] = {"X1", "Y1", "X2", "Y2"};
        double* fields[] = {&a, &b, &c, &d};
        for (int i = 0; i < 4; ++i)
            if (auto bad = Field(command, names[i], w[i + 1], -kMaxPixels, kMaxPixels, *fields[i])) return Error(*bad);
        // The number of frames when FRAMES is left out.
        e = 10;
        if (w.size() == 6)
            if (auto bad = Field(command, "FRAMES", w[5], 1, kMaxDragFrames, e, true)) return Error(*bad);
        return Drag(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d),
                    static_cast<int>(e));
    }
    if (command == "pinch" && w.size() == 2) {
        if (auto bad = Field(command, "DELTA", w[1], -kMaxPixels, kMaxPixels, a)) return Error(*bad);
        return Pinch(static_cast<float>(a));
    }
    if (command == "state" && w.size() == 1) {
        ordered_json answer = Ok();
        answer["state"] = GameState();
        return answer;
    }
    if (command == "export-save" && w.size() == 1) {
        game::SaveTransfer* transfer = game::SaveTransfer::Instance;
        if (!transfer) return Error("no park to export");
        const game::SaveTransfer::Result result = transfer->Export();
        if (!result.ok) return Error(result.text);
        ordered_json answer = Ok();
        answer["code"] = result.text;
        return answer;
    }
    if (command == "import-save" && w.size() == 2) {
        game::SaveTransfer* transfer = game::SaveTransfer::Instance;
        if (!transfer) return Error("no park to import into");
        // The code is a single word, since the line was split at white space and exactly two words
        // are required.
        const game::SaveTransfer::Result result = transfer->Import(w[1]);
        if (!result.ok) return Error(result.text);
        session_.Frame();  // the park reloads from the imported save at the end of the frame
        ordered_json answer = Ok();
        answer["message"] = result.text;
        return answer;
    }
    if (command == "insight" && w.size() == 1) {
        ordered_json answer = Ok();
        answer["insight"] = InsightState();
        return answer;
    }
    if (command == "widgets" && w.size() == 1) {
        ordered_json answer = Ok();
        answer["widgets"] = ActiveWidgets();
        return answer;
    }
    // The sign is required: "clock +60" moves the clock, while "clock 60" is a bad command. strtod
    // reads the sign as part of the number.
    if (command == "clock" && w.size() == 2 && (w[1][0] == '+' || w[1][0] == '-')) {
        if (auto bad = Field(command, "+S (seconds)", w[1], -kMaxClockSeconds, kMaxClockSeconds, a)) return Error(*bad);
        session_.clock().Advance(a);
        return Ok();
    }
    if (command == "pause" && w.size() == 1) {
        session_.Pause();
        return Ok();
    }
    if (command == "resume" && w.size() == 1) {
        session_.Resume();
        return Ok();
    }
    // Checks S before anything is closed. The next branch relies on `a` having been filled here
    // when there are two words.
    if (command == "restart" && w.size() == 2 && w[1][0] == '+')
        if (auto bad = Field(command, "+S (seconds)", w[1], 0, kMaxClockSeconds, a)) return Error(*bad);
    if (command == "restart" && (w.size() == 1 || (w.size() == 2 && w[1][0] == '+'))) {
        // "restart +S": the player stays away S seconds between closing the game and opening it.
        session_.Restart(w.size() == 2 ? a : 0.0);
        return Ok();
    }
    if (command == "ads" && w.size() == 3 && (w[2] == "on" || w[2] == "off")) {
        bool on = w[2] == "on";
        engine::AdsConfig& config = engine::AdNetwork::Get().config();
        if (w[1] == "fill") {
            config.fillRate = on ? 1.0 : 0.0;
            // No fill also means no ad already loaded: the game then finds none to show.
            if (!on) DropLoadedAds();
            return Ok();
        }
        if (w[1] == "close-early") {
            config.closeEarlyAfterSeconds = on ? 1.0 : -1.0;
            return Ok();
        }
    }
    if (command == "store" && w.size() == 3 && w[1] == "answer" &&
        (w[2] == "confirm" || w[2] == "cancel" || w[2] == "fail")) {
        engine::PhoneStore& store = engine::PhoneStore::Get();
        engine::StoreConfig& config = store.config();
        // A failure is stored as Confirm together with a failure reason. "confirm" clears a reason
        // left by an earlier "fail"; "cancel" leaves it as it was.
        const bool fail = w[2] == "fail";
        config.scriptedAnswer =
            w[2] == "cancel" ? engine::PurchaseDialogAnswer::Cancel : engine::PurchaseDialogAnswer::Confirm;
        if (fail)
            config.scriptedFailure = engine::PurchaseFailureReason::PaymentDeclined;
        else if (w[2] == "confirm")
            config.scriptedFailure.reset();
        // A dialog already on the screen gets the answer now, as the player's tap would give it.
        if (store.CurrentDialog()) {
            // The open dialog is told Fail directly, unlike the stored settings, and the frame
            // after it lets the game take in the result.
            store.AnswerPurchaseDialog(fail ? engine::PurchaseDialogAnswer::Fail : config.scriptedAnswer,
                                       fail ? std::optional(engine::PurchaseFailureReason::PaymentDeclined)
                                            : std::nullopt);
            session_.Frame();
        }
        return Ok();
    }
    if (command == "quit" && w.size() == 1) {
        quit = true;
        return Ok();
    }
    return Error("bad command: " + line);
}

// A failed command does not end the script; it only turns the exit code to 1. After quit its
// answer is still written, and no further line is read. The flush after each answer lets a program
// on the other end of a pipe wait for it before sending the next command.
int ScriptRunner::Run(std::istream& in, std::ostream& out) {
    bool quit = false;
    int failures = 0;
    for (std::string line; !quit && std::getline(in, line);) {
        ordered_json answer = Execute(line, quit);
        if (answer.is_null()) continue;
        if (!answer["ok"].get<bool>()) ++failures;
        // Texts the game echoes back are UTF-8 checked above; a stray byte elsewhere is replaced.
        out << answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n'
            << std::flush;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace sim
