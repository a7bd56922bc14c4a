/*
 * Polling starts when EnableAccelero, called directly or by message, finds a current device. From
 * then on Update copies that device's acceleration into the public field. When the device
 * disappears, Update stops polling and keeps the last reading until EnableAccelero is called
 * again.
 */
#include "game/ar/AcceleroController.h"

#include "engine/log/Debug.h"

bool AcceleroController::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<AcceleroController> messages{
        {"EnableAccelero", &AcceleroController::EnableAccelero},
    };
    // A message missing from the table is passed on to the base class.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void AcceleroController::EnableAccelero() {
    if (isAcceleroActive) {
        return;
    }
    engine::Accelerometer* device = engine::Accelerometer::current();
    if (device == nullptr) {
        return;
    }
    device->Enable();
    accelerometer = device;
    isAcceleroActive = true;
}

void AcceleroController::Update() {
    if (!isAcceleroActive) {
        return;
    }
    // A device that was removed is never read again; the last reading stays.
    if (accelerometer == nullptr || engine::Accelerometer::current() != accelerometer) {
        engine::Debug::LogWarning("[AcceleroController] The accelerometer is gone: reading stopped.", this);
        // Cleared together with the flag: EnableAccelero returns early while the flag is set, so
        // it could not attach a new device otherwise.
        accelerometer = nullptr;
        isAcceleroActive = false;
        return;
    }
    engine::Debug::Log("rotation : " + engine::ToString(accelerometer->acceleration()), this);
    acceleration = accelerometer->acceleration();
}
