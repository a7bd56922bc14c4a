#pragma once
// The diary: double pages the player leafs through with a next and a previous button. It is solved
// from outside, when BookEnigmaCompleted becomes true (the torn page put back), and then gives its
// reward through the item-collected screen.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/gameplay/FlagsManager.h"

namespace Tarvix::Lumora {

class BookEnigma : public HauntedEnigma {
  public:
    // The double pages in reading order; at least one.
    std::vector<engine::Ref<engine::Entity>> _pagePairs;
    engine::Ref<engine::AudioClip> _solutionSound;
    engine::Ref<engine::AudioClip> _pageSwitchSound;
    engine::Ref<engine::Entity> _buttonNext;
    engine::Ref<engine::Entity> _buttonPrevious;

    int NumberOfPages() const { return _numberOfPages; }
    // The index of the double page shown.
    int ActualPage() const { return _actualPage; }

    // Bound to the two page-turn buttons.
    void SwitchNextPage();
    void SwitchPreviousPage();
    void DisplayPage();
    void HideAllPage();
    // Hears the flags: the book is completed when BookEnigmaCompleted becomes true.
    void Instance_FlagUpdated(FlagsManager& flagsManager, FlagsManager::Flag flag, bool value);

    [[nodiscard]] engine::Routine ResolveCooldownCoroutine() override;
    void Resolve() override;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void PlayPageSound();

    int _numberOfPages = 0;
    int _actualPage = 0;
    engine::Ref<Audio::AudioPlayer> _player;
    // The manager whose flags it hears, for the component's life.
    engine::Ref<FlagsManager> _flags;
    // Completed while the view was closed: its cool-down cannot run on an inactive entity, so it
    // starts when the view is shown again.
    bool _resolveWhenEnabled = false;
};

}  // namespace Tarvix::Lumora
