#pragma once
// Scenes: registered recipes that build entity hierarchies, loaded directly or asynchronously,
// alone or beside others, with one active scene and a persistent scene that single loads keep.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Entity;

// A loaded (or once loaded) scene instance. Entities hold a pointer to the one they live in.
struct SceneState {
    std::string name;
    int buildIndex = -1;
    bool loaded = true;
    bool persistent = false;
    bool unloading = false;
    std::vector<std::unique_ptr<Entity>> roots;
    ~SceneState();
};

class Scene {
  public:
    Scene() = default;
    explicit Scene(std::shared_ptr<SceneState> state) : state_(std::move(state)) {}

    // Empty for an invalid handle.
    const std::string& name() const;
    int buildIndex() const { return state_ ? state_->buildIndex : -1; }
    bool IsValid() const { return static_cast<bool>(state_); }
    bool isLoaded() const { return state_ && state_->loaded; }
    std::vector<Entity*> GetRootEntities() const;
    std::size_t rootCount() const { return state_ ? state_->roots.size() : 0; }

    bool operator==(const Scene& other) const { return state_ == other.state_; }
    SceneState* State() const { return state_.get(); }

  private:
    std::shared_ptr<SceneState> state_;
};

enum class LoadSceneMode : int { Single = 0, Additive = 1 };
const char* ToString(LoadSceneMode mode);

// Progress of an asynchronous scene load or unload; a routine may co_await it.
class AsyncOperation {
  public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    Event<AsyncOperation&> completed;

    // A separate awaiter, so that awaiting never works on a copy of the operation.
    struct Awaiter {
        AsyncOperation* operation;
        bool await_ready() const noexcept { return operation->done_; }
        void await_suspend(std::coroutine_handle<Routine::promise_type> waiting) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() noexcept { return Awaiter{this}; }

  private:
    friend class Runtime;
    void Finish();
    float progress_ = 0;
    bool done_ = false;
    std::vector<std::shared_ptr<RoutineState>> waiters_;
};

using SceneRecipe = std::function<void()>;

// The scenes that can be loaded, each with a recipe and a build index in registration order.
class SceneCatalog {
  public:
    // Registers (or replaces the recipe of) a scene; returns its build index.
    static int Register(std::string name, SceneRecipe recipe);
    static bool Contains(std::string_view name);
    static int BuildIndexOf(std::string_view name);
    static std::size_t Count();
};

class SceneManager {
  public:
    // A direct load, carried out at the start of the next frame.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // The scene's objects are destroyed at the end of this frame; the operation is done then.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(const Scene& scene);
    static Scene GetSceneByName(std::string_view name);
    // Loaded scenes in load order, the persistent one not counted.
    static std::size_t sceneCount();
    static Scene GetSceneAt(std::size_t index);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();
};

// Moves the root of this entity into the persistent scene, which single loads never unload.
void DontDestroyOnLoad(Entity& entity);

}  // namespace engine
