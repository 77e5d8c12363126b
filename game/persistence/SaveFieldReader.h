#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// A save file whose JSON is well formed but not shaped like a save (a record that is not an
// object, a level that is text). Load treats it like unreadable JSON.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of one save record from its JSON object, checking every value.
// A missing key leaves the field as it is (its new-game value); a key of the wrong JSON type
// throws SaveFormatError; a number outside its valid range, or an array of the wrong length,
// is brought to the nearest valid value with a warning naming the field ("gateData.decorlvl[1]").
class SaveFieldReader {
public:
    // `object` must outlive the reader; `path` names the record in warnings and errors
    // ("" for the root of the file).
    SaveFieldReader(const nlohmann::ordered_json& object, std::string path);

    const std::string& path() const { return path_; }

    void Bool(const char* key, bool& value) const;
    // Finite doubles in [minimum, maximum].
    void Double(const char* key, double& value, double minimum, double maximum) const;
    void Float(const char* key, float& value, float minimum, float maximum) const;
    // Whole numbers in [minimum, maximum]; a fraction is rounded to the nearest whole number.
    void Int(const char* key, int& value, int minimum, int maximum) const;

    // An int array of exactly N elements; element i lies in [minimum, maximum[i]]. Missing
    // elements keep their values, extra elements are dropped.
    template <std::size_t N>
    void IntArray(const char* key, std::array<int, N>& values, int minimum,
                  const std::array<int, N>& maximum) const {
        const nlohmann::ordered_json* array = Find(key);
        if (!array) return;
        if (!array->is_array()) throw TypeError(key, "an array", *array);
        CheckLength(key, array->size(), N);
        for (std::size_t i = 0; i < N && i < array->size(); ++i)
            values[i] = CheckedInt(FieldName(key, i), (*array)[i], minimum, maximum[i]);
    }

    // An array of short texts (at most 200 characters each), the last `most` of them; other
    // elements are dropped with a warning. Empty when the key is missing.
    std::vector<std::string> StringList(const char* key, std::size_t most) const;

    // The reader of a nested record, or none when the key is missing.
    bool HasRecord(const char* key) const;
    SaveFieldReader Record(const char* key) const;

private:
    const nlohmann::ordered_json* Find(const char* key) const;
    std::string FieldName(const char* key) const;
    std::string FieldName(const char* key, std::size_t index) const;
    SaveFormatError TypeError(const std::string& field, const char* expected,
                              const nlohmann::ordered_json& found) const;
    SaveFormatError TypeError(const char* key, const char* expected,
                              const nlohmann::ordered_json& found) const;
    void CheckLength(const char* key, std::size_t found, std::size_t expected) const;
    int CheckedInt(const std::string& field, const nlohmann::ordered_json& number, int minimum,
                   int maximum) const;
    // The number at `key` brought into [minimum, maximum] (with a warning when it had to be);
    // none when the key is absent.
    std::optional<double> ClampedNumber(const char* key, double minimum, double maximum) const;

    const nlohmann::ordered_json& object_;
    std::string path_;
};

}  // namespace game
