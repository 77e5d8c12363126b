#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Moves a park between devices as a save code (SaveCode). Export writes the live save as a code,
// shows it and copies it to the clipboard; import reads a code (pasted from the clipboard in the
// window, given whole by the headless game), and only when the code passes every check keeps the
// current save aside as "<save file>.before-import-<yyyyMMdd-HHmmss>" (local time; the newest
// kKeptParks of them stay), writes the imported park as the save and reloads the park from it.
// The message names the kept file and how to play it again: close the game and put the file in
// place of the save. A refused code changes nothing and says why.
//
// The buttons ask first: IMPORT reads the copied code and, when it is good, asks whether to
// replace this park with it ("Replace your level 20 park with this level 6 park?"); only
// REPLACE imports. The imported park keeps this device's music and sound settings, not the
// exporter's. EXPORT shows the code wrapped in short lines (its start and its length when it is
// long) and COPY puts the whole code on the clipboard again.
//
// Sits on an object that stays active; the settings panel's "ExportSaveButton",
// "ImportSaveButton" and "CopySaveCodeButton" and the question's "ReplaceParkButton" and
// "KeepParkButton" call it, and `codeText` on the panel shows the code or the message.
class SaveTransfer : public engine::Component {
public:
    static inline SaveTransfer* Instance = nullptr;
    static constexpr const char* kBackupSuffix = ".before-import-";
    static constexpr std::size_t kKeptParks = 5;

    engine::Ref<engine::Text> codeText;
    engine::Ref<engine::GameObject> confirmPanel;  // the question before an import, hidden until asked
    engine::Ref<engine::Text> confirmText;         // its sentence

    static constexpr std::size_t kCodeLineLength = 32;  // characters in a line of the shown code
    static constexpr std::size_t kCodeLinesShown = 3;   // lines of a long code shown before its length

    struct Result {
        bool ok = false;
        std::string text;  // the code after an export, the message otherwise
    };

    void Awake() override;
    void OnDestroy() override;

    Result Export();
    Result Import(const std::string& code);
    // The buttons: export to the clipboard; ask about importing what the clipboard holds; copy
    // the exported code again; answer the question.
    void OnClickExport();
    void OnClickImport();
    void OnClickCopy();
    void OnClickReplace();
    void OnClickKeep();
    bool Asking() const;

    // "Replace your level 20 park with this level 6 park?"
    static std::string ReplaceQuestion(int currentLevel, int importedLevel);
    // The code as the panel shows it: lines of kCodeLineLength characters, at most
    // kCodeLinesShown of them, then "… 1,234 characters" when some are left out.
    static std::string ShownCode(const std::string& code);

private:
    void Show(const std::string& text);
    // Removes the oldest kept parks beyond kKeptParks.
    static void TrimKeptParks(const std::string& savePath);

    void CloseQuestion();

    std::string exported_;  // the last exported code, for COPY
    std::string asked_;     // the code the question is about
};

}  // namespace game
