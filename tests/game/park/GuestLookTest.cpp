// The guest's animation driver, idle variants and skins with their speech bubble.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ParkTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerPresets.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "game/park/IdleBehaviour.h"
#include "game/park/NPCAnim.h"
#include "game/park/RandomSkin.h"

namespace game::test {
namespace {

using Presets = engine::AnimatorControllerPresets;

// Guests that carry an animator and the component driving it. The fixture counts the arrival puffs
// in effects.
class NPCAnimTest : public ParkTestWorld {
protected:
    NPCAnim& MakeAnimatedGuest(glm::vec3 at) {
        MyAIPath& ai = MakeGuest(at);
        engine::GameObject& object = ai.gameObject();
        // MakeGuest returns a guest that is already active. Switching it off lets the new
        // component get its animator and effect before it wakes up.
        object.SetActive(false);
        animator = &object.AddComponent<engine::Animator>(Presets::Guest());
        NPCAnim& npc = object.AddComponent<NPCAnim>();
        npc.anim = animator;
        // The factory runs once for each puff, so counting its calls counts the puffs.
        npc.endOfPathEffect = ObjectTemplate([this](engine::GameObject*) -> engine::GameObject& {
            ++effects;
            return engine::GameObject::Create("puff");
        });
        object.SetActive(true);
        guest = &ai;
        return npc;
    }
    engine::Animator* animator = nullptr;
    MyAIPath* guest = nullptr;
    int effects = 0;
};

TEST_F(NPCAnimTest, WalkingFlagFollowsTheAgentAndAStopPuffsOnce) {
    NPCAnim& npc = MakeAnimatedGuest({0, 0, 0});
    guest->MoveTo({3, 0, 0}, [] {});
    Frames(5);
    EXPECT_TRUE(animator->GetBool(Presets::kMoving));
    Run(2.0);
    EXPECT_FALSE(animator->GetBool(Presets::kMoving));
    EXPECT_TRUE(npc.isAtDestination);
    EXPECT_EQ(effects, 1);
    // The place of the last puff is remembered, and a later stop is measured against it.
    EXPECT_LT(Flat(npc.lastTarget, {3, 0, 0}), 0.25f);

    // A stop this close to the last puff gives none, so a guest shuffling forward in a line
    // doesn't puff at every step.
    guest->MoveTo({3.5f, 0, 0}, [] {});  // 0.5 from the last puff
    Run(1.0);
    EXPECT_EQ(effects, 1);
    // From the puff at x = 3 this stop is 2 units away, far enough for a new one.
    guest->MoveTo({5.0f, 0, 0}, [] {});  // 1.5 further
    Run(1.5);
    EXPECT_EQ(effects, 2);
}

TEST_F(NPCAnimTest, JumpCallsBackOnceWhenItHasPlayed) {
    NPCAnim& npc = MakeAnimatedGuest({0, 0, 0});
    // Starting from a long idle matters: a check that only asks whether the current state has
    // played past its end would fire at once, before the jump has begun.
    Run(3.0);  // long in the idle, whose normalised time is far above 1
    int finished = 0;
    npc.PlayJumpAnim([&] { ++finished; });
    const double started = engine::Time::time();
    while (finished == 0 && engine::Time::time() - started < 5.0) Frames(1);
    EXPECT_EQ(finished, 1);
    // The jump clip is 0.9 s long: the callback waited for it, not for the idle it came from.
    EXPECT_GT(engine::Time::time() - started, 0.85);
    // The upper limit leaves about 0.2 s for the transition into the jump and the frame that
    // notices its end.
    EXPECT_LT(engine::Time::time() - started, 1.1);
    EXPECT_FALSE(npc.isPlayingAnim);
    // Two more seconds without a second call show that the callback was dropped after use.
    Run(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(NPCAnimTest, IdleVariantsStepTheBlendToOddValuesAndBack) {
    auto controller = Presets::Guest();
    // The behaviour is added to the controller's idle state and set up before an animator uses
    // that controller.
    IdleBehaviour& prototype =
        controller->FindState(Presets::kIdle)->AddStateMachineBehaviour<IdleBehaviour>();
    prototype.timeUntilSwitch = 1.0f;
    // Two idles give blend values 0 to 3: the even ones are the plain idles and each odd one is
    // the variant of the idle just below it.
    prototype.numberOfIdleAnim = 2;
    engine::GameObject& figure = engine::GameObject::Create("figure");
    engine::Animator& anim = figure.AddComponent<engine::Animator>(controller);

    std::vector<int> values;
    for (int i = 0; i < 30 * 60; ++i) {
        Frames(1);
        // The cast drops the fraction, so a blend on its way from 0 to 1 still counts as 0. Only
        // changes are stored, which turns 1800 frames into a short sequence such as 0, 1, 0.
        const int v = static_cast<int>(anim.GetFloat(Presets::kIdleBlend));
        if (values.empty() || values.back() != v) values.push_back(v);
    }
    // Five entries mean at least four switches, enough to see a variant begin and end.
    ASSERT_GE(values.size(), 5u);
    std::set<int> seen(values.begin(), values.end());
    for (int v : seen) EXPECT_TRUE(v >= 0 && v <= 3) << v;
    EXPECT_TRUE(seen.count(1) || seen.count(3));
    // A variant (odd) always ends one below, on the plain idle it started from.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        if (values[i] % 2 == 1) {
            EXPECT_EQ(values[i + 1], values[i] - 1) << i;
        }
    }
    ASSERT_NE(anim.GetBehaviour<IdleBehaviour>(), nullptr);
}

// Guests with three skins and a speech bubble, fed from a small set of sprites.
class RandomSkinTest : public ParkTestWorld {
protected:
    RandomSkinTest() {
        // The sprite registry is shared by the whole program, so it is emptied before and after
        // each test. Otherwise sprites from elsewhere could change the size of the emote list.
        engine::Resources::Clear();
        engine::Resources::AddSprite("Sprites/Emoji/happy", engine::Sprite{});
        engine::Resources::AddSprite("Sprites/Emoji/love", engine::Sprite{});
        // Kept so that tests can recognise this very sprite by its pointer.
        sad = engine::Resources::AddSprite("Sprites/Sad/cross", engine::Sprite{});
    }
    ~RandomSkinTest() override { engine::Resources::Clear(); }

