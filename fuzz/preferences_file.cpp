// Loads arbitrary bytes as the stored preferences file ("prefs.json"). Opening never crashes or
// blocks, and every value it reads survives a write and a second opening unchanged.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps fuzzers running side by side out of each other's files.
const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("parkidle-fuzz-prefs-" + std::to_string(::getpid()));
    return folder;
}

// One key as seen through every getter, whatever type it was stored as.
struct Value {
    bool present;
    int i;
    float f;
    std::string s;
};

// The fallbacks are fixed, so a key that is missing or does not convert must give the same answer
// at both openings.
Value Read(const std::string& key) {
    using engine::Preferences;
    return {Preferences::HasKey(key), Preferences::GetInt(key, -7), Preferences::GetFloat(key, -7.5f),
            Preferences::GetString(key, "none")};
}

// Plain float comparison would fail NaN against itself and let 0.0 pass for -0.0, so both cases
// are handled apart.
bool Same(const Value& a, const Value& b) {
    const bool floats = (std::isnan(a.f) && std::isnan(b.f)) ||
                        (a.f == b.f && std::signbit(a.f) == std::signbit(b.f));
    return a.present == b.present && a.i == b.i && floats && a.s == b.s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Preferences;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    fs::create_directories(Folder());
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Open reads them.
    std::ofstream(Folder() / Preferences::FileName, std::ios::binary) << bytes;

    // The keys the game uses, and whatever keys the bytes name.
    std::vector<std::string> keys = {"LastLogin", "KEY_MONEY_BOOST_TIMER", "KEY_SPEED_BOOST_TIMER",
                                     "KEY_LUCKYWHEEL_BOOST_TIMER", "KEY_ADS_CLICKED", "currentEnergy"};
    // With exceptions off, bytes that are not JSON give a discarded value, which is no object, and
    // only the fixed keys are compared.
    const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_object())
        for (const char* section : {"int", "float", "string"})
            if (const auto found = root.find(section); found != root.end() && found->is_object())
                for (const auto& item : found->items()) keys.push_back(item.key());

    Preferences::Open(Folder().string());
    std::vector<Value> first;
    // The snapshot has to come before SetInt, while the store still holds just what the file gave
    // it.
    for (const std::string& key : keys) first.push_back(Read(key));
    Preferences::SetInt("fuzz-written", 1);
    Preferences::Close();

    Preferences::Open(Folder().string());
    // The input may itself name "fuzz-written", whose value was replaced above, so that key is
    // left out here and checked on its own below.
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k] != "fuzz-written" && !Same(first[k], Read(keys[k]))) __builtin_trap();
    if (Preferences::GetInt("fuzz-written") != 1) __builtin_trap();
    Preferences::Close();
    return 0;
}
