#pragma once
// The application-wide scene catalogue and loader: direct loads (loading screen, epilogues),
// additive loads with progress for a main scene and then its dependencies, the active scene.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "game/core/SceneData.h"

// The progress record of one loading routine; every event of that routine carries the same one.
class ScenesManagerLoadingUpdatedEventArgs {
  public:
    // From 0 to 1.
    float Progress() const { return progress_; }
    void SetProgress(float value) { progress_ = value; }
    bool MainSceneLoaded() const { return mainSceneLoaded_; }
    void SetMainSceneLoaded(bool value) { mainSceneLoaded_ = value; }
    bool DependenciesLoaded() const { return dependenciesLoaded_; }
    void SetDependenciesLoaded(bool value) { dependenciesLoaded_ = value; }
    // Reserved: no loader sets them.
    bool Error() const { return error_; }
    void SetError(bool value) { error_ = value; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    void SetErrorMessage(std::string value) { errorMessage_ = std::move(value); }

  private:
    float progress_ = 0;
    bool mainSceneLoaded_ = false;
    bool dependenciesLoaded_ = false;
    bool error_ = false;
    std::string errorMessage_;
};

class ScenesManager : public engine::Behaviour {
  public:
    using LoadingListener = engine::Event<engine::Object*, const ScenesManagerLoadingUpdatedEventArgs&>;

    // The registered manager; empty when none lives.
    static ScenesManager* Instance();

    SceneData* _menu = nullptr;
    SceneData* _loadingScreen = nullptr;
    SceneData* _tutorial = nullptr;
    SceneData* _orlithIntro = nullptr;
    SceneData* _orlithGame = nullptr;
    SceneData* _orlithEpilogue = nullptr;
    SceneData* _hauntedIntro = nullptr;
    SceneData* _hauntedMansion = nullptr;
    SceneData* _hauntedEpilogue = nullptr;
    // Further entries whose dependencies must be known.
    std::vector<SceneData*> _scenes;

    LoadingListener LoadingProgressed;
    LoadingListener LoadingFinished;
    engine::Event<> OnSceneLoaded;

    // The scene the current load heads for; "" before the first catalogue load.
    std::string SceneToLoad() const;

    // Through the loading screen.
    void LoadMainMenu();
    void LoadTutorial();
    void LoadOrlithIntro();
    void LoadOrlithGame();
    void LoadHauntedIntro();
    void LoadHauntedMansion();
    // Direct, without the loading screen.
    void LoadOrlithEpilogue();
    void LoadHauntedEpilogue();

    void LoadScene(const std::string& scene, engine::LoadSceneMode mode);
    void LoadSceneAsync(const std::string& scene, engine::LoadSceneMode mode);
    void LoadSceneDependencies(const std::string& scene);
    // Empty for a name that is not in the catalogue.
    std::vector<std::string> GetSceneDependencies(const std::string& scene) const;

    bool IsSceneLoaded(std::string_view scene) const;
    bool IsSceneLoaded(const engine::Scene& scene) const;
    // Only a loaded scene becomes the active one; otherwise nothing happens.
    void SetActiveScene(std::string_view scene);
    void SetActiveScene(const engine::Scene& scene);

    void UnloadLoadingScreen();
    // Whether a catalogue load was asked for and has not handed over yet; another one asked for
    // meanwhile is ignored.
    bool IsLoadUnderWay() const { return _loadUnderWay; }
    // The loading screen went before handing over: the load is no longer under way.
    void EndLoad();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAnySceneUnloaded(engine::Scene scene);
    void GenerateDictionary();
    void AddDataToDictionary(const SceneData* data);
    // Logs why a catalogue load cannot be made (another under way, nothing configured, not in the
    // build; then the menu is loaded instead) and says whether it is refused.
    bool RefuseLoad(const SceneData* target, const char* what);
    void LoadThroughLoadingScreen(SceneData* target, const char* what);
    void LoadDirect(SceneData* target, const char* what);
    engine::Routine LoadSceneAsyncRoutine(std::string scene, engine::LoadSceneMode mode);
    engine::Routine LoadDependenciesRoutine(std::vector<std::string> dependencies);
    std::shared_ptr<engine::AsyncOperation> UnloadScene(const std::string& scene);

    std::map<std::string, std::vector<std::string>, std::less<>> _scenesDictionary;
    SceneData* _sceneToLoad = nullptr;
    bool _loadUnderWay = false;

    static inline engine::Ref<ScenesManager> _instance;
    static engine::StaticReset resetInstance_;
};
