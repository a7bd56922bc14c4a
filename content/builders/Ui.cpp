/*
 * Creates named interface entities on top of two layout helpers. Place makes sure an entity has a
 * RectTransform and sets its position and size; Stretch uses it and then ties the anchors to the
 * parent's opposite corners. Canvases, images and labels start out stretched, and callers narrow
 * them afterwards, while buttons are placed directly.
 */
#include "content/builders/Ui.h"

#include "content/builders/Look.h"
#include "content/media/MediaLibrary.h"
#include "game/localisation/LocalizationID.h"

namespace lumora::content {

engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder, engine::Entity* parent) {
    engine::Entity& entity = engine::Entity::Create(name, parent);
    Stretch(entity);
    auto& canvas = entity.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // A nested canvas needs the override for its own order to count; a root canvas is sorted by
    // its order anyway.
    canvas.overrideSorting = parent != nullptr;
    entity.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// Can be called again on the same entity: the existing rectangle is reused and its anchors are
// left alone. The meaning of `size` follows those anchors: on a stretched entity it is added to
// the parent's size, so {0, -360} means 360 units less high than the parent.
engine::RectTransform& Place(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&entity.transform());
    if (rect == nullptr) {
        rect = &entity.AddComponent<engine::RectTransform>();
    }
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return *rect;
}

engine::RectTransform& Stretch(engine::Entity& entity) {
    engine::RectTransform& rect = Place(entity, {0, 0}, {0, 0});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    return rect;
}

engine::Image& MakeImage(const std::string& name, engine::Entity& parent, engine::Color color,
                         bool raycastTarget) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    Stretch(entity);
    entity.AddComponent<engine::CanvasRenderer>();
    auto& image = entity.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

engine::Text& MakeLocalizedLabel(const std::string& name, engine::Entity& parent, const std::string& key,
                                 int fontSize) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    Stretch(entity);
    entity.AddComponent<engine::CanvasRenderer>();
    auto& text = entity.AddComponent<engine::Text>();
    text.text = key;
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // Touches on a caption pass through to the picture of the button beneath it.
    text.raycastTarget = false;
    entity.AddComponent<Tarvix::Lumora::Tools::Localisation::LocalizationID>();
    return text;
}

engine::Button& MakeButton(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                           engine::Vector2 size, const std::string& captionKey) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    Place(entity, at, size);
    entity.AddComponent<engine::CanvasRenderer>();
    entity.AddComponent<engine::Image>();
    auto& button = entity.AddComponent<engine::Button>();
    // Without a key no text child is made, so look::Style is also called on buttons that have no
    // caption.
    if (!captionKey.empty()) {
        MakeLocalizedLabel(name + "Text", entity, captionKey, 40);
    }
    // The game's look unless the scene styles it otherwise: a dark fill with a warm caption.
    return look::Style(button, look::kButton, look::kCandle, 40);
}

engine::Image& Icon(const std::string& name, engine::Entity& parent, std::string_view picture,
                    engine::Vector2 at, engine::Vector2 size, engine::Color fallback) {
    // White leaves the sprite's own colours untinted. MakeImage stretches the entity first;
    // look::At below gives it its real place.
    engine::Image& image = MakeImage(name, parent, engine::Color::White(), false);
    image.sprite = &Picture(picture, size.x, size.y, fallback);
    image.preserveAspect = true;
    look::At(image.entity(), at, size);
    return image;
}

}  // namespace lumora::content
