#pragma once

#include <utility>

#include "engine/core/Event.h"

namespace engine {

// Lets a test raise an event as its owner would, to drive a listener on its own.
struct EventTestRaise {
    template <class Owner, class... Args, class... Given>
    static void Raise(Event<Owner, Args...>& event, Given&&... args) {
        event.Invoke(std::forward<Given>(args)...);
    }
};

}  // namespace engine
