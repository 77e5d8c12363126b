/*
 * Checks that a dictionary is stored as a list of keys beside a list of values, and what is read
 * when their lengths differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/persistence/SerializableDictionary.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using Dictionary = SerializableDictionary<std::string, int>;

TEST(SerializableDictionary, StoresItsEntriesAsTwoParallelLists) {
    Dictionary dictionary;
    dictionary["gate"] = 3;
    dictionary["area"] = 7;
    const Json json(dictionary);
    // Entries come out sorted by key, so area precedes gate although gate was inserted first.
    EXPECT_EQ(json.dump(), R"({"keys":["area","gate"],"values":[7,3]})");
    EXPECT_EQ(json.get<Dictionary>(), dictionary);
}

TEST(SerializableDictionary, ListsOfDifferentLengthsAreAnError) {
    engine::LogCapture log;
    const Dictionary dictionary = Json::parse(R"({"keys":["a","b","c"],"values":[1,2]})").get<Dictionary>();
    EXPECT_EQ(log.Count("Fail to deserialize a SerialiableDictionary"), 1);
    // Pairs are made up to the shorter list: a is 1, b is 2, c is dropped.
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at("b"), 2);
}

}  // namespace
}  // namespace game
