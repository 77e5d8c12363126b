/*
 * Drives an energy counter through a hand-moved clock and stored preferences: a use starts a 120
 * second restore, and points that fell due while the counter was closed or hidden come back on its
 * next frame. A test that needs stored state writes it before the fixture's AddEnergy, because the
 * counter's first frame already runs in there. After that the clock moves and a frame is stepped,
 * and the result is read from the texts through Shown and from Preferences.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/economy/Energy.h"

using namespace game;
using engine::DateTime;
using engine::DefaultControls;
using engine::Preferences;

namespace {

constexpr double kFrame = 1.0 / 30.0;

class EnergyTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Open(folder.Path()); }
    void TearDown() override { Preferences::Close(); }

    // The counter as a scene makes it, started on its first frame.
    Energy& AddEnergy() {
        engine::Canvas& canvas = DefaultControls::CreateCanvas("HUD");
        GameObject& object = GameObject::Create("Energy", &canvas.gameObject());
        energy = &object.AddComponent<Energy>();
        energy->energyText = &DefaultControls::CreateText("Count", &object, "");
        energy->energyText2 = &DefaultControls::CreateText("CountShop", &object, "");
        energy->timerText = &DefaultControls::CreateText("Timer", &object, "");
        auto& vfx = GameObject::Create("NoEnergy", &object).AddComponent<engine::ParticleEffect>();
        // Switched off so that isPlaying can turn true only through a refused use.
        vfx.playOnAwake = false;
        energy->noEnergyVFX = &vfx;
        // The texts and the effect must be assigned by now, since this first frame already fills
        // the texts.
        engine.Step(kFrame);
        return *energy;
    }
    // Call it before AddEnergy: it writes the keys in the date form that StringToDate reads back.
    void StoreState(int current, DateTime next, DateTime last) {
        Preferences::SetInt(Energy::kCurrentEnergyKey, current);
        Preferences::SetString(Energy::kNextEnergyTimeKey, engine::DateTimeText::Format(next));
        Preferences::SetString(Energy::kLastEnergyTimeKey, engine::DateTimeText::Format(last));
    }
    // The counter's texts as the player sees them; "" for a hidden timer.
    std::string Shown() const {
        std::string timer = energy->timerText->gameObject().activeSelf() ? energy->timerText->text : "";
        EXPECT_EQ(energy->energyText2->text, energy->energyText->text);
        return energy->energyText->text + " " + timer;
    }
    void Wait(double seconds) {
        // Stepping a frame does not move this clock, so the wait comes first and one frame sees
        // all of it.
        clock.Advance(seconds);
        engine.Step(kFrame);
    }

    using GameObject = engine::GameObject;
    const DateTime t{2026, 12, 22, 9, 0, 0};
    engine::TemporaryFolder folder;
    engine::ManualClock clock{t};
    engine::Engine engine;
    Energy* energy = nullptr;
};

TEST_F(EnergyTest, FirstRunIsFullAndAUseRestoresAfterTheDuration) {
    AddEnergy();
    EXPECT_EQ(Shown(), "10/10 ");
    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 10);
    EXPECT_FALSE(energy->isRestoring);

    EXPECT_TRUE(energy->UseEnergy());
    engine.Step(kFrame);
    EXPECT_EQ(Shown(), "9/10 02:00");
    EXPECT_EQ(energy->nextEnergyTime, t.AddSeconds(120));
    Wait(55);
    // 120 - 55 leaves 65 seconds, shown as 01:05.
    EXPECT_EQ(Shown(), "9/10 01:05");
    Wait(65);  // due exactly now: not yet later than due
    EXPECT_EQ(Shown(), "9/10 00:00");
    Wait(0.5);
    EXPECT_EQ(Shown(), "10/10 ");
    // The text is full at once, but the restoring flag is only expected down after one more frame.
    engine.Step(kFrame);
    EXPECT_FALSE(energy->isRestoring);
    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 10);
}

TEST_F(EnergyTest, PointsMissedWhileClosedComeBackAtOnceAndKeepTheirPhase) {
    StoreState(5, t, t.AddSeconds(-100));
    clock.Set(t.AddSeconds(250));
    AddEnergy();
    // Three due times add 3 to the stored 5, and 360 - 250 leaves 110 seconds, shown as 01:50.
    EXPECT_EQ(Shown(), "8/10 01:50");  // due times t, t + 120 s and t + 240 s have passed
    // The next due time stays on the 120 second grid that began at t; counting afresh from now
    // would give t + 370 s.
    EXPECT_EQ(energy->nextEnergyTime, t.AddSeconds(360));
    EXPECT_EQ(energy->lastEnergyTime, t.AddSeconds(250));
    EXPECT_EQ(Preferences::GetString("nextEnergyTime"), engine::DateTimeText::Format(t.AddSeconds(360)));
    EXPECT_EQ(Preferences::GetInt("currentEnergy"), 8);
}

TEST_F(EnergyTest, EmptyAndFullRefuseAndAddingStopsAtTheMaximum) {
    StoreState(0, t.AddSeconds(60), t);
    AddEnergy();
    engine::LogCapture log;
    EXPECT_FALSE(energy->UseEnergy());
    EXPECT_TRUE(log.Contains("NO ENERGY"));
    EXPECT_TRUE(energy->noEnergyVFX->isPlaying());
    EXPECT_EQ(Shown(), "0/10 01:00");

    // Adding below the maximum leaves the running restore alone, so the timer still reads 01:00.
    energy->AddEnergy(8);
    EXPECT_EQ(Shown(), "8/10 01:00");
    // 8 + 5 would be 13; the count stops at 10 and the timer goes blank.
    energy->AddEnergy(5);
    EXPECT_EQ(Shown(), "10/10 ");
    log.Clear();
    energy->AddEnergy(1);
    EXPECT_TRUE(log.Contains("ENERGY FULL"));
    engine.Step(kFrame);
    EXPECT_FALSE(energy->isRestoring);
}

TEST_F(EnergyTest, HiddenCounterCatchesUpWhenShownAgain) {
    AddEnergy();
    energy->UseEnergy();
    energy->UseEnergy();
    energy->gameObject().SetActive(false);
    // Two uses leave 8 points, due back after 120 and 240 seconds. Both times pass while the
    // object is inactive, and the single frame after it returns must restore both.
    clock.Advance(250);
    energy->gameObject().SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(Shown(), "10/10 ");
}

TEST_F(EnergyTest, StoredTimesThatDoNotParseReadAsNow) {
    engine::LogCapture log;
    EXPECT_EQ(Energy::StringToDate(""), t);
    // An empty string reads as now without a warning; only text that is present but unreadable
    // logs one.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Energy time"));
    EXPECT_EQ(Energy::StringToDate("22.12.2026 09:00:00"), t);  // another culture's form
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Energy time could not be read"));
    EXPECT_EQ(Energy::StringToDate(engine::DateTimeText::Format(t.AddSeconds(-90))), t.AddSeconds(-90));

    // This key is not one of the counter's own, so its removal shows that ResetEnergy clears the
    // other preferences too.
    Preferences::SetString("LastLogin", "kept until a reset");
    AddEnergy();
    energy->ResetEnergy();
    EXPECT_FALSE(Preferences::HasKey("LastLogin"));
    EXPECT_FALSE(Preferences::HasKey("currentEnergy"));
}

}  // namespace
