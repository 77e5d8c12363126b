#include "game/persistence/SaveFailureNotice.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {

// How each kind of storage failure begins its error line.
constexpr std::string_view kStorageFailures[] = {
    "Error saving to a file: ",
    "Preferences: could not write ",
    "Preferences: could not create ",
    "DataFolder: could not create ",
};

}  // namespace

SaveFailureNotice::SaveFailureNotice(std::function<void(const std::string&)> say)
    : say_(std::move(say)) {
    sinkId_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
        if (said_ || entry.level != engine::LogLevel::Error) return;
        for (std::string_view start : kStorageFailures) {
            if (!std::string_view(entry.text).starts_with(start)) continue;
            said_ = true;
            // The failing path and the first line of the reason, on one line.
            std::string what = entry.text.substr(start.size());
            const std::size_t first = what.find('\n');
            if (first != std::string::npos) {
                const std::size_t second = what.find('\n', first + 1);
                what = what.substr(0, first) + ": " + what.substr(first + 1, second - first - 1);
            }
            say_("progress cannot be saved (" + what + ")");
            return;
        }
    });
}

SaveFailureNotice::~SaveFailureNotice() { engine::Log::RemoveSink(sinkId_); }

}  // namespace game
