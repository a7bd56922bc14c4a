#pragma once
// A one-line text entry. While focused it takes the text typed this frame from the keyboard:
// '\b' (Backspace) removes the last code point, '\n' (Enter) ends the edit, other control
// characters are ignored, and the text never grows past characterLimit code points (0: no limit).
// Pressing it focuses it; selecting something else ends the edit.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
  public:
    int characterLimit = 0;
    // Raised once per frame in which the text changed, with the new text.
    EventList<std::string> onValueChanged;
    // Raised when the edit ends (Enter, deselection, deactivation), with the text.
    EventList<std::string> onEndEdit;
    // The label that shows the text, and the one shown while it is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; raises onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Assign(std::string value, bool notify);
    void ShowText();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
