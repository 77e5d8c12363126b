/*
 * Tests the layout audit first on small made-up screens, then uses it on the whole game. A good
 * screen must give no findings; each fault then spoils a fresh copy in one way, and the audit has
 * to name the right kind of fault on the right widget. A thin button with enough touch margin must
 * pass again. The last tests run the audit over the game's screens at two text sizes and turn each
 * finding into a test failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/parkidle/LayoutTour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "frontend/LayoutAudit.h"

using namespace engine;

namespace {

constexpr glm::vec2 kScreen{1080, 1920};

// A big, well-spaced button with a caption that fits: what every case below spoils once.
struct Screen1 {
    Screen1() {
        Screen::ResetToDefaults();
        Resources::Clear();
        engine.emplace();
        engine->AddSystem<EventSystem>(EventSystem::kOrder);
        canvas = &DefaultControls::CreateCanvas("Canvas");
        button = &DefaultControls::CreateButton("Buy", &canvas->gameObject(), "BUY", {400, 150});
        // The caption is a child named Text, which is why its findings are looked for under
        // Buy/Text.
        caption = button->gameObject().FindChild("Text")->GetComponent<Text>();
        caption->fontSize = 48;
        engine->Step(1.0 / 30.0);
    }
    ~Screen1() {
        // The engine goes first, so the sprites outlast the widgets that show them.
        engine.reset();
        Resources::Clear();
    }
    std::optional<Engine> engine;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Text* caption = nullptr;
};

struct Fault {
    const char* what;
    // Runs on a screen that has already had one frame; the loop steps once more before the audit
    // looks.
    std::function<void(Screen1&)> spoil;
    const char* kind;
    const char* widget;  // the end of the finding's widget path
};

bool EndsWith(const std::string& s, const std::string& end) {
    // The length check comes first because the subtraction is unsigned and would wrap round for a
    // short s. For Canvas/Buy/Text and Buy/Text it compares from 15 - 8 = 7.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(LayoutAudit, FindsEachKindOfLayoutFaultAndNothingOnACleanScreen) {
    frontend::LayoutAudit audit;
    {
        // The block ends this screen before the next is built, since they share the global screen
        // and resources.
        Screen1 clean;
        const auto findings = audit.Check("clean", kScreen, nullptr);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(findings.empty()) << findings.front().kind << " " << findings.front().widget << " "
                                      << findings.front().detail;
    }
    const Fault faults[] = {
        {"a caption too long even at half its size",
         [](Screen1& s) {
             // Fifty characters in a width of 400 leave 8 pixels each, a third of the 24-pixel
             // floor.
             s.caption->text = "A CAPTION FAR TOO LONG FOR ANY BUTTON OF THIS SIZE";
             RectTransform::Of(s.button->gameObject()).SetSizeDelta({400, 150});
             s.caption->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line: 24 is still too big
         },
         "overflow",
         "Buy/Text"},
        {"a caption in an empty box spills out of its button",
         [](Screen1& s) {
             RectTransform& r = RectTransform::Of(s.caption->gameObject());
             // With both anchors on one point the size delta is the whole size, so zero makes the
             // box empty while the text is still drawn.
             r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
             r.SetSizeDelta({0, 0});
         },
         "overflow", "Buy/Text"},
        {"a badge drawn over the caption",
         [](Screen1& s) {
             // Added after the caption under the same parent, so it is drawn on top. The finding
             // names the covered caption, not the badge.
             Image& badge = DefaultControls::CreateImage("Badge", &s.button->gameObject(), {120, 80});
             badge.raycastTarget = false;
         },
         "overlap", "Buy/Text"},
        {"a picture's own label under the caption",
         [](Screen1& s) {
             Sprite board;
             // The label belongs to the sprite, so the button's own image brings a second text
             // under the caption.
             board.label = "BUY";
             s.button->GetComponent<Image>()->sprite = Resources::AddSprite("Sprites/board", board);
         },
         "overlap", "Buy/Text"},
        {"a button thinner than a finger",
         [](Screen1& s) { RectTransform::Of(s.button->gameObject()).SetSizeDelta({400, 80}); }, "small target", "Buy"},
        {"a margin too narrow still leaves it thin",
         [](Screen1& s) {
             RectTransform::Of(s.button->gameObject()).SetSizeDelta({400, 80});
             // 10 above and 10 below make 80 into 100, still too small; the padded button at the
             // end reaches 140 and passes.
             s.button->GetComponent<Image>()->touchMargin = glm::vec4(0, 10, 0, 10);
         },
         "small target", "Buy"},
        {"a neighbour's touch margin reaching over the button",
         [](Screen1& s) {
             Button& next = DefaultControls::CreateButton("Next", &s.canvas->gameObject(), "", {400, 150});
             // The centres are 170 apart and each button is 150 tall, which leaves a gap of 20.
             // The margin of 40 below Next therefore reaches 20 into Buy.
             RectTransform::Of(next.gameObject()).SetAnchoredPosition({0, 170});
             next.GetComponent<Image>()->touchMargin = glm::vec4(0, 40, 0, 0);
         },
         "overlap", "Buy"},
        {"a button half off the left edge",
         [](Screen1& s) { RectTransform::Of(s.button->gameObject()).SetAnchoredPosition({-500, 0}); }, "off screen",
         "Buy"},
    };
    for (const Fault& fault : faults) {
        Screen1 screen;
        fault.spoil(screen);
        screen.engine->Step(1.0 / 30.0);
        const auto findings = audit.Check(fault.what, kScreen, nullptr);

        // One fault may bring other findings with it, so the expected one only has to be among
        // them.
        bool found = false;
        for (const frontend::LayoutFinding& f : findings)
            found = found || (f.kind == fault.kind && EndsWith(f.widget, fault.widget));
        std::string seen;
        for (const frontend::LayoutFinding& f : findings) seen += f.kind + " " + f.widget + " " + f.detail + "; ";
        EXPECT_TRUE(found) << fault.what << ": " << seen;
    }
    // With room enough the margin makes the thin button fine.
    Screen1 padded;
    RectTransform::Of(padded.button->gameObject()).SetSizeDelta({400, 80});
    // A smaller caption suits the lower button, leaving its height as the only question.
    padded.caption->fontSize = 30;
    padded.button->GetComponent<Image>()->touchMargin = glm::vec4(0, 30, 0, 30);
    padded.engine->Step(1.0 / 30.0);
    EXPECT_TRUE(audit.Check("padded", kScreen, nullptr).empty());
}

// The whole game, every screen, both phone sizes, English and German number formats.
void ExpectEveryScreenFits(app::AuditTextSizes textSizes, const std::string& name) {
    // The name and process id keep the two tests, and test runs going on at once, out of each
    // other's folders.
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("parkidle-layout-audit-" + name + "-" + std::to_string(::getpid())))
                                   .string();
    std::vector<frontend::LayoutFinding> findings;
    const int faults = app::AuditLayout(folder, &findings, textSizes);
    // ADD_FAILURE does not stop the test, so one run lists every finding.
    for (const frontend::LayoutFinding& f : findings)
        ADD_FAILURE() << f.screen << ": " << f.kind << " " << f.widget << " — " << f.detail;
    // Checked apart from the list, so a count without matching findings still fails.
    EXPECT_EQ(faults, 0);
    std::error_code error;
    // With an error code remove_all reports trouble instead of throwing, so a folder that cannot
    // be deleted does not fail the test.
    std::filesystem::remove_all(folder, error);
}

TEST(LayoutAudit, EveryScreenOfTheGameFitsInBothSizesAndCultures) {
    ExpectEveryScreenFits(app::AuditTextSizes::Built, "built");
}

// The same screens with the larger-text setting on: every text 1.25 times its size still fits.
TEST(LayoutAudit, EveryScreenFitsWithLargerText) { ExpectEveryScreenFits(app::AuditTextSizes::Larger, "larger"); }

}  // namespace
