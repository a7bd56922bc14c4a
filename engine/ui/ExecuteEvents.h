#pragma once
// Delivery of events to handlers: to the handlers on one entity, or to the first entity up the
// parents that has one. A handler counts when its behaviour is enabled on an active entity; what
// a handler throws is logged and the other handlers still run.

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Guard.h"

namespace engine {

class ExecuteEvents {
  public:
    template <class H>
    static bool CanHandle(const Entity& entity) {
        for (const auto& component : entity.components()) {
            if (dynamic_cast<H*>(component.get()) != nullptr && Counts(entity, *component)) {
                return true;
            }
        }
        return false;
    }

    // The first entity from `start` up through its parents that can handle H.
    template <class H>
    static Entity* GetEventHandler(Entity* start) {
        for (Entity* e = start; e != nullptr; e = e->parent()) {
            if (CanHandle<H>(*e)) {
                return e;
            }
        }
        return nullptr;
    }

    // Calls `hook` on every handler of H on `target`; false when there was none.
    template <class H, class Arg, class Data>
    static bool Execute(Entity* target, Data& data, void (H::*hook)(Arg&)) {
        if (target == nullptr) {
            return false;
        }
        std::vector<std::pair<Ref<Component>, H*>> handlers;
        for (const auto& component : target->components()) {
            if (auto* handler = dynamic_cast<H*>(component.get());
                handler != nullptr && Counts(*target, *component)) {
                handlers.emplace_back(component.get(), handler);
            }
        }
        for (auto& [component, handler] : handlers) {
            Component* alive = component.Get();
            if (alive != nullptr && Counts(alive->entity(), *alive)) {
                detail::GuardedCall(H::kHook, alive, [&, h = handler] { (h->*hook)(data); });
            }
        }
        return !handlers.empty();
    }
    template <class H, class Arg, class Data>
    static bool Execute(const Ref<Entity>& target, Data& data, void (H::*hook)(Arg&)) {
        return Execute(target.Get(), data, hook);
    }

    // Sends to the first entity up from `start` that handles H; returns that entity.
    template <class H, class Arg, class Data>
    static Entity* ExecuteHierarchy(Entity* start, Data& data, void (H::*hook)(Arg&)) {
        Entity* handler = GetEventHandler<H>(start);
        Execute(handler, data, hook);
        return handler;
    }

  private:
    static bool Counts(const Entity& entity, const Component& component) {
        if (auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
            return behaviour->IsActiveAndEnabled();
        }
        return entity.activeInHierarchy();
    }
};

}  // namespace engine
