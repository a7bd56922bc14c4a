#pragma once
// The Haunted painting's letter lock: four buttons, each cycling through the alphabet, that must
// spell the answer of the game language. Solving it lights the lock and gives the reward through
// the item-collected screen.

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
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Lumora {

class HauntedPaintEnigma : public HauntedEnigma {
  public:
    // Per language, one character per button, in button order; compared case-sensitively with the
    // answer of the current language at each check.
    engine::Ref<Tools::Localisation::Data::LocalizedStringData> _solution;
    engine::Ref<engine::Entity> _goodAnswer;
    engine::Ref<engine::Entity> _badAnswer;
    engine::Ref<engine::Image> _solvedIndicator;
    engine::Ref<engine::Sprite> _greenLedSprite;
    // Each with a text child whose first character is the button's letter.
    engine::Ref<engine::Button> _buttonOne;
    engine::Ref<engine::Button> _buttonTwo;
    engine::Ref<engine::Button> _buttonThree;
    engine::Ref<engine::Button> _buttonFour;
    engine::Ref<engine::AudioClip> _solutionSound;
    engine::Ref<engine::AudioClip> _buttonSound;

    // Bound to the buttons' clicks: the button shows its next letter and the word is checked.
    void OnButtonOne();
    void OnButtonTwo();
    void OnButtonThree();
    void OnButtonFour();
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
