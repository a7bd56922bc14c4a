#pragma once
// A data asset that returns to its pristine state when the application starts.

namespace Tarvix::Lumora {

class IResetable {
  public:
    virtual ~IResetable() = default;
    virtual void Reset() = 0;

  protected:
    IResetable() = default;
    IResetable(const IResetable&) = default;
    IResetable& operator=(const IResetable&) = default;
};

}  // namespace Tarvix::Lumora
