#pragma once
// The game's interface look: the candle-lit palette and the styling of buttons and labels made by
// the interface builders (a dark fill with a warm caption, sized to fit its box).

#include "engine/core/Math.h"
#include "engine/ui/ui.h"

namespace lumora::content::look {

inline constexpr engine::Color kNight{0.06f, 0.05f, 0.07f, 1};
inline constexpr engine::Color kPanel{0.13f, 0.10f, 0.09f, 1};
inline constexpr engine::Color kButton{0.30f, 0.18f, 0.10f, 1};
inline constexpr engine::Color kButtonLight{0.55f, 0.36f, 0.16f, 1};
inline constexpr engine::Color kCandle{1.0f, 0.86f, 0.55f, 1};
inline constexpr engine::Color kParchment{0.93f, 0.88f, 0.76f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.6f};

// Centres the entity's rectangle at `at` in its parent's, whatever its anchors were.
engine::RectTransform& At(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size);

// Colours a button made by MakeButton and lets its caption (if any) shrink to fit.
engine::Button& Style(engine::Button& button, engine::Color fill = kButton, engine::Color caption = kCandle,
                      int fontSize = 48);
// Lets a label shrink down to a third of its size to fit its rectangle.
engine::Text& Fit(engine::Text& text, engine::Color colour = kParchment);

}  // namespace lumora::content::look
