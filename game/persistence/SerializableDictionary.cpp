/*
 * Reports mismatched key and value lists, keeping the log header out of the templates.
 */
#include "game/persistence/SerializableDictionary.h"

#include "engine/core/Log.h"

namespace game {

void LogSerializableDictionaryMismatch() {
    engine::Log::Error("Fail to deserialize a SerialiableDictionary");
}

}  // namespace game
