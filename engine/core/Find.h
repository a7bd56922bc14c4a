#pragma once
// Searches by component type across the loaded scenes, the persistent one included, in scene
// load order and hierarchy order.

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (SceneState* scene : Runtime::Instance().ScenesForSearch()) {
        for (std::size_t i = 0; i < scene->roots.size(); ++i) {
            auto own = scene->roots[i]->template GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), own.begin(), own.end());
        }
    }
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (SceneState* scene : Runtime::Instance().ScenesForSearch()) {
        for (std::size_t i = 0; i < scene->roots.size(); ++i) {
            if (T* t = scene->roots[i]->template GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
