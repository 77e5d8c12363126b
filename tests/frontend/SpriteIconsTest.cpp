/*
 * Runs each listed scene through the installed game for two seconds of engine time, then compares
 * what the scene holds with what the painters support. Sprites are checked through lookups of
 * their icon and expression values. Particle and skeleton effects are checked by asking the
 * painter which style it would draw and expecting the effect's own style back. A separate test
 * feeds the lookups values past the end of the enums, so that they cannot pass by accepting
 * everything.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/ui/Resources.h"
#include "frontend/ParticlePainter.h"
#include "frontend/SkeletonEffectPainter.h"
#include "frontend/SpritePainter.h"
#include "game/flow/GameBootstrap.h"

namespace {

// Walks up the parents and puts each name in front, so an Icon under Panel under Canvas gives
// "Canvas/Panel/Icon". It only labels failures.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::GameObject* up = object.parent(); up; up = up->parent()) path = up->name + "/" + path;
    return path;
}

// The scenes say what each picture and effect is; the painters must know every value they use,
// or the drawing silently falls back to a plain shape.
class BuiltScenesLooks : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltScenesLooks, EveryIconAndEffectStyleIsKnownToThePainters) {
    engine::TemporaryFolder folder;
    engine::Engine engine;
    game::BootstrapOptions options;
    options.dataDir = folder.Path();
    options.straightLineWalking = true;
    game::InstallGame(engine, std::move(options));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(GetParam()));
    for (int i = 0; i < 30 * 2; ++i) engine.Step(1.0 / 30.0);

    const auto sprites = engine::Resources::LoadAll<engine::Sprite>("");
    // Only the park must have sprites; for the other scene an empty list passes the loop below
    // without a check.
    if (std::string(GetParam()) == "BehaviourTest") {
        EXPECT_FALSE(sprites.empty()) << "the park registers its pictures";
    }
    for (const auto& sprite : sprites) {
        EXPECT_TRUE(frontend::IsKnownIcon(sprite->icon)) << sprite->path;
        EXPECT_TRUE(frontend::IsKnownExpression(sprite->expression)) << sprite->path;
    }
    for (const engine::ParticleEffect* effect : engine::SceneManager::FindObjectsOfType<engine::ParticleEffect>(true))
        EXPECT_EQ(frontend::ParticlePainter::StyleFor(*effect), effect->style) << PathOf(effect->gameObject());
    for (const engine::SkeletonGraphic* skeleton : engine::SceneManager::FindObjectsOfType<engine::SkeletonGraphic>(true))
        EXPECT_EQ(frontend::SkeletonEffectPainter::StyleFor(*skeleton), skeleton->style) << PathOf(skeleton->gameObject());
    game::ShutdownGame();
    // Sprites are held behind static calls, so one scene's pictures must not stay for the next
    // test.
    engine::Resources::Clear();
}

// The scene name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, BuiltScenesLooks, ::testing::Values("Intro", "BehaviourTest"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SpriteIcons, ValuesOutsideTheTablesAreRefused) {
    EXPECT_TRUE(frontend::IsKnownIcon(engine::SpriteIcon::Double));
    // With N entries numbered from 0, the count N is the first value outside the table.
    EXPECT_FALSE(frontend::IsKnownIcon(static_cast<engine::SpriteIcon>(engine::kSpriteIconCount)));
    EXPECT_FALSE(frontend::IsKnownExpression(static_cast<engine::FaceExpression>(engine::kFaceExpressionCount)));
}

}  // namespace
