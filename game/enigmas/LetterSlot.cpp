/*
 * Keeps a slot's lit state and reports changes through one event shared by all slots. The bool
 * overload sets the state directly, while the item overload passes a letter on to the base class.
 */
#include "game/enigmas/LetterSlot.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

engine::Event<> LetterSlot::OnActivate;
const engine::StaticReset LetterSlot::_onActivateReset([] { OnActivate.Clear(); });

void LetterSlot::Awake() {
    if (!_image) {
        _image = GetComponent<engine::Image>();
    }
    // Applies the configured state at startup, which also raises OnActivate for a slot that starts
    // unlit.
    Activate(_isActive);
}

void LetterSlot::Activate(bool isActive) {
    _isActive = isActive;
    const engine::Object* image = _image.Get();
    engine::Debug::Log("Activate : " + (image != nullptr ? image->ToString() : std::string("Null")), this);
    if (isActive && _image) {
        _image->color.a = 1;
    }
    OnActivate.Invoke();
}

void LetterSlot::Activate(Tarvix::Lumora::Item& item) {
    if (item.type != Tarvix::Lumora::ItemType::LETTER) {
        return;
    }
    // The interaction's slot reactions take this slot as theirs.
    if (Tarvix::Lumora::Interaction* drop = _dragInteraction.Get()) {
        drop->InitWithData(entity());
    }
    Interactable::Activate(item);
    OnActivate.Invoke();
}
