/*
 * Uses the buttons' UTF-8 texts as the only store of the lock's state. LetterOf decodes a first
 * character to one UTF-16 unit, NextCharacter steps it, and ShowLetter and Word encode it again
 * through Append.
 */
#include "game/enigmas/LetterLock.h"

#include <unicode/utf8.h>

#include <cstdint>

#include "engine/ui/Text.h"

namespace Tarvix::Lumora::LetterLock {

namespace {

engine::Text* TextOf(const engine::Button& button) {
    return button.GetComponentInChildren<engine::Text>(true);
}

// A code point that UTF-8 cannot encode, such as a lone surrogate, adds nothing.
void Append(std::string& text, char16_t c) {
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    UBool failed = false;
    U8_APPEND(bytes, length, U8_MAX_LENGTH, static_cast<UChar32>(c), failed);
    if (!failed) {
        text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }
}

}  // namespace

char16_t NextCharacter(char16_t c) {
    // The range tests look at the successor, not at c: Z gives '[' and wraps to A, and the '\0' of
    // an empty button gives 1 and so becomes Z.
    const auto next = static_cast<char16_t>(c + 1);
    if (next > u'Z') {
        return u'A';
    }
    if (next < u'A') {
        return u'Z';
    }
    return next;
}

char16_t LetterOf(const engine::Button& button) {
    const engine::Text* text = TextOf(button);
    if (text == nullptr || text->text.empty()) {
        return u'\0';
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->text.data());
    std::int32_t at = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, at, static_cast<std::int32_t>(text->text.size()), c);
    // U8_NEXT gives a negative value for malformed bytes, and a code point above 0xFFFF does not
    // fit one char16_t.
    return c < 0 || c > 0xFFFF ? u'\uFFFD' : static_cast<char16_t>(c);
}

void ShowLetter(engine::Button& button, char16_t letter) {
    if (engine::Text* text = TextOf(button)) {
        text->text.clear();
        Append(text->text, letter);
    }
}

std::string Word(const std::vector<engine::Ref<engine::Button>>& buttons) {
    std::string word;
    for (const auto& button : buttons) {
        if (button) {
            if (const char16_t letter = LetterOf(*button); letter != u'\0') {
                Append(word, letter);
            }
        }
    }
    return word;
}

}  // namespace Tarvix::Lumora::LetterLock