    RandomSkin& MakeSkinnedGuest() {
        engine::GameObject& object = engine::GameObject::Create("guest");
        // The skin component picks its look when it is enabled, so the lists and the bubble must
        // be filled in first.
        object.SetActive(false);
        RandomSkin& skin = object.AddComponent<RandomSkin>();
        for (int i = 0; i < 3; ++i) {
            skin.skins.push_back(&engine::GameObject::Create("skin", &object));
            // All skins start hidden, so whatever is visible later was shown by the component.
            skin.skins.back()->SetActive(false);
        }
        engine::Canvas& canvas =
            engine::DefaultControls::CreateWorldCanvas("bubble canvas", &object, {100, 100}, 0.01f);
        skin.canvas = &canvas;
        skin.chatLayer = &engine::DefaultControls::CreateImage("bubble", &canvas.gameObject(), {100, 100});
        // The emoji is a child of the bubble, so hiding or scaling the bubble takes it along.
        skin.emoji = &engine::DefaultControls::CreateImage("emoji", &skin.chatLayer->gameObject(), {80, 80});
        skin.notSastisfiedEmote = {sad};
        object.SetActive(true);
        return skin;
    }
    static int Shown(const RandomSkin& skin) {
        int n = 0;
        for (auto* s : skin.skins) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    std::shared_ptr<const engine::Sprite> sad;
};

TEST_F(RandomSkinTest, OneSkinPerVisitAndACleanGuestBack) {
    RandomSkin& skin = MakeSkinnedGuest();
    // Only the two sprites under Sprites/Emoji are loaded; the sad one is handed over separately.
    EXPECT_EQ(skin.emoteList().size(), 2u);
    EXPECT_EQ(Shown(skin), 1);
    EXPECT_FALSE(skin.chatLayer->gameObject().activeSelf());
    std::set<engine::GameObject*> picked;
    for (int i = 0; i < 30; ++i) {
        // Two frames into the emote the guest is sent away, so each round cuts off a bubble that
        // is still waiting to open.
        skin.FinishEmote(true);
        Frames(2);
        skin.gameObject().SetActive(false);
        // Switching the guest off has to clean up at once, with no frame in between: skin, bubble
        // scale and bubble object.
        EXPECT_EQ(Shown(skin), 0);
        EXPECT_EQ(skin.chatLayer->transform().localScale, glm::vec3(0.0f));
        EXPECT_FALSE(skin.chatLayer->gameObject().activeSelf());
        skin.gameObject().SetActive(true);
        EXPECT_EQ(Shown(skin), 1);
        picked.insert(skin.currentSkin);
    }
    // If the three skins are equally likely, 30 visits miss one of them about once in 60000 runs.
    EXPECT_EQ(picked.size(), 3u);
    // The emote of the earlier visit died with it.
    Run(6.0);
    EXPECT_FALSE(skin.chatLayer->gameObject().activeSelf());
}

TEST_F(RandomSkinTest, ForcedFinishEmoteOpensAfterFourSecondsForOneSecond) {
    RandomSkin& skin = MakeSkinnedGuest();
    Frames(1);
    skin.FinishEmote(true);
    // The bubble object is active from the start but has scale 0, so nothing can be seen until it
    // opens after about four seconds.
    EXPECT_TRUE(skin.chatLayer->gameObject().activeSelf());
    Run(3.9);
    EXPECT_EQ(skin.chatLayer->transform().localScale, glm::vec3(0.0f));
    Run(0.45);  // opened by 4.25 s
    EXPECT_EQ(skin.chatLayer->transform().localScale, glm::vec3(1.0f));
    Run(0.8);  // still open at 5.15 s
    EXPECT_EQ(skin.chatLayer->transform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(skin.chatLayer->gameObject().activeSelf());
    Run(0.45);  // closed and hidden by 5.5 s
    EXPECT_FALSE(skin.chatLayer->gameObject().activeSelf());
    EXPECT_EQ(skin.chatLayer->transform().localScale, glm::vec3(0.0f));
}

TEST_F(RandomSkinTest, EmotesShowAboutOnceInThreeHundredAndPickTheirList) {
    RandomSkin& skin = MakeSkinnedGuest();
    int happy = 0;
    int unhappy = 0;
    for (int i = 0; i < 30000; ++i) {
        const bool seat = i % 2 == 0;
        // Emptied before each try, so a sprite found afterwards shows that this call started an
        // emote.
        skin.emoji->sprite = nullptr;
        skin.FirstAppearEmote(seat);
        if (skin.emoji->sprite) {
            if (seat) {
                EXPECT_NE(skin.emoji->sprite, sad);
                ++happy;
            } else {
                EXPECT_EQ(skin.emoji->sprite, sad);
                ++unhappy;
            }
            // No frame runs in this loop, so a bubble once started would stay pending. Killing its
            // tween keeps tries from piling up.
            engine::Tween::Kill(skin.chatLayer->transform());
        }
    }
    // 30000 tries at one in 300 give about 100, with a usual spread of 10, so 40 is a wide margin.
    EXPECT_NEAR(happy + unhappy, 100, 40);
    EXPECT_GT(happy, 0);
    EXPECT_GT(unhappy, 0);
}

}  // namespace
}  // namespace game::test
