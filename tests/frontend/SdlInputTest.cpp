/*
 * Feeds SDL events to the frontend's input code and checks what a component inside the engine sees
 * of them. The fixture adds a recorder to the scene, and PumpAndStep empties SDL's queue into
 * SdlInput and then runs one frame, in which the recorder stores the touches and key presses. The
 * mouse, pinch and touch tests read that record in order. The ad and purchase tests press buttons
 * of the platform overlays and expect the record to stay empty. The last test bypasses the queue
 * and hands window events straight to AppLifecycle.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "SdlInputWindowTest.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/ConfigurationBuilder.h"
#include "engine/store/IStoreListener.h"
#include "engine/store/PhoneStore.h"
#include "engine/store/ProductCatalog.h"
#include "engine/store/StoreController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "frontend/AppLifecycle.h"
#include "frontend/SdlInput.h"
#include "game/services/DefaultProductCatalog.h"

using namespace engine;

namespace {

// What the game's frames saw: every touch of every frame, and the application events.
class InputRecorder : public Component {
public:
    struct Seen {
        long long frame;
        Touch touch;
    };
    // The counter goes up before anything is stored, so the first Update is frame 1, the number
    // the key test expects.
    void Update() override {
        ++frame;
        for (const Touch& t : Input::touches()) seen.push_back({frame, t});
        if (Input::GetKeyDown(KeyCode::W)) keyDownFrames.push_back(frame);
    }
    // Both directions of both callbacks go into one list, so a test can compare the exact order of
    // pausing and focus changes.
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }

    // Returns one finger's touches in frame order. A finger that was never seen gives an empty
    // list, which the tests use to show that no such touch reached the game.
    std::vector<Touch> TouchesOf(int finger) const {
        std::vector<Touch> out;
        for (const Seen& s : seen)
            if (s.touch.fingerId == finger) out.push_back(s.touch);
        return out;
    }

    long long frame = 0;
    std::vector<Seen> seen;
    std::vector<long long> keyDownFrames;
    std::vector<std::string> events;
};

class SdlInputTest : public SdlInputWindowTest {
public:
    void SetUp() override {
        SdlInputWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // before the engine is used.
        if (IsSkipped()) return;
        recorder = &GameObject::Create("Recorder").AddComponent<InputRecorder>();
        // Opening the window can leave events of its own in the queue; they are dropped so that
        // the first Pump delivers only what the test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // The event is taken by value, so a caller can push the same one again with changes.
    // SDL_PushEvent returns 1 only when the event was queued; a filtered event gives 0 and fails
    // here as well. The assertion returns from Push alone, not from the calling test.
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Takes window coordinates, with y running down from the top. SDL_Event is a union, so the
    // type decides whether the motion or the button part is filled in. For a motion the button
    // argument is ignored. The zeroed event leaves its mouse id at 0, so it is not taken for a
    // touch screen's copy.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        Push(e);
    }
    // Borrowed from its GameObject in the scene; it stays null when the test is skipped.
    InputRecorder* recorder = nullptr;
};

float Span(const Touch& a, const Touch& b) { return glm::length(a.position - b.position); }

TEST_F(SdlInputTest, TheMouseIsOneFingerInScreenPixelsWithTheOriginAtTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PumpAndStep();
    Mouse(SDL_MOUSEMOTION, 120, 180);
    PumpAndStep();
    Mouse(SDL_MOUSEBUTTONUP, 120, 180);
    // A touch screen's own mouse copies are not a second finger.
    SDL_Event copy{};
    // SDL marks the mouse events it makes out of touches with this id. The copy goes into the same
    // pump as the real release, and a second frame follows in which a wrongly started finger would
    // still be recorded.
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    Push(copy);
    PumpAndStep();
    PumpAndStep();

    const std::vector<Touch> finger = recorder->TouchesOf(Input::kMouseFingerId);
    ASSERT_EQ(finger.size(), 3u);
    EXPECT_EQ(finger[0].phase, TouchPhase::Began);
    EXPECT_EQ(finger[0].position, glm::vec2(100, height - 200));
    EXPECT_EQ(finger[1].phase, TouchPhase::Moved);
    // The pointer went from (100, 200) to (120, 180) in window coordinates: 20 to the right and 20
    // up, which is +20 in y once the origin is at the bottom.
    EXPECT_EQ(finger[1].deltaPosition, glm::vec2(20, 20));
    EXPECT_EQ(finger[2].phase, TouchPhase::Ended);
    EXPECT_EQ(recorder->seen.size(), 3u) << "no other finger";
}

TEST_F(SdlInputTest, TheWheelAndADragWithCtrlOrTheRightButtonPinchWithTwoFingers) {
    // Moving the pointer without a button makes no touch, but it sets the point around which the
    // wheel's two fingers open.
    Mouse(SDL_MOUSEMOTION, 135, 300);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;  // two steps up in one burst: spread, zoom in
    Push(wheel);
    // The fingers lift only after a number of frames without a wheel step, so the loop runs past
    // that limit, with five more frames for the touch-down and the moves.
    for (int i = 0; i < frontend::SdlInput::kWheelPinchIdleFrames + 5; ++i) PumpAndStep();
    std::vector<Touch> a = recorder->TouchesOf(frontend::SdlInput::kPinchFingerA);
    std::vector<Touch> b = recorder->TouchesOf(frontend::SdlInput::kPinchFingerB);
    // The least a two-step burst can give is Began, two Moved and Canceled.
    ASSERT_GE(a.size(), 4u);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Span(a[0], b[0]), frontend::SdlInput::kWheelSpreadStartSpan);
    EXPECT_EQ(glm::vec2((a[0].position + b[0].position) * 0.5f), glm::vec2(135, height - 300)) << "around the pointer";
    // Every step of the burst is one move of the same size, in a frame of its own.
    for (int step = 1; step <= 2; ++step) {
        EXPECT_EQ(a[step].phase, TouchPhase::Moved);
        EXPECT_FLOAT_EQ(Span(a[step], b[step]) - Span(a[step - 1], b[step - 1]),
                        frontend::SdlInput::kPixelsPerWheelStep);
    }
    EXPECT_EQ(a.back().phase, TouchPhase::Canceled) << "lifted without clicking anything";
    EXPECT_FALSE(input->pinching());

    // Steps down past where the fingers meet: they lift and start again, and no step is lost.
    recorder->seen.clear();
    wheel.wheel.y = -4;
    Push(wheel);
    for (int i = 0; i < frontend::SdlInput::kWheelPinchIdleFrames + 10; ++i) PumpAndStep();
    a = recorder->TouchesOf(frontend::SdlInput::kPinchFingerA);
    b = recorder->TouchesOf(frontend::SdlInput::kPinchFingerB);
    int closings = 0;
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Only a Moved entry closes the fingers by a step. Where they lift and start again, the
        // record holds Canceled and then Began, and the jump in span between the two is not a
        // step, so it is left out of the count.
        if (a[i].phase != TouchPhase::Moved || a[i - 1].phase == TouchPhase::Canceled) continue;
        EXPECT_FLOAT_EQ(Span(a[i - 1], b[i - 1]) - Span(a[i], b[i]), frontend::SdlInput::kPixelsPerWheelStep);
        ++closings;
    }
    EXPECT_EQ(closings, 4);

    // A right drag or a Ctrl + left drag: upwards spreads the fingers, release lifts them.
    for (const bool ctrl : {false, true}) {
        recorder->seen.clear();
        const Uint8 button = ctrl ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        // The button event carries no modifier keys, so Ctrl is held through SDL's own modifier
        // state. It must be set until the press has been pumped.
        SDL_SetModState(ctrl ? KMOD_LCTRL : KMOD_NONE);
        Mouse(SDL_MOUSEBUTTONDOWN, 135, 240, button);
        PumpAndStep();
        SDL_SetModState(KMOD_NONE);  // letting go of Ctrl mid-drag keeps the pinch
        Mouse(SDL_MOUSEMOTION, 135, 200, button);
        PumpAndStep();
        Mouse(SDL_MOUSEBUTTONUP, 135, 200, button);
        PumpAndStep();
        a = recorder->TouchesOf(frontend::SdlInput::kPinchFingerA);
        b = recorder->TouchesOf(frontend::SdlInput::kPinchFingerB);
        ASSERT_EQ(a.size(), 3u) << (ctrl ? "ctrl" : "right");
        ASSERT_EQ(b.size(), 3u);
        // The drag went from y = 240 up to y = 200, and those 40 pixels are added to the starting
        // span.
        EXPECT_FLOAT_EQ(Span(a[1], b[1]), frontend::SdlInput::kPinchStartSpan + 40);
        EXPECT_EQ(a[2].phase, TouchPhase::Canceled);
        EXPECT_TRUE(recorder->TouchesOf(Input::kMouseFingerId).empty()) << "the pinch is not also a drag";
    }
}

TEST_F(SdlInputTest, TouchScreenFingersAndKeysReachTheGame) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 77;
    down.tfinger.fingerId = 5;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.75f;
    Push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    Push(key);
    PumpAndStep();
    // Copying the press keeps the touch and finger ids the same, so the release belongs to the
    // finger that went down.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Push(up);
    PumpAndStep();

    // SDL's finger id 5 is not passed on: the game sees this finger as number 1.
    const std::vector<Touch> finger = recorder->TouchesOf(1);
    ASSERT_EQ(finger.size(), 2u);
    EXPECT_EQ(finger[0].phase, TouchPhase::Began);
    // SDL gives finger positions as fractions of the window measured from the top, so 0.75 down is
    // 0.25 of the height from the bottom.
    EXPECT_EQ(finger[0].position, glm::vec2(0.25f * width, 0.25f * height));
    EXPECT_EQ(finger[1].phase, TouchPhase::Ended);
    // The key is never released in this test, yet the second frame adds no entry, because
    // GetKeyDown holds only for the frame of the press.
    EXPECT_EQ(recorder->keyDownFrames, std::vector<long long>{1});
    EXPECT_EQ(frontend::SdlInput::KeyFor(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), KeyCode::LeftShift);
    EXPECT_EQ(frontend::SdlInput::KeyFor(SDLK_7, SDL_SCANCODE_7), KeyCode::Alpha7);
}

TEST_F(SdlInputTest, TheAdsCloseButtonClosesItAndNoPressLeaksIntoTheGame) {
    AdsConfig config;
    // With no waiting time the ad can be closed as soon as it is shown.
    config.rewardedClosableAfterSeconds = 0.0;
    AdNetwork& network = engine->AddSystem<AdNetwork>(AdNetwork::kOrder, config);
    network.SetRaiseEventsOnMainThread(true);
    // A game button under the whole screen would catch any press that got through.
    Canvas& canvas = DefaultControls::CreateCanvas("Canvas");
    Button& below = DefaultControls::CreateButton("Below", &canvas.gameObject(), "", {1080, 1920});
    int gameClicks = 0;
    engine::ScopedConnection onClickConnection = below.onClick += [&] { ++gameClicks; };

    std::shared_ptr<RewardedAd> ad;
    network.LoadRewardedAd(config.rewardedUnitId, AdRequest{}, [&](std::shared_ptr<RewardedAd> loaded, const LoadAdError*) {
        ad = std::move(loaded);
    });
    // The wait is bounded, so an ad that does not arrive fails on the next line instead of hanging
    // the test.
    for (int i = 0; i < 60 && !ad; ++i) Frame();
    ASSERT_TRUE(ad);
    bool closed = false;
    engine::ScopedConnection fullScreenContentClosedConnection = ad->fullScreenContentClosed +=
        [&] { closed = true; };
    ad->Show([](const Reward&) {});
    Frame();
    Frame();
    ASSERT_TRUE(network.CurrentPresentation().has_value());
    Screenshot("ad_overlay");

    // The button's place is asked of the overlay itself, so the test does not depend on the layout
    // of the ad.
    const std::vector<frontend::PlatformOverlays::Target> targets = renderer->overlays().Targets(Screen::size());
    const auto close = std::find_if(targets.begin(), targets.end(), [](const auto& t) {
        return t.part == frontend::PlatformOverlays::Part::Close;
    });
    ASSERT_NE(close, targets.end());
    const glm::vec2 at = close->rect.center();
    // Engine pixels to window pixels (the test window has no high-DPI scaling).
    const int x = static_cast<int>(at.x), y = static_cast<int>(height - at.y);
    // Press and release fall into separate frames, so the overlay has to keep the press from the
    // game in the first and the release in the second.
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    PumpAndStep();
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    PumpAndStep();
    Frame();

    EXPECT_FALSE(network.CurrentPresentation().has_value()) << "ClosePresentation was reached";
    EXPECT_TRUE(closed);
    // This has to be checked before the next press, which is meant to reach the game and would
    // fill the record.
    EXPECT_TRUE(recorder->seen.empty()) << "the game saw no finger";
    EXPECT_EQ(gameClicks, 0);

    // With the ad gone, the same press is the game's again.
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    PumpAndStep();
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    PumpAndStep();
    PumpAndStep();
    EXPECT_EQ(gameClicks, 1);
}

// Hears the store's answers.
class StoreJournal final : public IStoreListener {
public:
    void OnInitialized(StoreController& c, StoreExtensions&) override { controller = &c; }
    // Nothing is stored on failure, so the controller stays null and the test's bounded wait ends
    // in a failed assertion.
    void OnInitializeFailed(InitializationFailureReason, const std::optional<std::string>&) override {}
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
        lines.push_back("bought " + purchase.purchasedProduct.id());
        return PurchaseProcessingResult::Complete;
    }
    // Failures share one list with the completed purchases, so the list also shows the order in
    // which the answers came.
    void OnPurchaseFailed(Product& product, PurchaseFailureReason reason) override {
        lines.push_back("failed " + product.id() + " " + PurchaseFailureReasonName(reason));
    }
    StoreController* controller = nullptr;
    std::vector<std::string> lines;
};

TEST_F(SdlInputTest, ThePurchaseDialogsButtonsAnswerTheStore) {
    StoreConfig config;
    config.listingJson = std::string(game::DefaultProductCatalog::Json());
    PhoneStore& store = engine->AddSystem<PhoneStore>(PhoneStore::kOrder, config);
    StoreJournal journal;
    store.InitializeOnlineServices("production", nullptr);
    for (int i = 0; i < 10; ++i) Frame();
    PurchasingModule module = PurchasingModule::Standard();
    module.simulatedStoreUiMode = SimulatedStoreUiMode::DeveloperUser;
    ConfigurationBuilder builder(module);
    const ProductCatalog catalog = ProductCatalog::FromJson(game::DefaultProductCatalog::Json());
    // The whole catalogue is registered with the store, though only its first product is bought
    // below.
    for (const ProductCatalogItem& item : catalog.allProducts()) builder.AddProduct(item.id, item.type);
    store.Initialize(journal, builder);
    for (int i = 0; i < 30 && !journal.controller; ++i) Frame();
    ASSERT_TRUE(journal.controller);
    const std::string product = catalog.allProducts().front().id;

    using Part = frontend::PlatformOverlays::Part;
    // Finds a dialog button by its part and clicks its centre, turning y over because window
    // coordinates start at the top. Both events go into one pump, so the dialog must handle a
    // press and a release that arrive in the same frame. A missing button ends only this lambda,
    // and the checks after the call still run.
    auto tap = [&](Part part) {
        Draw();
        const auto targets = renderer->overlays().Targets(Screen::size());
        const auto target = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.part == part; });
        ASSERT_NE(target, targets.end());
        const glm::vec2 at = target->rect.center();
        Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(height - at.y));
        Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(height - at.y));
        PumpAndStep();
    };
    journal.controller->InitiatePurchase(std::string_view(product));
    Frame();
    ASSERT_TRUE(store.CurrentDialog());
    Screenshot("purchase_dialog");
    tap(Part::Cancel);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(store.CurrentDialog());

    // The same product is asked for again, so the cancelled attempt must not stand in the way of a
    // new one.
    journal.controller->InitiatePurchase(std::string_view(product));
    Frame();
    tap(Part::Confirm);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"failed " + product + " UserCancelled", "bought " + product}));
    EXPECT_TRUE(recorder->seen.empty()) << "the dialog kept its presses";
}

TEST_F(SdlInputTest, MinimisingOrLosingTheFocusPausesTheApplication) {
    // No frame is stepped in this test, so the recorder must hear each change while Handle is
    // still running.
    frontend::AppLifecycle lifecycle(*engine);
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    // The second argument of Handle is optional; minimising alone must set it, with no separate
    // focus event.
    bool focusLost = false;
    lifecycle.Handle(window(SDL_WINDOWEVENT_MINIMIZED), &focusLost);
    EXPECT_TRUE(focusLost);
    lifecycle.Handle(window(SDL_WINDOWEVENT_RESTORED));
    lifecycle.Handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    lifecycle.Handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(lifecycle.paused());
    lifecycle.Handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Minimising gives pause and restoring gives resume. The two focus losses in a row give a
    // single blur and pause, and the gain gives resume before focus.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"pause", "resume", "blur", "pause", "resume", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(lifecycle.Handle(quit));
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
