#pragma once
// The spirit board: each tapped symbol draws the planchette onto it, turns red and cannot be chosen
// again. With as many symbols as the answer has, a wrong sequence sends the planchette home and frees
// the symbols; the right one sets the flag, fades in the doll hint and closes the view a little later.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/OuijaSymbol.h"

namespace Tarvix::Lumora {

class OuijaEnigma : public HauntedEnigma {
  public:
    static constexpr float kGlideSpeed = 5;

    engine::Ref<engine::AudioClip> _slide;
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _failed;
    // The answer, in order.
    std::vector<SymbolType> _solutionSymbols;
    engine::Ref<engine::Entity> _planchette;
    // Seconds the planchette takes to go back home.
    float _dropSpeed = 2;
    // Shown on success.
    engine::Ref<engine::Entity> _particuleSystem;
    // The hint panel: an image with a text below it.
    engine::Ref<engine::Entity> _dollHintTransform;

    const std::vector<engine::Ref<OuijaSymbol>>& ActualSymbols() const { return _actualSymbols; }
    bool IsMoving() const { return _isMoving; }
    engine::Vector3 InitialPosition() const { return _initialPosition; }

    // Called by each symbol's button with the symbol's own entity.
    void SymboleClick(engine::Entity* target);
    void CheckSolution() override;
    void Resolve() override;
    void QuitEnigma() override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

  private:
    [[nodiscard]] engine::Routine PlanchetteToPosition(engine::Entity* target);
    [[nodiscard]] engine::Routine ReturnToInitialPositionCoroutine();
    [[nodiscard]] engine::Routine ResolveSubRoutine();
    void Play(engine::AudioClip* clip);
    void PlacePlanchette(engine::Vector3 position);

    engine::Ref<Audio::AudioPlayer> _player;
    std::vector<engine::Ref<OuijaSymbol>> _actualSymbols;
    engine::Ref<engine::Entity> _lastTarget;
    engine::Vector3 _initialPosition{0, 0, 0};
    bool _isMoving = false;
    engine::Ref<engine::Canvas> _canvas;
    engine::Rect _canvasRect;
    engine::Ref<engine::Image> _dollHintImageComponent;
    engine::Ref<engine::Text> _dollHintTextComponent;
    float _dollHintBackgroundAlphaTarget = 1;
};

}  // namespace Tarvix::Lumora
