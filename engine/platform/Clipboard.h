#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The system clipboard, for text. The window's frontend installs the device's clipboard; without
// one (headless runs, tests) a clipboard of the process's own holds the text, so copy and paste
// still meet.
class Clipboard {
public:
    struct Backend {
        std::function<bool(const std::string&)> setText;      // false when the device refused
        std::function<std::optional<std::string>()> getText;  // none when it holds no text
    };

    // Installs the device's clipboard; an empty backend puts the process's own back.
    static void SetBackend(Backend backend);
    // Whether the device's clipboard is in use (so a copied text leaves the game).
    static bool IsSystem();
    static bool SetText(const std::string& text);
    static std::optional<std::string> GetText();

private:
    static Backend& Current();
    static std::string& Own();
};

}  // namespace engine
