/*
 * Turns the live park into a code text, and a code text back into the running park. Export encodes
 * the data DataPersistenceManager holds, remembers the code in exported_ and shows a shortened
 * form of it. From the buttons an import takes two steps: OnClickImport checks the code and holds
 * it in asked_, then OnClickReplace hands it to Import. Import checks it again, writes the old
 * park to a file of its own, and only then replaces the park and reloads the scene. The outcome
 * reaches the player through Show, and direct callers through Result.
 */
#include "game/services/SaveTransfer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/SaveCode.h"

namespace game {

namespace {
// "<save>.before-import-<local time>", with "-2", "-3", ... when that name is taken.
std::string KeptParkName(const std::string& savePath) {
    // The time goes down to the second, so two imports within one second start from the same name;
    // the second then gets "-2" and does not write over the first kept park.
    const std::string base = savePath + SaveTransfer::kBackupSuffix +
                             engine::DateTimeText::Format(engine::LocalClock::Now(), "yyyyMMdd-HHmmss", engine::CultureInfo{});
    std::string name = base;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name. A status that cannot be read counts as free, which ends the loop instead of counting
    // on forever.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, error)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

void SaveTransfer::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void SaveTransfer::OnDestroy() {
    // A duplicate that Awake destroys also comes through here; it must not clear the pointer to
    // the first one.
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
    // Remembered even when the clipboard refused it, so COPY can try again without a new export.
    // The result is ok in that case too, since the code itself is in its text.
    exported_ = code;
    Show(ShownCode(code));
    engine::Log::Warning(std::string("SAVE CODE EXPORTED, ") + std::to_string(code.size()) + " characters" +
                         (copied ? ", copied to the clipboard" : ""));
    return {true, code};
}

SaveTransfer::Result SaveTransfer::Import(const std::string& code) {
    // OnClickImport has decoded the same text before, but Import can also be called directly, so
    // it relies on no earlier check. A refusal returns before a file or the park is touched.
    const SaveCode::Decoded decoded = SaveCode::Decode(code);
    if (!decoded.data) {
        engine::Log::Warning("SAVE CODE REFUSED: " + decoded.error);
        Show(decoded.error);
        return {false, decoded.error};
    }
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    // Unlike Export this needs the data handler as well: it gives the save's path and the text of
    // the file kept aside.
    if (!persistence || !persistence->getGameData() || !persistence->dataHandler) {
        Show("The park is not loaded yet");
        return {false, "The park is not loaded yet"};
    }
    FileDataHandler& file = *persistence->dataHandler;
    // The park the player leaves stays on disk as a save file of its own, in the file's form.
    const std::string before = file.StandaloneFileText(*persistence->getGameData());
    std::string error;
    const std::string backup = KeptParkName(file.FullPath());
    // Must succeed before ReplacePark: after that the old park is no longer the live data. On
    // failure the running park goes on unchanged.
    if (!engine::AtomicFile::Write(backup, before, true, &error)) {
        const std::string message = "The current park could not be kept aside, so nothing was imported";
        engine::Log::Error(message + ": " + backup + "\n" + error);
        Show(message);
        return {false, message};
    }
    // The park is the exporter's; the music and sound stay as this player set them.
    GameData park = *decoded.data;
    park.gameSetting = persistence->getGameData()->gameSetting;
    // A direct call can come while a question is open; its code must not stay waiting for an
    // answer about a park that is gone.
    CloseQuestion();
    // No sale may write the old park over the new one before the scene goes.
    engine::Time::SetTimeScale(0);
    persistence->ReplacePark(park);
    engine::Log::Warning("SAVE CODE IMPORTED, the previous park kept in " + backup);
    // Runs after the new file is written, so that file counts among the kKeptParks that stay.
    TrimKeptParks(file.FullPath());
    // The park starts again from the imported save, as at a start of the game.
    if (GameManager* manager = GameManager::instance) manager->ForgetLoadedReports();
    engine::SceneManager::LoadScene(kParkSceneName);
    const std::string kept = std::filesystem::path(backup).filename().string();
    const std::string save = std::filesystem::path(file.FullPath()).filename().string();
    const std::string message = "Park imported. The park it replaced is kept as " + kept +
                                " in the game's data folder: to play it again, close the game and put that file in place of " +
                                save + ".";
    Show(message);
    return {true, message};
}

void SaveTransfer::TrimKeptParks(const std::string& savePath) {
    const std::filesystem::path save(savePath);
    // The whole name of the save is part of the prefix, so the save itself and files kept for a
    // save of another name do not match.
    const std::string prefix = save.filename().string() + kBackupSuffix;
    std::vector<std::filesystem::path> kept;
    std::error_code error;
    // A folder that cannot be opened gives no entries, and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(save.parent_path(), error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) kept.push_back(entry.path());
    // The names hold the time: in name order, the oldest come first.
    std::sort(kept.begin(), kept.end());
    // Written as a sum because the sizes are unsigned: with 3 files, 3 - 5 would wrap to a huge
    // number, while 0 + 5 < 3 is simply false. With 7 files, i = 0 and 1 pass and the two oldest
    // go.
    for (std::size_t i = 0; i + kKeptParks < kept.size(); ++i) {
        std::filesystem::remove(kept[i], error);
        // A file that cannot be removed is passed over, and the loop goes on with the next.
        if (!error) engine::Log::Info("Removed the oldest kept park " + kept[i].string());
    }
}

std::string SaveTransfer::ReplaceQuestion(int currentLevel, int importedLevel) {
    // The levels in the current culture's digits, as every other number the player reads.
    return "Replace your level " + engine::NumberFormat::Format(currentLevel, "N0") + " park with this level " +
           engine::NumberFormat::Format(importedLevel, "N0") + " park?";
}

std::string SaveTransfer::ShownCode(const std::string& code) {
    std::string shown;
    std::size_t at = 0;
    // A code of 100 characters gives three lines of 32 and stops at 96, so its length is added
    // below. One of 96 ends exactly there and one of 70 has a last line of 6; both are shown
    // whole, without a count.
    for (std::size_t line = 0; line < kCodeLinesShown && at < code.size(); ++line, at += kCodeLineLength) {
        if (line > 0) shown += '\n';
        shown += code.substr(at, kCodeLineLength);
    }
    if (at < code.size()) {
        shown += "\n... " + engine::NumberFormat::Format(static_cast<long long>(code.size()), "N0") + " characters";
    }
    return shown;
}

void SaveTransfer::OnClickExport() {
    const Result result = Export();
    if (result.ok && engine::Clipboard::IsSystem()) Show(ShownCode(result.text) + "\n(copied to the clipboard)");
}

void SaveTransfer::OnClickCopy() {
    if (exported_.empty()) {
        Show("Press EXPORT first, then COPY");
        return;
    }
    // This is the park as it was at the last export; progress made since then is not in the code.
    const bool copied = engine::Clipboard::SetText(exported_);
    Show(ShownCode(exported_) + (copied ? "\n(copied to the clipboard)" : "\n(the clipboard could not take it)"));
}

void SaveTransfer::OnClickImport() {
    const std::optional<std::string> pasted = engine::Clipboard::GetText();
    if (!pasted) {
        Show("Copy a save code first, then press IMPORT");
        return;
    }
    // Decoded before asking, both to refuse a bad code without a question and to learn the level
    // the question names.
    const SaveCode::Decoded decoded = SaveCode::Decode(*pasted);
    if (!decoded.data) {
        engine::Log::Warning("SAVE CODE REFUSED: " + decoded.error);
        Show(decoded.error);
        return;
    }
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    if (!persistence || !persistence->getGameData()) {
        Show("The park is not loaded yet");
        return;
    }
    // The text itself is held, so REPLACE imports the code the player was asked about even if the
    // clipboard has changed since.
    asked_ = *pasted;
    const std::string question =
        ReplaceQuestion(persistence->getGameData()->playerData.level, decoded.data->playerData.level);
    if (confirmText) confirmText->text = question;
    if (confirmPanel) confirmPanel->SetActive(true);
    Show(question);
}

// The held code doubles as the flag: a question is open exactly while asked_ is not empty.
bool SaveTransfer::Asking() const { return !asked_.empty(); }

void SaveTransfer::CloseQuestion() {
    asked_.clear();
    if (confirmPanel) confirmPanel->SetActive(false);
}

void SaveTransfer::OnClickReplace() {
    if (asked_.empty()) return;
    // A copy is needed: Import takes a reference, and CloseQuestion, called here and again inside
    // Import, empties asked_. A second press finds it empty and does nothing.
    const std::string code = asked_;
    CloseQuestion();
    Import(code);
}

void SaveTransfer::OnClickKeep() {
    CloseQuestion();
    Show("Nothing imported: your park stays as it was");
}

}  // namespace game
