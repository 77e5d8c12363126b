/*
 * These tests register sprites and texts in the global Resources table and load them back by path,
 * by folder and by type. Each test starts with an empty table, because the UiWorld base of its
 * fixture clears it on construction and again on destruction. The second test also hands a
 * registered sprite to an Image, to show that the image does not depend on the table afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"

using namespace engine;

namespace {

class ResourcesTest : public UiTest {};

std::vector<std::string> Names(const std::vector<std::shared_ptr<const Sprite>>& sprites) {
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->name);
    return names;
}

TEST_F(ResourcesTest, SpritesByPathAndFolder) {
    Sprite face;
    face.shape = SpriteShape::Face;
    face.label = ":)";
    Resources::AddSprite("Sprites/Emoji/smile", face);
    Resources::AddSprite("Sprites/Emoji/angry", Sprite{});
    Resources::AddSprite("Sprites/EmojiExtra/wink", Sprite{});
    Resources::AddSprite("Sprites/toggle_setting_on", Sprite{});

    // The doubled and the trailing slash must be dropped before the lookup; the stored path below
    // has neither.
    auto smile = Resources::Load<Sprite>("Sprites//Emoji/smile/");
    ASSERT_TRUE(smile);
    EXPECT_EQ(smile->name, "smile");
    EXPECT_EQ(smile->path, "Sprites/Emoji/smile");
    EXPECT_EQ(smile->label, ":)");
    EXPECT_NE(smile->id, 0);

    // Only what lies in the folder, ordered by path (the same order on every run).
    EXPECT_EQ(Names(Resources::LoadAll<Sprite>("Sprites/Emoji")), (std::vector<std::string>{"angry", "smile"}));
    // A folder includes its subfolders: smile, angry, wink and toggle_setting_on make four.
    // "Sprites/Emoji" above must still leave out "Sprites/EmojiExtra/wink", so matching ends at a
    // slash and not at a bare string prefix.
    EXPECT_EQ(Resources::LoadAll<Sprite>("Sprites").size(), 4u);
    EXPECT_TRUE(Resources::LoadAll<Sprite>("Sprites/Nothing").empty());

    LogCapture log;
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/toggle_setting_off"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resources: no sprite at \"Sprites/toggle_setting_off\""));
}

TEST_F(ResourcesTest, TextsAndReplacedSprites) {
    Resources::AddText("IAPProductCatalog", R"({"products":[]})");
    auto catalogue = Resources::Load<TextAsset>("IAPProductCatalog");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->text, R"({"products":[]})");
    // The path exists but holds a text, so asking for a sprite there finds nothing.
    EXPECT_FALSE(Resources::Load<Sprite>("IAPProductCatalog"));

    // An image keeps the sprite it was given even when the registration is replaced or cleared.
    Sprite on;
    on.label = "ON";
    Resources::AddSprite("Sprites/toggle_setting_on", on);
    Image& image = DefaultControls::CreateImage("Icon", nullptr, {10, 10});
    ASSERT_TRUE(image.SetSprite("Sprites/toggle_setting_on"));
    Resources::AddSprite("Sprites/toggle_setting_on", Sprite{});
    Resources::Clear();
    EXPECT_EQ(image.sprite->label, "ON");
    // A failed SetSprite returns false and leaves the current sprite in place.
    EXPECT_FALSE(image.SetSprite("Sprites/toggle_setting_on"));
    EXPECT_EQ(image.sprite->label, "ON");
}

}  // namespace
