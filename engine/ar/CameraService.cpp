/*
 * Holds the one installed camera service and makes a NullCameraService when one is asked for and
 * none is there.
 */
#include "engine/ar/CameraService.h"

#include "engine/core/StaticReset.h"

namespace engine::ar {
namespace {

std::unique_ptr<CameraService>& Installed() {
    static std::unique_ptr<CameraService> service;
    return service;
}

const StaticReset resetCameraService([] { Installed().reset(); });

}  // namespace

CameraService& CameraService::Current() {
    auto& service = Installed();
    if (!service) {
        service = std::make_unique<NullCameraService>();
    }
    return *service;
}

void CameraService::InstallService(std::unique_ptr<CameraService> service) {
    // Destroys the previous service, so a reference from Current() must not outlive this call.
    Installed() = std::move(service);
}

}  // namespace engine::ar
