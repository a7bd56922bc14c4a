#pragma once
// Makes the target collection readable by the SDK on every platform: copies it once out of the
// packaged files into the cache folder and points its entity's image tracker at the copy.

#include <string_view>

#include "engine/core/Component.h"

class SplitPackagedFiles : public engine::Behaviour {
  public:
    // Seconds the read of the packaged file may take.
    static constexpr int kRequestTimeoutSeconds = 2;

  protected:
    void Awake() override;

  private:
    // False, with the reason logged, when the file could not be brought into the cache.
    static bool CopyToCache(std::string_view source, std::string_view destination);
};
