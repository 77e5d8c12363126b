// Loads arbitrary bytes as a save. The first byte chooses where the bytes go:
//   0  the save file, read plain
//   1  the save file, scrambled, read with unscrambling (so the parser sees the bytes)
//   2  the save file as it is, read with unscrambling
//   3  the journal, beside a save file that does not read
//   4  the backup, beside a save file that does not read
//   5  the journal, with no save file at all
//   6  the save file, beside the journal of a save the game wrote: the game's save must load
// A load must never crash, and whatever it returns must be within the tables and must survive
// a save and a second load unchanged.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("parkidle-fuzz-save-" + std::to_string(::getpid()));
    return folder;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

game::FileDataHandler Handler(bool scrambled) {
    game::FileDataHandler handler(Folder().string(), "save0", scrambled);
    handler.syncToDisk = false;
    return handler;
}

// A save of some progress, as the game writes it.
game::GameData Written() {
    game::GameData data;
    data.playerData.gold = 98765.4321;
    data.playerData.level = 23;
    data.gateData.boothPriceLvl = {18, 5, 2};
    data.japanStall.isUnlocked = true;
    return data;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 7;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    fs::create_directories(Folder());
    const fs::path save = Folder() / "save0";
    const bool scrambled = mode == 1 || mode == 2;
    game::FileDataHandler handler = Handler(scrambled);
    switch (mode) {
        case 0:
        case 2: WriteFile(save, bytes); break;
        case 1: WriteFile(save, handler.EncryptDecrypt(bytes)); break;
        case 3:
            WriteFile(save, "{");
            WriteFile(save.string() + ".journal", bytes);
            break;
        case 4:
            WriteFile(save, "{");
            WriteFile(handler.BackupPath(), bytes);
            break;
        case 5: WriteFile(save.string() + ".journal", bytes); break;
        default:
            handler.Save(Written());
            WriteFile(save, bytes);
            break;
    }

    const std::optional<game::GameData> loaded = Handler(scrambled).Load();
    // Whatever took the save's place, the journal's checksummed copy of the last write wins.
    if (mode == 6) Check(loaded == Written());
    if (loaded) {
        {
            // Within the tables: reading the data again brings nothing back into range.
            engine::LogCapture log;
            Check(game::GameData::FromJsonText(loaded->ToJsonText()) == *loaded);
            Check(log.Entries().empty());
        }
        handler.Save(*loaded);
        Check(Handler(scrambled).Load() == loaded);
    }
    return 0;
}
