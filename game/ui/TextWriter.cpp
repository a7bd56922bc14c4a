#include "game/ui/TextWriter.h"

#include "engine/core/Time.h"

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The number of code points of a UTF-8 text.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char byte : text) {
        if (!IsContinuationByte(byte)) {
            ++count;
        }
    }
    return count;
}

// The first `count` code points of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

}  // namespace

void TextWriter::AddWriter(engine::Text* target, const std::string& text) {
    uiText = target;
    textToWrite = text;
    characterIndex = 0;
    _given = true;
}

void TextWriter::Skip() {
    characterIndex = Length();
    if (engine::Text* label = uiText.Get()) {
        label->text = textToWrite;
    }
}

int TextWriter::Length() const {
    return static_cast<int>(CharacterCount(textToWrite));
}

void TextWriter::Update() {
    // Nothing is typed or finished before a text has been given, even with a label set beforehand.
    engine::Text* label = uiText.Get();
    if (!_given || label == nullptr) {
        return;
    }
    const int length = Length();
    if (!textToWrite.empty() && characterIndex < length) {
        timer -= static_cast<float>(engine::Time::deltaTime());
        if (timer <= 0) {
            timer += timePerCharacter;
            ++characterIndex;
            label->text = FirstCharacters(textToWrite, static_cast<std::size_t>(characterIndex));
        }
    }
    if (characterIndex == length) {
        OnFinish.Invoke();
    }
}
