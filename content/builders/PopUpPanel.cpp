#include "content/builders/PopUpPanel.h"

namespace lumora::content {

engine::AnimationCurve PopUpCurve() {
    return engine::AnimationCurve{{0, 0, 0, 4}, {0.7f, 1.05f, 0, 0}, {1, 1, 0, 0}};
}

void FinishPopUp(PopUp& popUp, const PopUpSpec& spec) {
    engine::Entity& entity = popUp.entity();
    popUp.root = dynamic_cast<engine::RectTransform*>(&entity.transform());
    MakeImage(spec.name + "Shade", entity, look::kShade);

    engine::Entity& panel =
        engine::Entity::Create(spec.panel.empty() ? spec.name + "Panel" : spec.panel, &entity);
    popUp.popUp = &Place(panel, {0, 0}, {900, 760});
    panel.AddComponent<engine::CanvasRenderer>();
    panel.AddComponent<engine::Image>().color = look::kPanel;

    engine::Text& title =
        look::Fit(MakeLocalizedLabel(spec.titleName.empty() ? spec.name + "Title" : spec.titleName, panel,
                                     spec.titleKey, 64),
                  look::kCandle);
    look::At(title.entity(), {0, 270}, {800, 120});
    engine::Text& text = look::Fit(MakeLocalizedLabel(
        spec.textName.empty() ? spec.name + "Text" : spec.textName, panel, spec.textKey, 44));
    look::At(text.entity(), {0, 40}, {800, 300});

    popUp._btnNext = &look::Style(MakeButton(spec.nextButton, panel, {200, -260}, {360, 140}, spec.nextKey),
                                  look::kButtonLight);
    popUp._btnBack = &look::Style(MakeButton(spec.backButton, panel, {-200, -260}, {360, 140}, spec.backKey));
    popUp.popUpCurve = PopUpCurve();
    popUp.timeToPop = 0.25f;
}

}  // namespace lumora::content
