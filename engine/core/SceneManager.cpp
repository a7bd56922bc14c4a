// Scene loading: direct loads at the start of the next frame, asynchronous loads over a few
// frames, unloads at the end of the frame, the active scene and the persistent scene.

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
// Scene::name() returns a reference, so an invalid handle needs a string that outlives the call.
const std::string kNoName;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr const char* kDefaultSceneName = "Untitled";

void LogNotInCatalogue(std::string_view name) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it is not in the scene catalogue.");
}

}  // namespace

// Defined here, where Entity is a complete type: destroying the `roots` vector deletes entities,
// and Scene.h only declares the class.
SceneState::~SceneState() = default;

const std::string& Scene::name() const {
    return state_ ? state_->name : kNoName;
}

// The vector is the caller's own copy, but the pointers in it stay owned by the scene and dangle
// once their entity is destroyed.
std::vector<Entity*> Scene::GetRootEntities() const {
    std::vector<Entity*> roots;
    if (state_) {
        for (auto& r : state_->roots) {
            roots.push_back(r.get());
        }
    }
    return roots;
}

const char* ToString(LoadSceneMode mode) {
    return mode == LoadSceneMode::Single ? "Single" : "Additive";
}

void AsyncOperation::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> waiting) noexcept {
    // Reached only while done_ is false, as await_ready lets a finished operation pass straight
    // through; Finish empties this list.
    RoutineState::Park(waiting, operation->waiters_);
}

// The state is set before anyone is told, so a `completed` handler already reads isDone() as true,
// and a co_await begun from here on does not park. The waiters are taken out of the member first,
// so the list being resumed is not one that can still change.
void AsyncOperation::Finish() {
    progress_ = 1.0f;
    done_ = true;
    completed.InvokeGuarded("AsyncOperation.completed", *this);
    RoutineState::ResumeWaiters(std::exchange(waiters_, {}));
}

// The catalogue.

int SceneCatalog::Register(std::string name, SceneRecipe recipe) {
    auto& catalog = Runtime::Instance().catalog_;
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        if (catalog[i].name == name) {
            // Replacing keeps the position, and so the build index: registering A, B and then A
            // again returns 0, 1 and 0, and Count() stays 2.
            catalog[i].recipe = std::move(recipe);
            return static_cast<int>(i);
        }
    }
    catalog.push_back({std::move(name), std::move(recipe)});
    return static_cast<int>(catalog.size() - 1);
}

bool SceneCatalog::Contains(std::string_view name) {
    return BuildIndexOf(name) >= 0;
}

