/*
 * Looks up the camera in Start, so Camera() is empty before then, as is Instance() until a first
 * component starts.
 */
#include "game/enigmas/UiCamera.h"

#include "engine/core/Entity.h"

namespace Tarvix::Lumora::Tools {

engine::Ref<UiCamera> UiCamera::_instance;
const engine::StaticReset UiCamera::_instanceReset([] { _instance.Reset(); });

void UiCamera::Start() {
    if (!_instance) {
        _instance = this;
    } else {
        engine::Destroy(this);
    }
    _camera = GetComponent<engine::Camera>();
}

}  // namespace Tarvix::Lumora::Tools
