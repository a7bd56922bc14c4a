#pragma once
// The letter buttons of the painting locks: the first character of each button's text is the
// letter it shows; a press moves it to the next letter of the alphabet, and the row spells a word.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Tarvix::Lumora::LetterLock {

// The letter after `c`: A to Z cycle, anything below A becomes Z and anything past Z becomes A.
char16_t NextCharacter(char16_t c);
// The first character of the button's text; '\0' when the text is empty or the button has none.
char16_t LetterOf(const engine::Button& button);
// Replaces the button's text by `letter` alone.
void ShowLetter(engine::Button& button, char16_t letter);
// The first character of each button's text, in order; a missing button adds nothing.
std::string Word(const std::vector<engine::Ref<engine::Button>>& buttons);

}  // namespace Tarvix::Lumora::LetterLock
