#pragma once
// The telephone puzzle: digits come from the rotary dial and are shown as they are entered; once
// as many as the number has are in, a match solves the puzzle and a mismatch clears the entry with
// an error sound.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/E_PHONE_NUMBER_ID.h"
#include "game/enigmas/HauntedEnigma.h"

namespace Tarvix::Lumora {

class PhoneInterface;

class PhoneEnigma : public HauntedEnigma {
  public:
    // The number to dial, in dialing order.
    std::vector<E_PHONE_NUMBER_ID> solution;
    engine::Ref<PhoneInterface> phone_interface;
    // Shows the entry; may be absent.
    engine::Ref<engine::Text> actualNumberText;
    // The digits entered so far.
    std::vector<E_PHONE_NUMBER_ID> actualNumbers;
    // What the entry is compared with: the solution, taken each time the view is shown.
    std::vector<E_PHONE_NUMBER_ID> actualSolution;
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _error;

    // Listens to the dial: a digit is appended and the entry checked, unless the puzzle is solved.
    void AddNumber(E_PHONE_NUMBER_ID id);
    void CheckSolution() override;
    void Resolve() override;
    // Empties the entry unless the puzzle is solved.
    void ClearNumbers();
    void UpdateActualNumberText();
    // '0' to '9', '*' and '#'; '0' for a value outside the dial.
    static char PhoneNumberIDToChar(E_PHONE_NUMBER_ID id);

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Ref<Audio::AudioPlayer> _player;
};

}  // namespace Tarvix::Lumora
