#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Locale.h"
#include "game/hud/UIManager.h"
#include "game/services/SaveTransfer.h"

namespace {

// The sentences that carry numbers write them in the player's culture, as every amount does:
// the import question's levels, the save code's length and the level-up banner.
TEST(CultureTexts, NumbersInTheImportQuestionTheCodeLengthAndTheBannerFollowTheCulture) {
    struct Case {
        const char* culture;
        const char* question;
        const char* length;
        const char* banner;
    };
    const Case cases[] = {
        {"en-US", "Replace your level 1,200 park with this level 6 park?", "... 1,286 characters", "LEVEL 1,000!"},
        {"de-DE", "Replace your level 1.200 park with this level 6 park?", "... 1.286 characters", "LEVEL 1.000!"},
    };
    const engine::CultureInfo before = engine::Locale::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        ASSERT_TRUE(engine::Locale::SetCurrent(c.culture));
        EXPECT_EQ(game::SaveTransfer::ReplaceQuestion(1200, 6), c.question);
        const std::string shown = game::SaveTransfer::ShownCode(std::string(1286, 'A'));
        EXPECT_EQ(shown.substr(shown.rfind('\n') + 1), c.length);
        EXPECT_EQ(game::UIManager::LevelUpBanner(1000), c.banner);
    }
    engine::Locale::SetCurrent(before);
}

}  // namespace