int SceneCatalog::BuildIndexOf(std::string_view name) {
    const auto& catalog = Runtime::Instance().catalog_;
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        if (catalog[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::size_t SceneCatalog::Count() {
    return Runtime::Instance().catalog_.size();
}

// The runtime's scene bookkeeping.

const Runtime::CatalogEntry* Runtime::FindCatalogEntry(std::string_view name) const {
    // The result points into the catalogue's vector, so a registration that makes it grow
    // invalidates it; use it at once or copy the entry.
    for (const auto& entry : catalog_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Finds the owning pointer for a raw one by comparing addresses alone. A scene that UnloadNow has
// taken out of scenes_ gives null, even while old handles keep its state alive.
std::shared_ptr<SceneState> Runtime::Share(const SceneState* scene) const {
    if (scene == nullptr) {
        return nullptr;
    }
    if (persistent_.get() == scene) {
        return persistent_;
    }
    for (const auto& s : scenes_) {
        if (s.get() == scene) {
            return s;
        }
    }
    return nullptr;
}

SceneState& Runtime::SceneForNewRoot() {
    // The innermost construction wins, and null entries defer to the one around them: with {A,
    // null} on the stack the root goes to A. Only when none names a scene does the active one
    // receive it.
    for (auto it = constructingScenes_.rbegin(); it != constructingScenes_.rend(); ++it) {
        if (*it != nullptr) {
            return **it;
        }
    }
    if (!active_) {
        // Like a freshly started engine, there is always a scene to put new entities in.
        auto scene = std::make_shared<SceneState>();
        scene->name = kDefaultSceneName;
        scenes_.push_back(scene);
        SetActive(scene);
    }
    return *active_;
}

// Made on first use and kept out of scenes_, which is why the scene count, lookups by name and
// single loads all pass it by.
SceneState& Runtime::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_shared<SceneState>();
        persistent_->name = kPersistentSceneName;
        persistent_->persistent = true;
    }
    return *persistent_;
}

void Runtime::SetActive(std::shared_ptr<SceneState> scene) {
    if (scene == active_) {
        return;
    }
    // The old scene is captured before active_ changes, so handlers get both while
    // GetActiveScene() already gives the new one. Either handle can be invalid, as when the last
    // scene has gone.
    Scene previous(active_);
    active_ = std::move(scene);
    activeSceneChanged_.InvokeGuarded("SceneManager.activeSceneChanged", previous, Scene(active_));
}

// The entry is a copy: the hooks of the scenes a single load unloads, and the recipe itself, may
// register scenes and so move the catalogue.
std::shared_ptr<SceneState> Runtime::BuildScene(CatalogEntry entry, LoadSceneMode mode) {
    const int buildIndex = SceneCatalog::BuildIndexOf(entry.name);
    if (mode == LoadSceneMode::Single) {
        UnloadAllButPersistent();
    }
    auto scene = std::make_shared<SceneState>();
    scene->name = entry.name;
    scene->buildIndex = buildIndex;
    // Listed before the recipe runs, so that Share and lookups by name already find the scene from
    // inside it.
    scenes_.push_back(scene);
    BeginConstruction(scene.get());
    if (entry.recipe) {
        detail::GuardedCall(("the recipe of scene " + entry.name).c_str(), nullptr, entry.recipe);
    }
    // Comes before EndConstruction, so that components woken there already see the new scene as
    // active. An additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || !active_) {
        SetActive(scene);
    }
    EndConstruction();
    sceneLoaded_.InvokeGuarded("SceneManager.sceneLoaded", Scene(scene), mode);
    return scene;
}

// Pass a pointer held outside scenes_: the erase below shifts that vector's elements, and a
// reference to one of them would no longer name this scene.
void Runtime::UnloadNow(const std::shared_ptr<SceneState>& scene) {
    // Relies on DestroyEntityNow removing the root from `roots`. Reading the front afresh each
    // time also copes with hooks that remove other roots or add new ones.
    while (!scene->roots.empty()) {
        DestroyEntityNow(*scene->roots.front());
    }
    scene->loaded = false;
    std::erase(scenes_, scene);
    if (active_ == scene) {
        // The scene has already left scenes_, so the oldest one remaining takes over, or none.
        SetActive(scenes_.empty() ? nullptr : scenes_.front());
    }
    sceneUnloaded_.InvokeGuarded("SceneManager.sceneUnloaded", Scene(scene));
}

void Runtime::UnloadAllButPersistent() {
    // Walks a copy because UnloadNow erases from scenes_. With A and B loaded and A active,
    // activeSceneChanged is raised twice, from A to B and from B to none, before the new scene is
    // built.
    auto scenes = scenes_;
    for (auto& scene : scenes) {
        UnloadNow(scene);
    }
}

void Runtime::RunDirectLoads() {
    // The queue is taken out first, so a load requested by a hook or recipe during this walk waits
    // for the next one.
    auto loads = std::move(directLoads_);
    directLoads_.clear();
    for (const auto& load : loads) {
        // Looked up by name only now, so a recipe replaced since the request is the one that runs.
        if (const CatalogEntry* entry = FindCatalogEntry(load.name)) {
            BuildScene(*entry, load.mode);
        }
    }
}

void Runtime::RunAsyncOperations() {
    auto loads = std::move(asyncLoads_);
    asyncLoads_.clear();
    std::vector<AsyncLoad> kept;
    const int frames = std::max(0, settings_.asyncLoadFrames);
    for (auto& load : loads) {
        ++load.steps;
        // With asyncLoadFrames at 3, progress reads 0.3, 0.6 and 0.9 on the first three passes and
        // the scene is built on the fourth. With 0 the first pass builds it, and the division is
        // never reached.
        if (load.steps <= frames) {
            load.operation->progress_ = 0.9f * static_cast<float>(load.steps) / static_cast<float>(frames);
            kept.push_back(std::move(load));
            continue;
        }
        if (const CatalogEntry* entry = FindCatalogEntry(load.name)) {
            BuildScene(*entry, load.mode);
        }
        // Follows BuildScene, so a resumed routine finds the scene built and sceneLoaded already
        // raised. It runs even when the lookup fails, so that no waiter stays parked.
        load.operation->Finish();
    }
    // Loads requested while others were being built go behind the older ones, which keeps the
    // order of requests; their first step comes on the next pass.
    kept.insert(kept.end(), std::make_move_iterator(asyncLoads_.begin()),
                std::make_move_iterator(asyncLoads_.end()));
    asyncLoads_ = std::move(kept);
}

// The public face.

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Runtime& runtime = Runtime::Instance();
    if (runtime.FindCatalogEntry(name) == nullptr) {
        LogNotInCatalogue(name);
        return;
    }
    // The name is copied, since the caller's view need not last until the next frame.
    runtime.directLoads_.push_back({std::string(name), mode});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Runtime& runtime = Runtime::Instance();
    if (runtime.FindCatalogEntry(name) == nullptr) {
        LogNotInCatalogue(name);
        // Callers must check for null before they co_await or read the operation.
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    runtime.asyncLoads_.push_back({std::string(name), mode, operation, 0});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    Runtime& runtime = Runtime::Instance();
    auto shared = runtime.Share(scene.State());
    // The `unloading` flag turns down a second request, so a scene is queued for unloading once at
    // most.
    if (!shared || shared->persistent || !shared->loaded || shared->unloading) {
        Debug::LogError("Scene '" + scene.name() + "' can't be unloaded because it is not loaded.");
        return nullptr;
    }
    shared->unloading = true;
    auto operation = std::make_shared<AsyncOperation>();
    runtime.unloads_.push_back({shared, operation});
    return operation;
}

Scene SceneManager::GetActiveScene() {
    return Scene(Runtime::Instance().active_);
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    Runtime& runtime = Runtime::Instance();
    auto shared = runtime.Share(scene.State());
    // The persistent scene can never become active. Choosing the scene that is already active
    // returns true but raises no event.
    if (!shared || !shared->loaded || shared->persistent) {
        return false;
    }
    runtime.SetActive(shared);
    return true;
}

// A scene loaded additively twice appears twice under one name; the one loaded first is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : Runtime::Instance().scenes_) {
        if (s->name == name) {
            return Scene(s);
        }
    }
    return Scene();
}

std::size_t SceneManager::sceneCount() {
    return Runtime::Instance().scenes_.size();
}

Scene SceneManager::GetSceneAt(std::size_t index) {
    const auto& scenes = Runtime::Instance().scenes_;
    return index < scenes.size() ? Scene(scenes[index]) : Scene();
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Runtime::Instance().sceneLoaded_;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return Runtime::Instance().sceneUnloaded_;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return Runtime::Instance().activeSceneChanged_;
}

void DontDestroyOnLoad(Entity& entity) {
    // Only roots are held by a scene, so the climb to the top means that the whole hierarchy
    // moves, not just this entity.
    Entity* root = &entity;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    Runtime& runtime = Runtime::Instance();
    SceneState& persistent = runtime.PersistentScene();
    if (root->scene_ == &persistent) {
        return;
    }
    // From here until the push, `owned` alone keeps the hierarchy alive. The scene pointers are
    // updated throughout the tree because each entity holds its own.
    auto owned = runtime.Detach(*root);
    root->SetSceneRecursive(&persistent);
    persistent.roots.push_back(std::move(owned));
}

}  // namespace engine
