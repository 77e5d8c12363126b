#pragma once

#include <string>

#include <gtest/gtest.h>

#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/scenes/CoreLayout.h"

namespace sim::test {

// A save file in `folder` as the game would have written it.
inline void WriteSaveFile(const std::string& folder, const game::GameData& data) {
    game::FileDataHandler file(folder, std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex),
                               game::kSaveUseEncryption);
    file.syncToDisk = false;
    file.Save(data);
    ASSERT_TRUE(file.Flush());
}

}  // namespace sim::test
