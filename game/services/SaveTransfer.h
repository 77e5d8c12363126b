#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// Moves a park between devices as a save code (SaveCode). Export writes the live save as a code,
// shows it and copies it to the clipboard; import reads a code (pasted from the clipboard in the
// window, given whole by the headless game), and only when the code passes every check keeps the
// current save aside as "<save file>.before-import-<yyyyMMdd-HHmmss>" (local time; the newest
// kKeptParks of them stay), writes the imported park as the save and reloads the park from it.
// The message names the kept file and how to play it again: close the game and put the file in
// place of the save. A refused code changes nothing and says why.
//
// Sits on an object that stays active; the settings panel's "ExportSaveButton" and
// "ImportSaveButton" call it, and `codeText` on the panel shows the code or the message.
class SaveTransfer : public engine::Component {
public:
    static inline SaveTransfer* Instance = nullptr;
    static constexpr const char* kBackupSuffix = ".before-import-";
    static constexpr std::size_t kKeptParks = 5;

    engine::Ref<engine::Text> codeText;

    struct Result {
        bool ok = false;
        std::string text;  // the code after an export, the message otherwise
    };

    void Awake() override;
    void OnDestroy() override;

    Result Export();
    Result Import(const std::string& code);
    // The buttons: export to the clipboard; import what the clipboard holds.
    void OnClickExport();
    void OnClickImport();

private:
    void Show(const std::string& text);
    // Removes the oldest kept parks beyond kKeptParks.
    static void TrimKeptParks(const std::string& savePath);
};

}  // namespace game
