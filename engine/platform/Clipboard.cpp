/*
 * Sends copy and paste to the installed backend, or to a string kept for the whole process. A
 * backend counts only when both its functions are set.
 */
#include "engine/platform/Clipboard.h"

#include <utility>

namespace engine {

Clipboard::Backend& Clipboard::Current() {
    static Backend backend;
    return backend;
}

std::string& Clipboard::Own() {
    static std::string text;
    return text;
}

void Clipboard::SetBackend(Backend backend) { Current() = std::move(backend); }

bool Clipboard::IsSystem() { return Current().setText && Current().getText; }

bool Clipboard::SetText(const std::string& text) {
    if (IsSystem()) return Current().setText(text);
    Own() = text;
    return true;
}

std::optional<std::string> Clipboard::GetText() {
    if (IsSystem()) return Current().getText();
    // Empty text reads as none, so setting "" clears it.
    if (Own().empty()) return std::nullopt;
    return Own();
}

}  // namespace engine
