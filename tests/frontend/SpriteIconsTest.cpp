#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/SpritePainter.h"

namespace {

TEST(SpriteIcons, NamesPickTheirIcons) {
    auto icon = [](const char* path, engine::SpriteShape shape = engine::SpriteShape::RoundedRectangle,
                   const char* label = "") {
        engine::Sprite sprite;
        sprite.path = path;
        sprite.name = std::string(path).substr(std::string(path).rfind('/') + 1);
        sprite.shape = shape;
        sprite.label = label;
        return frontend::IconFor(sprite);
    };
    using frontend::IconKind;
    EXPECT_EQ(icon("Sprites/toggle_setting_on"), IconKind::ToggleOn);
    EXPECT_EQ(icon("Sprites/toggle_setting_off"), IconKind::ToggleOff);
    EXPECT_EQ(icon("Sprites/Emoji/angry"), IconKind::Face);
    EXPECT_EQ(icon("Sprites/IconCoin"), IconKind::Coin);
    EXPECT_EQ(icon("Sprites/gem_pack"), IconKind::Gem);
    EXPECT_EQ(icon("Sprites/ZoneMexico"), IconKind::Mexico);
    EXPECT_EQ(icon("Sprites/AdsButton"), IconKind::Shape) << "a button's background keeps its shape";
    EXPECT_EQ(icon("Sprites/gradient_shadow"), IconKind::Shape) << "whole words only: no 'ad' in 'gradient'";
    EXPECT_EQ(icon("Sprites/HUD/x2", engine::SpriteShape::RoundedRectangle, "x2"), IconKind::Shape) << "labelled";
    EXPECT_EQ(icon("Sprites/HUD/coin", engine::SpriteShape::Circle, "$"), IconKind::Coin) << "a coin stays a coin";
    EXPECT_EQ(icon("Sprites/Emoji/love", engine::SpriteShape::Heart), IconKind::Shape) << "an emoji given a shape";
    EXPECT_EQ(icon("Sprites/Park/Unhappy/sad", engine::SpriteShape::Face, ":("), IconKind::Face);
    EXPECT_EQ(icon("Sprites/whatever"), IconKind::Shape);
    EXPECT_EQ(frontend::NameWords("UIButtonX2"), (std::vector<std::string>{"ui", "button", "x2"}));
}

}  // namespace
