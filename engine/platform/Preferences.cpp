/*
 * Keeps typed key-value settings in one in-memory map and mirrors them to a JSON file. Open binds
 * a folder and loads its file, setters go through Store, which rewrites the whole file unless a
 * batch is open, and Close writes a last time and resets the state. A file that can't be read is
 * moved aside, or writing is blocked when that fails, so its content is not overwritten. A failed
 * write leaves the state dirty, and a later store, Save or batch end tries again. While nothing is
 * open, values live in memory only and writing counts as success.
 */
#include "engine/platform/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FloatChars.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/LocalClock.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// Section names in the file, one object per kind of value.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";
constexpr int kFileVersion = 1;

// The whole state of the store. One map holds the three kinds of value, so a key has one type at a
// time and storing another type replaces it. std::less<> lets a string_view be looked up without
// building a string.
struct State {
    std::map<std::string, Value, std::less<>> values;
    std::string folder;
    std::string file;  // empty when not bound
    // The file lacks some change (a write failed); Save retries.
    bool dirty = false;
    // The unreadable file could not be moved aside; writing would destroy it.
    bool writeBlocked = false;
    // The last write failed; further failures are not logged again until one succeeds.
    bool failing = false;
};

// A function-local static is built on first use, so the store also works when called during the
// start-up of other static objects.
State& S() {
    static State state;
    return state;
}

// Open batches; kept apart from State, which Open and Close reset.
int& BatchDepth() {
    static int depth = 0;
    return depth;
}

bool SameValue(const Value& a, const Value& b) {
    // The type is part of the value: int 1 and float 1 differ, and changing from one to the other
    // is written.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        // Bitwise for NaN and for the sign of zero.
        return (std::isnan(*x) && std::isnan(y)) || (*x == y && std::signbit(*x) == std::signbit(y));
    }
    return a == b;
}

// The float as the JSON number with the fewest digits that reads back to the same float.
Json FloatToJson(float value) {
    // JSON numbers have no NaN or infinity, so these are stored as texts that FloatFromJson
    // recognises.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Goes through the shortest text so that 0.1f is saved as 0.1, where plain widening would save
    // 0.10000000149011612.
    const char* end = FloatChars::Shortest(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    FloatChars::Parse(buffer, end, shortest);
    // Uses the short number only if it narrows back to the same float; otherwise the widened
    // value, which is exact, is saved.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number()) {
        const double value = json.get<double>();
        // Halfway between the largest float and 2^128 is where rounding to float overflows.
        static const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        // Refused before the cast, because converting a double outside the float range is
        // undefined.
        if (std::fabs(value) >= overflow) return std::nullopt;
        return static_cast<float>(value);
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::string ToText(const State& state) {
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, value] : state.values) {
        // Each kind goes to its own section, which is how the type survives: a float 1 and an int
        // 1 could look alike in a single object.
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            floats[key] = FloatToJson(*f);
        else
            strings[key] = std::get<std::string>(value);
    }
    Json root = Json::object();
    root["version"] = kFileVersion;
    root[kIntSection] = std::move(ints);
    root[kFloatSection] = std::move(floats);
    root[kStringSection] = std::move(strings);
    // Keys and texts come from game code; bytes that are not UTF-8 become U+FFFD instead of throwing.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Reads the file's text into `values`; the reason when the text as a whole is unusable.
std::optional<std::string> FromText(const std::string& text, const std::string& file,
                                    std::map<std::string, Value, std::less<>>& values) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return "not valid JSON";
    if (!root.is_object()) return "not a JSON object";
    // The shape of the sections is checked before any entry is read, so a refused file adds
    // nothing to values. A missing section is fine and counts as empty.
    for (const char* section : {kIntSection, kFloatSection, kStringSection}) {
        const auto found = root.find(section);
        if (found != root.end() && !found->is_object())
            return std::string("section \"") + section + "\" is not an object";
    }
    // A single bad entry costs only its own key; the rest of the file is still loaded.
    auto skip = [&file](const std::string& key, const char* kind) {
        Log::Warning("Preferences: skipping key \"" + key + "\" of " + file + ": not " + kind);
    };
    if (const auto ints = root.find(kIntSection); ints != root.end()) {
        for (const auto& [key, value] : ints->items()) {
            // Unsigned and signed numbers are compared in their own type, so a value above the
            // int64 range is not first turned into a negative one. 4294967295 is skipped, not
            // wrapped to -1.
            const bool fits =
                value.is_number_integer() &&
                (value.is_number_unsigned()
                     ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                     : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                           value.get<int64_t>() <= std::numeric_limits<int>::max());
            if (fits)
                values[key] = static_cast<int>(value.get<int64_t>());
            else
                skip(key, "a 32-bit integer");
        }
    }
    // Sections are read in the order int, float, string; a key found in more than one keeps the
    // last value.
    if (const auto floats = root.find(kFloatSection); floats != root.end()) {
        for (const auto& [key, value] : floats->items()) {
            if (const std::optional<float> f = FloatFromJson(value))
                values[key] = *f;
            else
                skip(key, "a float");
        }
    }
    if (const auto strings = root.find(kStringSection); strings != root.end()) {
        for (const auto& [key, value] : strings->items()) {
            if (value.is_string())
                values[key] = value.get<std::string>();
            else
                skip(key, "a string");
        }
    }
    return std::nullopt;
}

