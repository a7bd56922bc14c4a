/*
 * Edits a UTF-8 string from the keyboard's typed text while the field is focused. Changes from
 * code and from typing both go through Assign, which applies the limit, stores the string,
 * refreshes the label and placeholder, and only then raises the event. A press or a selection
 * gives focus; Enter, deselection or disabling takes it away, and onEndEdit is raised only if
 * focus was held.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cstddef>

#include "engine/input/Keyboard.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// UTF-8 bytes after the lead have the form 10xxxxxx, so counting the other bytes counts code
// points.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The byte length of the UTF-8 sequence a lead byte starts.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

std::size_t CodePointCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text) {
        count += IsContinuation(byte) ? 0 : 1;
    }
    return count;
}

// Drops trailing continuation bytes, then the lead: for the bytes C3 A9, the loop removes A9 and
// the last step C3.
void EraseLastCodePoint(std::string& text) {
    while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

std::string CutToLimit(std::string text, int limit) {
    if (limit <= 0) {
        return text;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls on the first byte of the first code point past the limit, so no sequence
        // is split: with limit 2, "abc" is cut at index 2.
        if (!IsContinuation(static_cast<unsigned char>(text[i])) &&
            kept++ == static_cast<std::size_t>(limit)) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string value) {
    Assign(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
    Assign(std::move(value), false);
}

void InputField::Assign(std::string value, bool notify) {
    value = CutToLimit(std::move(value), characterLimit);
    if (value == text_) {
        return;
    }
    text_ = std::move(value);
    ShowText();
    if (notify) {
        onValueChanged.InvokeGuarded("InputField.onValueChanged", text_);
    }
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) {
        label->text = text_;
    }
    if (Graphic* empty = placeholder.Get()) {
        empty->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        focused_ = true;
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a handler that calls this again returns early and the end is
    // raised once.
    focused_ = false;
    onEndEdit.InvokeGuarded("InputField.onEndEdit", text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == InputButton::Left) {
        // Enter drops focus but leaves the field selected, so a press has to focus it without
        // relying on OnSelect.
        ActivateInputField();
    }
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnEnable() {
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    Keyboard* keyboard = Keyboard::current();
    if (!focused_ || keyboard == nullptr || keyboard->typedTextThisFrame().empty()) {
        return;
    }
    const std::string& typed = keyboard->typedTextThisFrame();
    std::string edited = text_;
    // Kept in step with edited, so the limit applies at each keystroke: with limit 3, typing
    // "ab\bcd" into an empty field gives "acd".
    std::size_t count = CodePointCount(edited);
    bool endEdit = false;
    for (std::size_t i = 0; i < typed.size() && !endEdit;) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        // A sequence cut short at the end of typed takes just the bytes that are left.
        const std::size_t length = std::min(SequenceLength(lead), typed.size() - i);
        if (lead == '\b') {
            if (count > 0) {
                EraseLastCodePoint(edited);
                --count;
            }
        } else if (lead == '\n' || lead == '\r') {
            endEdit = true;
        } else if (lead >= 0x20 && lead != 0x7F && !IsContinuation(lead) &&
                   (characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit))) {
            edited.append(typed, i, length);
            ++count;
        }
        i += length;
    }
    Assign(std::move(edited), true);
    if (endEdit) {
        // Comes after Assign so that onEndEdit carries this frame's text; anything typed after
        // Enter is dropped.
        DeactivateInputField();
    }
}

}  // namespace engine
