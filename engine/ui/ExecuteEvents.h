#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Sends one pointer event to the components of an object that take it.
class ExecuteEvents {
public:
    // The nearest object at or above `start` with an active, enabled component implementing Handler.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = o->parent())
            if (Takes<Handler>(*o)) return o;
        return nullptr;
    }

    // Calls `method` on every active, enabled component of `target` implementing Handler.
    // Handlers may change the hierarchy; components removed meanwhile are skipped.
    template <class Handler>
    static bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->components())
            if (c->isActiveAndEnabled() && ComponentCast<Handler>(c.get())) receivers.emplace_back(c.get());
        for (Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            (ComponentCast<Handler>(c)->*method)(data);
        }
        return !receivers.empty();
    }

    // Execute on the nearest object that takes the event; returns that object.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                                        void (Handler::*method)(PointerEventData&)) {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target) Execute<Handler>(target, data, method);
        return target;
    }

private:
    template <class Handler>
    static bool Takes(const GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled() && ComponentCast<Handler>(c.get())) return true;
        return false;
    }
};

}  // namespace engine
