/*
 * Builds the franchise, statistics and milestones components with their three popups, and adds the
 * buttons that open those popups to the park report. BuildFranchiseLayout drives it: the
 * components come first, then each Build function makes a popup root and window through Screen,
 * fills it with widgets and links them into the popup's component. Each records its popup root in
 * FranchiseRefs and returns the component. The opener buttons read those recorded roots, so they
 * are made after the popups. The HUD canvas, its manager and the report have to exist beforehand,
 * or only the components are made.
 */
#include "game/scenes/FranchiseLayout.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FranchisePopup.h"
#include "game/hud/MilestonesPopup.h"
#include "game/hud/StatisticsPopup.h"
#include "game/hud/UIManager.h"
#include "game/insight/ParkStatistics.h"
#include "game/progression/Franchise.h"
#include "game/progression/Milestones.h"
#include "game/scenes/HudLook.h"
#include "game/scenes/ParkScene.h"

namespace game {
namespace {

using namespace hud_look;
using engine::DefaultControls;

constexpr Color kSoft = Color::FromBytes(120, 96, 76);
constexpr Color kBlue = Color::FromBytes(40, 90, 190);
constexpr Color kBarBack = Color::FromBytes(225, 208, 180);

// Text in ink on the cream window, shrunk to fit its box when it must.
Text& InkText(const std::string& name, GameObject& parent, const std::string& text, int fontSize, glm::vec2 size,
              glm::vec2 position, engine::TextAnchor alignment, Color color = palette::ink) {
    // The lower size limit is two thirds of the font size in whole numbers: 40 gives 80 / 3 = 26.
    Text& label = Label(name, parent, text, fontSize, size, color, alignment);
    label.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    ShrinkToFit(label, fontSize * 2 / 3);
    Place(label.gameObject(), kTop, position);
    return label;
}

// A label on the left and its figure on the right, one line of a window `width` wide.
Text& FigureRow(const std::string& name, GameObject& window, const std::string& label, float y, float width = 800) {
    // The two boxes share the width without overlapping. At 800, the label is 496 wide around -152
    // (-400 to 96) and the figure 304 wide around 248 (96 to 400). Changing one share means
    // changing the other and both offsets.
    InkText(name + "Label", window, label, 40, {width * 0.62f, 60}, {-width * 0.19f, y}, engine::TextAnchor::MiddleLeft);
    return InkText(name + "Value", window, "0", 42, {width * 0.38f, 60}, {width * 0.31f, y},
                   engine::TextAnchor::MiddleRight);
}

// A dot starts hidden; the callers add its object to the milestones screen's `dots`.
Image& Dot(GameObject& parent, glm::vec2 position) {
    Image& dot = Icon("MilestoneDot", parent, {40, 40}, sprite::circle, palette::red);
    Place(dot.gameObject(), kTopRight, position);
    dot.gameObject().SetActive(false);
    return dot;
}

// A popup root with its window, above the report.
GameObject& Screen(const std::string& name, GameObject& hudRoot, UIManager& ui, glm::vec2 size,
                   const std::string& title, const std::string& closeName, GameObject*& window) {
    // `window` is an output: the caller passes a null pointer and gets the window to fill. The
    // close button also comes back through a pointer, and is wired here to hide the whole root,
    // not just the window.
    GameObject& root = PopupRoot(name, hudRoot);
    Button* close = nullptr;
    window = &Window(name + "Window", root, size, title, close, closeName);
    ShowPopupOnClick(*close, &root, false, ui);
    return root;
}

// The component goes on `holder`, which stays active, and not on the popup root as with the other
// two screens. Showing or hiding the popup therefore does not switch the component that holds the
// dots outside it.
MilestonesPopup& BuildMilestones(FranchiseRefs& out, GameObject& hudRoot, UIManager& ui, GameObject& holder) {
    GameObject* window = nullptr;
    GameObject& root = Screen("MilestonesPopup", hudRoot, ui, {960, 1680}, "MILESTONES", "MilestonesCloseButton", window);
    MilestonesPopup& screen = holder.AddComponent<MilestonesPopup>();
    screen.root = &root;
    screen.summary = &InkText("MilestonesSummary", *window, "", 36, {800, 50}, {0, -160}, engine::TextAnchor::MiddleCenter,
                              kSoft);
    constexpr float kRowHeight = 56.0f;
    // Row i is centred at -230 - 56 * i, so the third is at -342. The rows neither scroll nor
    // scale, and the claim button is centred at -1570 (110 above the foot of a 1680 window), which
    // bounds how long the table can grow.
    float y = -230.0f;
    const std::vector<Milestones::Milestone>& table = Milestones::Table();
    for (std::size_t i = 0; i < table.size(); ++i, y -= kRowHeight) {
        // Widget names count from 1 while the table counts from 0: entry 0 is "Milestone1".
        const std::string name = "Milestone" + std::to_string(i + 1);
        GameObject& row = DefaultControls::CreateUiObject(name, window, {880, kRowHeight});
        Place(row, kTop, {0, y});
        Text& title = Label(name + "Title", row, table[i].title, 34, {400, 50}, palette::ink, engine::TextAnchor::MiddleLeft);
        ShrinkToFit(title, 24);
        Place(title.gameObject(), kLeft, {210, 0});
        Image& back = Picture(name + "BarBack", row, {250, 26}, kBarBack);
        back.raycastTarget = false;
        Place(back.gameObject(), kLeft, {565, 0});
        // The bar is a child of its background and has the same size, so a fill amount of 0.4
        // covers 100 of the 250 units.
        Image& bar = Picture(name + "Bar", back.gameObject(), {250, 26}, palette::green);
        bar.raycastTarget = false;
        bar.type = engine::Image::Type::Filled;
        bar.fillMethod = engine::Image::FillMethod::Horizontal;
        bar.fillOrigin = 0;
        bar.SetFillAmount(0.0f);
        Text& state = Label(name + "State", row, "0 %", 32, {170, 50}, palette::ink, engine::TextAnchor::MiddleRight);
        ShrinkToFit(state, 22);
        Place(state.gameObject(), kRight, {-90, 0});
        // Lines are added in table order, so line i belongs to milestone i.
        screen.lines.push_back({&bar, &state});
    }
    Button& claim = MakeButton("MilestonesClaimButton", *window, "NOTHING TO CLAIM", {560, kFingerSize}, palette::green, 40);
    Place(claim.gameObject(), kBottom, {0, 110});
    screen.claimButton = &claim;
    screen.claimCaption = &Caption(claim);
    // The caption may wrap and shrink within 520 units, inside the 560-wide button, so that text
    // longer than the first caption still fits.
    ShrinkToFit(*screen.claimCaption, 28);
    screen.claimCaption->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    screen.claimCaption->rectTransform().SetSizeDelta({520, 110});
    OnClick(claim, Call(screen, &MilestonesPopup::OnClickClaim));
    out.milestonesPopup = &root;
    return screen;
}

StatisticsPopup& BuildStatistics(FranchiseRefs& out, GameObject& hudRoot, UIManager& ui) {
    GameObject* window = nullptr;
    GameObject& root = Screen("StatisticsPopup", hudRoot, ui, {960, 1200}, "STATISTICS", "StatisticsCloseButton", window);
    StatisticsPopup& screen = root.AddComponent<StatisticsPopup>();
    float y = -200.0f;
    screen.lifetimeGold = &FigureRow("LifetimeGold", *window, "Gold earned", y);
    // `y -= 90` passes the lowered value, so each row steps down from the one before. The eighth
    // lands at -830 and the note below at -960; a row added in between moves the note with it.
    screen.guestsServed = &FigureRow("GuestsServed", *window, "Guests served", y -= 90);
    screen.timePlayed = &FigureRow("TimePlayed", *window, "Time played", y -= 90);
    screen.bestIncome = &FigureRow("BestIncome", *window, "Best income", y -= 90);
    screen.parksSold = &FigureRow("ParksSold", *window, "Parks sold", y -= 90);
    screen.stars = &FigureRow("Stars", *window, "Franchise stars", y -= 90);
    screen.incomeBonus = &FigureRow("IncomeBonus", *window, "Income bonus", y -= 90);
    screen.experienceBonus = &FigureRow("ExperienceBonus", *window, "Experience bonus", y -= 90);
    InkText("StatisticsNote", *window, "Over every park you have run", 32, {800, 60}, {0, y - 130},
            engine::TextAnchor::MiddleCenter, kSoft);
    out.statisticsPopup = &root;
    return screen;
}

FranchisePopup& BuildSale(FranchiseRefs& out, GameObject& hudRoot, UIManager& ui) {
    GameObject* window = nullptr;
    GameObject& root = Screen("SellParkPopup", hudRoot, ui, {960, 1400}, "SELL THE PARK", "SellParkCloseButton", window);
    FranchisePopup& screen = root.AddComponent<FranchisePopup>();
    InkText("SellParkNowHeading", *window, "NOW", 34, {170, 50}, {85, -180}, engine::TextAnchor::MiddleRight, kSoft);
    InkText("SellParkAfterHeading", *window, "AFTER", 34, {230, 50}, {305, -180}, engine::TextAnchor::MiddleRight,
            kSoft);
    // The pointers to pointers let the loop store each new text straight into the matching field
    // of the screen.
    struct Pair {
        const char* name;
        const char* label;
        engine::Text** now;
        engine::Text** after;
    };
    // The order here is the order of the rows from top to bottom.
    const Pair pairs[] = {{"SellStars", "Franchise stars", &screen.starsNow, &screen.starsAfter},
                          {"SellBonus", "Income bonus", &screen.bonusNow, &screen.bonusAfter},
                          {"SellExperience", "Experience bonus", &screen.experienceNow, &screen.experienceAfter},
                          {"SellAway", "Time away that earns", &screen.awayNow, &screen.awayAfter}};
    // Each row reuses the x and width of the headings: NOW spans 0 to 170 and AFTER 190 to 420,
    // both right-aligned, so the figures line up under them.
    float y = -270.0f;
    for (const Pair& pair : pairs) {
        InkText(std::string(pair.name) + "Label", *window, pair.label, 38, {380, 90}, {-230, y},
                engine::TextAnchor::MiddleLeft);
        *pair.now = &InkText(std::string(pair.name) + "Now", *window, "0", 40, {170, 60}, {85, y},
                             engine::TextAnchor::MiddleRight);
        *pair.after = &InkText(std::string(pair.name) + "After", *window, "0", 40, {230, 60}, {305, y},
                               engine::TextAnchor::MiddleRight, palette::green);
        // After four rows y is -710, which puts the note card at -800.
        y -= 110;
    }
    screen.note = &NoteCard("SellParkNoteCard", "SellParkNote", *window, {860, 250}, y - 90, 34, 24);
    Button& sell = MakeButton("SellParkConfirmButton", *window, "SELL", {380, kFingerSize}, palette::orange, 48);
    Place(sell.gameObject(), kBottom, {-210, 110});
    OnClick(sell, Call(screen, &FranchisePopup::OnClickSell));
    screen.sellButton = &sell;
    // Declining does the same as the close button: it only hides the popup. At 380 wide, the two
    // buttons at -210 and 210 leave a gap of 40 between them.
    Button& keep = MakeButton("SellParkKeepButton", *window, "KEEP PLAYING", {380, kFingerSize}, palette::green, 38);
    Place(keep.gameObject(), kBottom, {210, 110});
    ShowPopupOnClick(keep, &root, false, ui);
    screen.keepButton = &keep;
    // This repeats the x the button was placed at just above; the two numbers have to change
    // together.
    screen.keepBesideX = 210;
    out.sellPopup = &root;
    return screen;
}

}  // namespace

void BuildFranchiseLayout(ParkSceneRefs& refs) {
    FranchiseRefs& out = refs.franchise;
    GameObject& root = GameObject::Create("Franchise");
    out.root = &root;
    // These three are added before the check for the HUD, so they exist even in a scene built
    // without one.
    out.franchise = &root.AddComponent<Franchise>();
    out.statistics = &root.AddComponent<ParkStatistics>();
    out.milestones = &root.AddComponent<Milestones>();

    GameObject* hudRoot = refs.hud.canvas ? &refs.hud.canvas->gameObject() : nullptr;
    GameObject* report = refs.insight.reportPopup;
    // The window is looked up by name, so it has to match the name the report's builder gave it.
    GameObject* reportWindow = report ? report->FindChild("ReportWindow") : nullptr;
    // The report is there only with the HUD's manager.
    UIManager* ui = refs.hud.uiManager;
    // Leaving here keeps the popup and screen pointers in `out` null, so anyone using them has to
    // check first.
    if (!hudRoot || !reportWindow || !ui) return;
    // The milestones component joins the three others on the "Franchise" object; the other two
    // screens live on their own popups.
    out.milestonesScreen = &BuildMilestones(out, *hudRoot, *ui, root);
    out.statisticsScreen = &BuildStatistics(out, *hudRoot, *ui);
    out.sellScreen = &BuildSale(out, *hudRoot, *ui);

    // The report's foot: the three screens of the long game.
    struct Opener {
        const char* name;
        const char* caption;
        Color color;
        GameObject* popup;
        float x;
    };
    // The popup pointers are copied into this table, so it has to come after the three Build
    // calls. Buttons 280 wide at a spacing of 300 leave gaps of 20.
    const Opener openers[] = {{"MilestonesButton", "MILESTONES", palette::purple, out.milestonesPopup, -300},
                              {"StatisticsButton", "STATISTICS", kBlue, out.statisticsPopup, 0},
                              {"SellParkButton", "SELL PARK", palette::orange, out.sellPopup, 300}};
    for (const Opener& opener : openers) {
        Button& button = MakeButton(opener.name, *reportWindow, opener.caption, {280, kFingerSize}, opener.color, 36);
        Place(button.gameObject(), kBottom, {opener.x, 100});
        // The milestones popup opens through its component's own Open, and its button gets a dot;
        // the other two are simply shown.
        if (opener.popup == out.milestonesPopup) {
            OnClick(button, Call(*out.milestonesScreen, &MilestonesPopup::Open));
            out.milestonesScreen->dots.push_back(&Dot(button.gameObject(), {-8, -8}).gameObject());
        } else {
            ShowPopupOnClick(button, opener.popup, true, *ui);
        }
    }
    // The report button is optional. With it the list holds two dots, one on the way into the
    // report and one inside it; without it, only the latter.
    if (refs.insight.reportButton)
        out.milestonesScreen->dots.push_back(&Dot(*refs.insight.reportButton, {-4, -4}).gameObject());
    // The welcome back stays above them all.
    if (refs.hud.welcomeBackPopup) refs.hud.welcomeBackPopup->SetAsLastSibling();
}

}  // namespace game
