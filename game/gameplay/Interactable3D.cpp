/*
 * Treats the press itself as the click, without waiting for release.
 */
#include "game/gameplay/Interactable3D.h"

namespace Tarvix::Lumora {

void Interactable3D::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Activate();
}

}  // namespace Tarvix::Lumora
