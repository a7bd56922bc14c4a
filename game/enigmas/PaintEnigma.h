#pragma once
// The Orlith painting's letter lock: three buttons, each cycling through the alphabet, that must
// spell a fixed answer. Solving it lights the lock, gives the reward through the item-collected
// screen and sets PaintEnigmaSolved.

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"

namespace Tarvix::Lumora {

class PaintEnigma : public HauntedEnigma {
  public:
    // One character per button, in button order; compared case-sensitively.
    std::string _solution = "ELV";
    engine::Ref<engine::Entity> _goodAnswer;
    engine::Ref<engine::Entity> _badAnswer;
    engine::Ref<engine::Image> _solvedIndicator;
    engine::Ref<engine::Sprite> _greenLedSprite;
    // Each with a text child whose first character is the button's letter.
    engine::Ref<engine::Button> _buttonOne;
    engine::Ref<engine::Button> _buttonTwo;
    engine::Ref<engine::Button> _buttonThree;
    engine::Ref<engine::AudioClip> _solutionSound;
    engine::Ref<engine::AudioClip> _buttonSound;

    // Bound to the buttons' clicks: the button shows its next letter and the word is checked.
    void OnButtonOne();
    void OnButtonTwo();
    void OnButtonThree();
    static char16_t NextCharacter(char16_t c);

    void CheckSolution() override;
    [[nodiscard]] engine::Routine ResolveCooldownCoroutine() override;
    void Resolve() override;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    void Press(const engine::Ref<engine::Button>& button);

    engine::Ref<Audio::AudioPlayer> _player;
};

}  // namespace Tarvix::Lumora
