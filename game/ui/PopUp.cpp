/*
 * Runs one showing of a pop-up from enabling to disabling. OnEnable locks the buttons, connects
 * them and starts PopUpCoroutine, which scales the panel and then calls OnPopupDisplayed to unlock
 * them. A click raises the matching event and hides the root; the disabling that follows
 * disconnects the buttons and clears both events.
 */
#include "game/ui/PopUp.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"

bool PopUp::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<PopUp> messages{
        {"DisplayPopup", &PopUp::DisplayPopup},
        {"HidePopup", &PopUp::HidePopup},
        {"OnValidateButtonClicked", &PopUp::OnValidateButtonClicked},
        {"OnCancelButtonClicked", &PopUp::OnCancelButtonClicked},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void PopUp::DisplayPopup() {
    if (root) {
        root->entity().SetActive(true);
    }
}

void PopUp::HidePopup() {
    if (root) {
        root->entity().SetActive(false);
    }
}

void PopUp::ResetEventsCallbacks() {
    ValidateButtonClicked.Clear();
    CancelButtonClicked.Clear();
}

void PopUp::OnEnable() {
    // Locked first, so that a click cannot validate or cancel while the panel is still growing;
    // OnPopupDisplayed unlocks them.
    for (const auto& button : {_btnBack, _btnNext}) {
        if (button) {
            button->interactable = false;
        }
    }
    if (_btnNext) {
        _btnNext->onClick.AddListener(this, &PopUp::OnValidateButtonClicked);
    }
    if (_btnBack) {
        _btnBack->onClick.AddListener(this, &PopUp::OnCancelButtonClicked);
    }
    StartRoutine(PopUpCoroutine());
}

void PopUp::OnDisable() {
    if (_btnNext) {
        _btnNext->onClick.RemoveListener(this, &PopUp::OnValidateButtonClicked);
    }
    if (_btnBack) {
        _btnBack->onClick.RemoveListener(this, &PopUp::OnCancelButtonClicked);
    }
    // Drops every listener of both events, including those a derived class added in its own
    // OnEnable, which must add them again at each enabling.
    ResetEventsCallbacks();
}

engine::Routine PopUp::PopUpCoroutine() {
    float elapsed = 0;
    // With timeToPop 0.25 and frames of 0.1, the passes see t as 0, 0.4 and 0.8; elapsed then
    // reaches 0.3 and the loop ends. The comparison includes equality, so a time of 0 still gets
    // one pass.
    while (elapsed <= timeToPop) {
        // A pop-up with no popping time shows at its final size at once.
        const float t = timeToPop > 0 ? std::clamp(elapsed / timeToPop, 0.0f, 1.0f) : 1.0f;
        if (engine::RectTransform* panel = popUp.Get()) {
            const float scale = popUpCurve.Evaluate(t);
            panel->SetLocalScale({scale, scale, scale});
        }
        elapsed += static_cast<float>(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
    // A frame longer than what was left of the popping time ends the loop before it reached the
    // end of the curve: the panel still ends at its final size.
    if (engine::RectTransform* panel = popUp.Get()) {
        const float scale = popUpCurve.Evaluate(1.0f);
        panel->SetLocalScale({scale, scale, scale});
    }
    OnPopupDisplayed();
}

void PopUp::OnPopupDisplayed() {
    for (const auto& button : {_btnBack, _btnNext}) {
        if (button) {
            button->interactable = true;
        }
    }
}

void PopUp::OnValidateButtonClicked() {
    // The event is raised before hiding because hiding leads to OnDisable, which clears the
    // listeners. The same order holds for cancel.
    ValidateButtonClicked.InvokeGuarded("PopUp.ValidateButtonClicked", *this);
    HidePopup();
}

void PopUp::OnCancelButtonClicked() {
    CancelButtonClicked.InvokeGuarded("PopUp.CancelButtonClicked", *this);
    HidePopup();
}
