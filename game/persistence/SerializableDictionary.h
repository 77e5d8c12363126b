#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// Logs the error of a dictionary whose stored key and value lists differ in length.
void LogSerializableDictionaryMismatch();

// A dictionary that a JSON record can hold: stored as the two parallel lists `keys` and
// `values`. OnBeforeSerialize fills the lists from the entries (in key order);
// OnAfterDeserialize rebuilds the entries from the lists.
template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
public:
    std::vector<K> keys;
    std::vector<V> values;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // A key without a value is dropped, and of repeated keys the first one counts.
    void OnAfterDeserialize() {
        this->clear();
        if (keys.size() != values.size()) LogSerializableDictionaryMismatch();
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
            this->emplace(keys[i], values[i]);
    }
};

template <class K, class V>
void to_json(nlohmann::ordered_json& json, const SerializableDictionary<K, V>& dictionary) {
    // The same lists OnBeforeSerialize builds, made without changing the dictionary.
    std::vector<K> keys;
    std::vector<V> values;
    for (const auto& [key, value] : dictionary) {
        keys.push_back(key);
        values.push_back(value);
    }
    json = nlohmann::ordered_json::object();
    json["keys"] = keys;
    json["values"] = values;
}

template <class K, class V>
void from_json(const nlohmann::ordered_json& json, SerializableDictionary<K, V>& dictionary) {
    dictionary.keys = json.value("keys", std::vector<K>{});
    dictionary.values = json.value("values", std::vector<V>{});
    dictionary.OnAfterDeserialize();
}

}  // namespace game