// A name next to the file that no other file holds, stamped with the local time.
std::string AsideName(const std::string& file) {
    // A default CultureInfo keeps the stamp independent of the current culture.
    const std::string stamp = DateTimeText::Format(LocalClock::Now(), "yyyyMMdd-HHmmss", CultureInfo{});
    std::string name = file + Preferences::CorruptSuffix + stamp;
    std::error_code error;
    // A second file within the same second gets "-2", then "-3". If the check itself fails, exists
    // returns false and the loop ends.
    for (int n = 2; std::filesystem::exists(name, error); ++n)
        name = file + Preferences::CorruptSuffix + stamp + "-" + std::to_string(n);
    return name;
}

// Keeps an unusable file out of the way of the next write, without destroying it.
void SetAside(State& state, const std::string& reason) {
    const std::string aside = AsideName(state.file);
    std::error_code error;
    std::filesystem::rename(state.file, aside, error);
    if (!error) {
        Log::Error("Preferences: could not read " + state.file + " (" + reason + "); kept it as " + aside +
                   " and started with empty preferences");
        return;
    }
    // Lasts until Open or Close resets the state. Until then Write refuses, so the file keeps its
    // content while the game runs on values in memory.
    state.writeBlocked = true;
    Log::Error("Preferences: could not read " + state.file + " (" + reason + ") nor move it aside (" +
               error.message() + "); started with empty preferences that are not written, to keep the file");
}

// Writes the whole map, not just the change. Returns true when no file is bound, and false when
// writing is blocked or fails; `durable` is handed on to AtomicFile.
bool Write(State& state, bool durable) {
    if (state.file.empty()) return true;
    if (state.writeBlocked) return false;
    std::string error;
    if (AtomicFile::Write(state.file, ToText(state), durable, &error)) {
        state.dirty = false;
        state.failing = false;
        return true;
    }
    // Remembered so that storing even an unchanged value tries the write again.
    state.dirty = true;
    if (!state.failing) Log::Error("Preferences: could not write " + state.file + ": " + error);
    state.failing = true;
    return false;
}

void Store(std::string_view key, Value value) {
    State& state = S();
    const auto found = state.values.find(key);
    if (found != state.values.end()) {
        // Storing an equal value costs no write, unless an earlier change is still missing from
        // the file.
        if (SameValue(found->second, value) && !state.dirty) return;
        found->second = std::move(value);
    } else {
        state.values.emplace(std::string(key), std::move(value));
    }
    if (BatchDepth() > 0) {
        state.dirty = true;  // written when the batch ends
        return;
    }
    // The result is not passed on to the setters; the new value holds in memory and a failure
    // stays recorded in dirty.
    Write(state, false);
}

template <typename T>
const T* Find(std::string_view key) {
    // Null both for a missing key and for a value of another type, so the getters fall back to
    // their default in either case. The pointer leads into the map, and callers copy from it
    // before anything changes.
    const State& state = S();
    const auto found = state.values.find(key);
    return found == state.values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

void Preferences::Open(const std::string& folder) {
    if (IsOpen()) Close();
    State& state = S();
    // Starts from nothing: values set while no file was bound are dropped, and so are the error
    // flags of the previous file.
    state = State{};
    state.folder = folder;
    state.file = (std::filesystem::path(folder) / FileName).string();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Not fatal: reading goes on, and later writes report their own failure.
    if (error) Log::Error("Preferences: could not create " + folder + ": " + error.message());
    AtomicFile::RemoveLeftover(state.file);

    const AtomicFile::ReadResult read = AtomicFile::Read(state.file);
    // No file yet, as on a first run: the store starts empty and the first write creates it.
    if (read.status == AtomicFile::ReadResult::Status::Missing) return;
    if (read.status == AtomicFile::ReadResult::Status::Failed) {
        SetAside(state, read.error);
        return;
    }
    // Filled apart from the state and moved in only after FromText accepts the whole text.
    std::map<std::string, Value, std::less<>> values;
    if (const std::optional<std::string> reason = FromText(read.text, state.file, values)) {
        SetAside(state, *reason);
        return;
    }
    state.values = std::move(values);
}

void Preferences::Close() {
    State& state = S();
    // Written durably whether or not anything is dirty, since the writes made by Store are not
    // durable.
    if (!state.file.empty()) Write(state, true);
    state = State{};
}

bool Preferences::IsOpen() {
    return !S().file.empty();
}

// Refers to the live state, so the text changes with the next Open or Close; copy it to keep it.
const std::string& Preferences::FilePath() {
    return S().file;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Store(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

// Returns a copy, which stays valid after the key is changed or deleted.
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

// True for a value of any type, so a getter of another type can still return its default.
bool Preferences::HasKey(std::string_view key) {
    return S().values.find(key) != S().values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    State& state = S();
    const auto found = state.values.find(key);
    // Deleting a key that does not exist leaves the file alone.
    if (found == state.values.end()) return;
    state.values.erase(found);
    Write(state, false);
}

void Preferences::DeleteAll() {
    State& state = S();
    state.values.clear();
    Write(state, false);
}

// Writes even when nothing is dirty, so that changes already written without `durable` are written
// again with it.
bool Preferences::Save() {
    return Write(S(), true);
}

Preferences::Batch::Batch() { ++BatchDepth(); }

Preferences::Batch::~Batch() {
    // Batches nest, and only the end of the outermost one writes: ten SetInt calls inside it cost
    // one write.
    if (--BatchDepth() > 0) return;
    State& state = S();
    // Nothing is written if the batch changed nothing or if another write has already saved its
    // changes.
    if (state.dirty) Write(state, false);
}

}  // namespace engine
