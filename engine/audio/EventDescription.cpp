/*
 * Searches the parameters in order, so the first of two equal names is found.
 */
#include "engine/audio/EventDescription.h"

namespace engine {

int EventDescription::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
