/*
 * Dresses an entity that already carries a PopUp component: a shade first, then the panel as a
 * later sibling drawn over it, with the title, text and buttons inside the panel. The component
 * receives pointers to its root, panel and buttons along with the scaling curve and its duration.
 * BuildPopUp stretches the entity before calling FinishPopUp and deactivates it afterwards.
 */
#include "content/builders/PopUpPanel.h"

namespace lumora::content {

engine::AnimationCurve PopUpCurve() {
    return engine::AnimationCurve{{0, 0, 0, 4}, {0.7f, 1.05f, 0, 0}, {1, 1, 0, 0}};
}

void FinishPopUp(PopUp& popUp, const PopUpSettings& settings) {
    engine::Entity& entity = popUp.entity();
    // The cast gives null for an entity without a RectTransform; BuildPopUp calls Stretch first,
    // which makes sure there is one.
    popUp.root = dynamic_cast<engine::RectTransform*>(&entity.transform());
    MakeImage(settings.name + "Shade", entity, look::kShade);

    engine::Entity& panel =
        engine::Entity::Create(settings.panel.empty() ? settings.name + "Panel" : settings.panel, &entity);
    popUp.popUp = &Place(panel, {0, 0}, {900, 760});
    panel.AddComponent<engine::CanvasRenderer>();
    panel.AddComponent<engine::Image>().color = look::kPanel;

    engine::Text& title = look::Fit(
        MakeLocalizedLabel(settings.titleName.empty() ? settings.name + "Title" : settings.titleName, panel,
                           settings.titleKey, 64),
        look::kCandle);
    look::At(title.entity(), {0, 270}, {800, 120});
    engine::Text& text = look::Fit(MakeLocalizedLabel(
        settings.textName.empty() ? settings.name + "Text" : settings.textName, panel, settings.textKey, 44));
    look::At(text.entity(), {0, 40}, {800, 300});

    popUp._btnNext =
        &look::Style(MakeButton(settings.nextButton, panel, {200, -260}, {360, 140}, settings.nextKey),
                     look::kButtonLight);
    popUp._btnBack =
        &look::Style(MakeButton(settings.backButton, panel, {-200, -260}, {360, 140}, settings.backKey));
    popUp.popUpCurve = PopUpCurve();
    popUp.timeToPop = 0.25f;
}

}  // namespace lumora::content
