#pragma once
// What the Haunted place recipes share beyond the common place kit: words written in the scene
// and the fireplaces' flames.

#include <string>

#include "content/builders/PlaceKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace lumora::content::haunted {

// A word of the text table written in the scene on a rich-text label (its key is its authored
// text); `translated` false writes `key` as it is (a carved letter).
engine::Entity& WrittenWord(const std::string& name, engine::Entity& parent, const std::string& key,
                            engine::Vector3 at, bool translated = true);
// "Flames": particles and the looping fire sound, below `parent`; inactive when `lit` is false.
engine::Entity& Flames(engine::Entity& parent, bool lit);

}  // namespace lumora::content::haunted
