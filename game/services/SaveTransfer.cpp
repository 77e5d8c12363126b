#include "game/services/SaveTransfer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/SaveCode.h"

namespace game {

void SaveTransfer::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void SaveTransfer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SaveTransfer::Show(const std::string& text) {
    if (codeText) codeText->text = text;
}

SaveTransfer::Result SaveTransfer::Export() {
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    if (!persistence || !persistence->getGameData()) {
        Show("The park is not loaded yet");
        return {false, "The park is not loaded yet"};
    }
    const std::string code = SaveCode::Encode(*persistence->getGameData());
    const bool copied = engine::Clipboard::SetText(code);
    Show(code);
    engine::Log::Warning(std::string("SAVE CODE EXPORTED, ") + std::to_string(code.size()) + " characters" +
                         (copied ? ", copied to the clipboard" : ""));
    return {true, code};
}

SaveTransfer::Result SaveTransfer::Import(const std::string& code) {
    const SaveCode::Decoded decoded = SaveCode::Decode(code);
    if (!decoded.data) {
        engine::Log::Warning("SAVE CODE REFUSED: " + decoded.error);
        Show(decoded.error);
        return {false, decoded.error};
    }
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    if (!persistence || !persistence->getGameData() || !persistence->dataHandler) {
        Show("The park is not loaded yet");
        return {false, "The park is not loaded yet"};
    }
    FileDataHandler& file = *persistence->dataHandler;
    // The park the player leaves stays on disk as a save file of its own, in the file's form.
    std::string before = persistence->getGameData()->ToJsonText();
    if (file.useEncryption) before = file.EncryptDecrypt(before);
    std::string error;
    const std::string backup = file.FullPath() + kBackupSuffix;
    if (!engine::AtomicFile::Write(backup, before, true, &error)) {
        const std::string message = "The current park could not be kept aside, so nothing was imported";
        engine::Log::Error(message + ": " + backup + "\n" + error);
        Show(message);
        return {false, message};
    }
    // No sale may write the old park over the new one before the scene goes.
    engine::Time::SetTimeScale(0);
    persistence->ReplacePark(*decoded.data);
    engine::Log::Warning("SAVE CODE IMPORTED, the previous park kept in " + backup);
    // The park starts again from the imported save, as at a start of the game.
    if (GameManager* manager = GameManager::instance) manager->ForgetLoadedReports();
    engine::SceneManager::LoadScene(kParkSceneName);
    Show("Park imported");
    return {true, "Park imported"};
}

void SaveTransfer::OnClickExport() {
    const Result result = Export();
    if (result.ok && engine::Clipboard::IsSystem()) Show(result.text + "\n(copied to the clipboard)");
}

void SaveTransfer::OnClickImport() {
    const std::optional<std::string> pasted = engine::Clipboard::GetText();
    if (!pasted) {
        Show("Copy a save code first, then press IMPORT");
        return;
    }
    Import(*pasted);
}

}  // namespace game
