// Feeds arbitrary bytes to the text readers and formatters of the platform layer: stored
// date texts come from a file the player can edit, format strings from game code.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Locale.h"
#include "engine/platform/NumberFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const engine::CultureInfo& culture : engine::Locale::Cultures()) {
        if (const auto parsed = engine::DateTimeText::Parse(text, culture)) {
            // Whatever reads back must write and read back to the same time.
            const std::string again = engine::DateTimeText::Format(*parsed, culture);
            if (engine::DateTimeText::Parse(again, culture) != parsed) __builtin_trap();
        }
        engine::DateTimeText::Parse(text, text, culture);
    }
    double value = 0;
    if (size >= sizeof value) std::memcpy(&value, data, sizeof value);
    const std::string_view format = size > 8 ? text.substr(8, 12) : text;
    engine::NumberFormat::Format(value, format);
    engine::NumberFormat::Format(static_cast<float>(value), format);
    engine::NumberFormat::Format(static_cast<long long>(size) * 7919 - 1000000, format);
    engine::NumberFormat::Composite(text, {1, 2.5, "x"});
    return 0;
}
