/*
 * Reads typed values out of one JSON object and checks them on the way. Each read looks the key up
 * with Find and leaves the caller's field alone when it is absent; a wrong type throws, while a
 * number out of range is clamped and logged. Double and Float share ClampedNumber, Int and the
 * header's IntArray share CheckedInt. Nested records get a reader of their own through Record,
 * whose longer path makes messages name the exact field.
 */
#include "game/persistence/SaveFieldReader.h"

#include <cmath>

#include "engine/core/Log.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Uses the JSON writer so that the number in a warning looks as it would in the file: 0.1 stays
// 0.1, where std::to_string would give 0.100000.
std::string NumberText(double value) { return Json(value).dump(); }

void WarnOutOfRange(const std::string& field, const Json& found, const std::string& used) {
    engine::Log::Warning("Save value " + field + " = " + found.dump() + " is out of range; using " +
                         used);
}

// Nearest value of [minimum, maximum] to a finite number.
double Clamp(double value, double minimum, double maximum) {
    // Relies on the input being finite: a NaN fails both comparisons and would come back
    // unchanged.
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

}  // namespace

// The object is held by reference, not copied. Checking here that it is an object lets the other
// methods look up keys without testing again. The message reads path_, since path has been moved
// from by then.
SaveFieldReader::SaveFieldReader(const Json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object())
        throw SaveFormatError((path_.empty() ? std::string("the save") : path_) +
                              ": expected an object, found " + object_.type_name());
}

// The pointer leads into the caller's JSON and is null only for an absent key. A key holding JSON
// null is found, so it fails the type checks instead of counting as missing.
const Json* SaveFieldReader::Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

std::string SaveFieldReader::FieldName(const char* key) const {
    return path_.empty() ? std::string(key) : path_ + "." + key;
}

std::string SaveFieldReader::FieldName(const char* key, std::size_t index) const {
    return FieldName(key) + "[" + std::to_string(index) + "]";
}

SaveFormatError SaveFieldReader::TypeError(const std::string& field, const char* expected,
                                           const Json& found) const {
    return SaveFormatError(field + ": expected " + expected + ", found " + found.type_name());
}

SaveFormatError SaveFieldReader::TypeError(const char* key, const char* expected,
                                           const Json& found) const {
    return TypeError(FieldName(key), expected, found);
}

// Numbers are not accepted as flags: 0 or 1 throws. The field is written only after the check, so
// a throw leaves it as it was.
void SaveFieldReader::Bool(const char* key, bool& value) const {
    const Json* found = Find(key);
    if (!found) return;
    if (!found->is_boolean()) throw TypeError(key, "true or false", *found);
    value = found->get<bool>();
}

std::optional<double> SaveFieldReader::ClampedNumber(const char* key, double minimum, double maximum) const {
    const Json* found = Find(key);
    if (!found) return std::nullopt;
    if (!found->is_number()) throw TypeError(key, "a number", *found);
    // The JSON reader refuses numbers beyond the double range, so every value here is finite.
    const double read = found->get<double>();
    // With a range of 0 to 100, a stored 130 becomes 100 and is logged; 100 itself passes
    // silently.
    const double used = Clamp(read, minimum, maximum);
    if (used != read) WarnOutOfRange(FieldName(key), *found, NumberText(used));
    return used;
}

void SaveFieldReader::Double(const char* key, double& value, double minimum, double maximum) const {
    if (const std::optional<double> used = ClampedNumber(key, minimum, maximum)) value = *used;
}

// Clamping is done in double, before narrowing. Both bounds are floats, so rounding to the nearest
// float can't push the value past them.
void SaveFieldReader::Float(const char* key, float& value, float minimum, float maximum) const {
    if (const std::optional<double> used = ClampedNumber(key, minimum, maximum)) value = static_cast<float>(*used);
}

void SaveFieldReader::Int(const char* key, int& value, int minimum, int maximum) const {
    const Json* found = Find(key);
    if (!found) return;
    value = CheckedInt(FieldName(key), *found, minimum, maximum);
}

int SaveFieldReader::CheckedInt(const std::string& field, const Json& number, int minimum,
                                int maximum) const {
    if (!number.is_number()) throw TypeError(field, "a number", number);
    // Whole numbers beyond 2^53 lose digits as doubles, but they are far outside every range.
    const double read = number.get<double>();
    // Rounds first, then clamps, so the result is a whole number inside the int bounds and the
    // casts are well defined. In a range of 1 to 10, 2.6 becomes 3 and 12 becomes 10. Both are
    // logged, as the comparison is with the unrounded number.
    const double used = Clamp(std::nearbyint(read), minimum, maximum);
    if (used != read) WarnOutOfRange(field, number, std::to_string(static_cast<int>(used)));
    return static_cast<int>(used);
}

// Only logs. The loop in IntArray does the keeping and dropping by stopping at the shorter of the
// two lengths.
void SaveFieldReader::CheckLength(const char* key, std::size_t found, std::size_t expected) const {
    if (found == expected) return;
    engine::Log::Warning("Save value " + FieldName(key) + " has " + std::to_string(found) +
                         " elements instead of " + std::to_string(expected) +
                         (found < expected ? "; the missing ones keep their new-game values"
                                           : "; the extra ones are dropped"));
}

std::vector<std::string> SaveFieldReader::StringList(const char* key, std::size_t most) const {
    constexpr std::size_t kLongest = 200;
    std::vector<std::string> texts;
    const Json* array = Find(key);
    if (!array) return texts;
    if (!array->is_array()) throw TypeError(key, "an array", *array);
    std::size_t dropped = 0;
    for (const Json& element : *array) {
        // The type test must come first: get_ref throws a JSON error on an element that isn't
        // text.
        if (element.is_string() && !element.get_ref<const std::string&>().empty() &&
            element.get_ref<const std::string&>().size() <= kLongest)
            texts.push_back(element.get<std::string>());
        else
            ++dropped;
    }
    if (dropped > 0)
        engine::Log::Warning("Save value " + FieldName(key) + ": dropped " + std::to_string(dropped) +
                             " elements that are not short texts");
    // Cuts from the front, so the latest entries survive: with five texts and a limit of 3, the
    // first two go. It runs after the filter, so dropped elements don't use up places, and it logs
    // nothing.
    if (texts.size() > most) texts.erase(texts.begin(), texts.end() - static_cast<std::ptrdiff_t>(most));
    return texts;
}

bool SaveFieldReader::HasRecord(const char* key) const { return Find(key) != nullptr; }

// The new reader points into the same JSON tree, so the root must outlive it too. A missing record
// throws here; for an optional one, ask HasRecord first.
SaveFieldReader SaveFieldReader::Record(const char* key) const {
    const Json* found = Find(key);
    if (!found) throw SaveFormatError(FieldName(key) + ": missing");
    return SaveFieldReader(*found, FieldName(key));
}

}  // namespace game
