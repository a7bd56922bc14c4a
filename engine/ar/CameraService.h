#pragma once
// The device camera behind the AR SDK: opening and closing it, its failures while open, and switching
// its torch. The SDK uses
// whichever service is installed; the default is a desktop stand-in that opens without a picture, and
// the front end installs a real one. Runtime::Reset() puts the default back.

#include <memory>
#include <optional>

#include "engine/ar/Error.h"

namespace engine::ar {

class CameraService {
  public:
    virtual ~CameraService() = default;

    // nullopt once the camera is open (opening an open camera succeeds again), else why it failed.
    virtual std::optional<Error> Open() = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;
    // Why the open camera stopped working since it opened, handed over once (the camera then counts
    // as closed); nullopt while it works. The SDK asks every frame and reports it as a camera error.
    virtual std::optional<Error> TakeFailure() { return std::nullopt; }

    virtual bool hasTorch() const = 0;
    // False when there is no torch to switch.
    virtual bool SetTorch(bool on) = 0;
    virtual bool torchOn() const = 0;

    static CameraService& Current();
    template <class T>
    static T& Install(std::unique_ptr<T> service) {
        T& installed = *service;
        InstallService(std::move(service));
        return installed;
    }

  private:
    static void InstallService(std::unique_ptr<CameraService> service);
};

// A camera that opens and shows nothing, and has no torch.
class NullCameraService : public CameraService {
  public:
    std::optional<Error> Open() override {
        open_ = true;
        return std::nullopt;
    }
    void Close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool hasTorch() const override { return false; }
    bool SetTorch(bool) override { return false; }
    bool torchOn() const override { return false; }

  private:
    bool open_ = false;
};

}  // namespace engine::ar
