#pragma once
// A base for components that must exist exactly once: the first one registers (and by default
// survives scene replacement), later ones destroy their entity, and asking for the instance makes one
// when none exists. Once the registered instance is destroyed the application is taken to be
// shutting down, and no instance is handed out or made again.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"

namespace TarvixTest {

template <class T>
class Singleton : public engine::Behaviour {
  public:
    static inline engine::ResettableStatic<bool> applicationIsQuitting{false};
    // When set, Create instantiates it instead of making an empty entity.
    static inline engine::ResettableStatic<engine::Ref<engine::Prefab>> singletonTemplate;
    static inline engine::ResettableStatic<engine::Ref<T>> instance;

    bool persistentAcrossScenes = true;

    static engine::Prefab* SingletonTemplate() { return singletonTemplate->Get(); }
    static void SetSingletonTemplate(engine::Prefab* prefab) {
        singletonTemplate = engine::Ref<engine::Prefab>(prefab);
    }

    // Empty while the application shuts down. Otherwise the registered instance, else the first
    // active one in the loaded scenes, else a new one.
    static T* Instance() {
        if (*applicationIsQuitting) {
            return nullptr;
        }
        if (!*instance) {
            for (T* candidate : engine::FindObjectsOfType<T>()) {
                if (candidate->IsActiveAndEnabled() && !candidate->IsMarkedForDestroy()) {
                    instance = engine::Ref<T>(candidate);
                    break;
                }
            }
            Create();
        }
        return instance->Get();
    }

    // Makes the instance when none is registered; it registers itself when it wakes.
    static void Create() {
        if (*instance) {
            return;
        }
        const std::string typeName = engine::ShortTypeName(typeid(T));
        if (const engine::Prefab* prefab = SingletonTemplate()) {
            engine::Instantiate(*prefab).name = typeName;
        } else {
            engine::Entity::Create(typeName).template AddComponent<T>();
        }
    }

  protected:
    // Called at the end of registration, on the instance only.
    virtual void LateAwake() {}

    void Awake() final {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "Singleton<T> is the base of T");
        T* self = static_cast<T*>(this);
        if (T* registered = instance->Get(); registered != nullptr && registered != self) {
            engine::Destroy(entity());
            return;
        }
        instance = engine::Ref<T>(self);
        if (persistentAcrossScenes) {
            engine::DontDestroyOnLoad(entity());
        }
        LateAwake();
    }

    void OnDestroy() final {
        if (!*applicationIsQuitting && instance->Get() == static_cast<T*>(this)) {
            applicationIsQuitting = true;
        }
    }
};

}  // namespace TarvixTest
