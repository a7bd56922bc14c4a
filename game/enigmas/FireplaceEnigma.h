#pragma once
// The fireplace's riddle: the player types the answer into a text field and validates it; any of
// the answers accepted for the current language solves it, sets FireplaceEnigmaSolved and shows
// the tips. A wrong answer plays the error sound, shows the bad answer and empties the field.

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Lumora {

class FireplaceEnigma : public HauntedEnigma {
  public:
    // For each language, the accepted answers, in upper case.
    engine::Ref<Tools::Localisation::Data::LocalizedTextListData> _solutions;
    engine::Ref<engine::Entity> _goodAnswer;
    engine::Ref<engine::Entity> _badAnswer;
    // Shown once solved; the riddle itself is hidden then.
    engine::Ref<engine::Entity> _tips;
    engine::Ref<engine::Entity> _charade;
    engine::Ref<engine::AudioClip> _solutionSound;
    engine::Ref<Audio::AudioObject> _voiceAnswer;
    engine::Ref<engine::AudioClip> _error;
    engine::Ref<engine::InputField> _inputField;

    // The typed text, upper-cased.
    const std::string& ActualString() const { return _actualString; }

    // Hears every change of the field's text.
    void ValueChangeCheck();
    // Bound to the riddle's validation button.
    void CheckSolution() override;
    void Clear();

    [[nodiscard]] engine::Routine ResolveCooldownCoroutine() override;
    void Resolve() override;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    std::string _actualString;
    engine::Ref<Audio::AudioPlayer> _player;
};

}  // namespace Tarvix::Lumora
