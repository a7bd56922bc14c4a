#pragma once
// Types a text out on an interface label, one character at a time, and tells when the whole text
// is shown.

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class TextWriter : public engine::Behaviour {
  public:
    float timePerCharacter = 0.05f;
    engine::Ref<engine::Text> uiText;
    std::string textToWrite;
    // Characters shown so far, counted in code points.
    int characterIndex = 0;
    float timer = 0;
    // Raised on every frame on which the whole text is shown; listeners leave once they have heard it.
    engine::Event<> OnFinish;

    // Starts typing `text` on `target` from its first character.
    void AddWriter(engine::Text* target, const std::string& text);
    // Shows the whole text at once; OnFinish follows on the next frame.
    void Skip();

  protected:
    void Update() override;

  private:
    int Length() const;

    // Set by the first AddWriter.
    bool _given = false;
};
