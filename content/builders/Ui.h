#pragma once
// Interface pieces the scene recipes are made of: canvases, rectangles, pictures, labels and
// buttons, each a named entity placed in its parent's rectangle.

#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/ui/ui.h"

namespace lumora::content {

// A screen-space canvas with its ray caster, drawn at `sortingOrder` (overlay canvases draw in
// that order, higher on top).
engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder, engine::Entity* parent = nullptr);

// A rectangle centred at `at` in its parent's rectangle, `size` wide and high.
engine::RectTransform& Place(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size);
// A rectangle that fills its parent's.
engine::RectTransform& Stretch(engine::Entity& entity);

// A plain coloured picture; `raycastTarget` false lets touches through.
engine::Image& MakeImage(const std::string& name, engine::Entity& parent, engine::Color color,
                         bool raycastTarget = true);
// A label whose authored text is its text key, translated by its LocalizationID.
engine::Text& MakeLocalizedLabel(const std::string& name, engine::Entity& parent, const std::string& key,
                                 int fontSize = 48);
// A button with a picture and a translated caption ("" for none), in the game's look (a dark
// fill, a warm caption that shrinks to fit) until the scene styles it otherwise.
engine::Button& MakeButton(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                           engine::Vector2 size, const std::string& captionKey = "");
// A picture by name that takes no touches, centred at `at`, keeping its aspect.
engine::Image& Icon(const std::string& name, engine::Entity& parent, std::string_view picture,
                    engine::Vector2 at, engine::Vector2 size, engine::Color fallback);

}  // namespace lumora::content
