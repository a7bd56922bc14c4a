#pragma once
// A pop-up of the game's interface: its own entity is the root (hidden until shown), a shade over
// the screen takes the touches behind it, and a panel with a title, a text and the validate and
// cancel buttons scales in over a quarter of a second, overshooting a little.

#include <string>

#include "content/builders/Look.h"
#include "content/builders/Ui.h"
#include "engine/core/Entity.h"
#include "game/ui/PopUp.h"

namespace lumora::content {

struct PopUpSettings {
    // "QuitPopUp"; its panel is "<name>Panel" unless `panel` names it.
    std::string name{};
    std::string panel{};
    std::string titleKey{};
    std::string textKey{};
    // The validate and cancel buttons and their caption keys.
    std::string nextButton{};
    std::string nextKey{};
    std::string backButton{};
    std::string backKey{};
    // "<name>Title" and "<name>Text" unless named here.
    std::string titleName{};
    std::string textName{};
};

// The ease-out-back scale of every pop-up: 0 to 1.05 and back to 1.
engine::AnimationCurve PopUpCurve();

// Fills the pop-up component already on `entity`.
void FinishPopUp(PopUp& popUp, const PopUpSettings& settings);

template <class T>
T& BuildPopUp(const PopUpSettings& settings, engine::Entity& parent) {
    engine::Entity& entity = engine::Entity::Create(settings.name, &parent);
    Stretch(entity);
    T& popUp = entity.template AddComponent<T>();
    FinishPopUp(popUp, settings);
    entity.SetActive(false);
    return popUp;
}

}  // namespace lumora::content
