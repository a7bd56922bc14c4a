#pragma once
// The web requests' part of the frame: in phase 3, before input and recognition, every request sent
// in an earlier frame takes its fetch's answer if there is one. It holds requests weakly: one that
// nobody holds any more is dropped with its fetch.

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class WebRequest;

class WebRequestSystem : public RuntimeSystem {
  public:
    int Order() const override { return -200; }
    void ProcessInput() override;

    void Add(const std::shared_ptr<WebRequest>& request);
    std::size_t pendingCount() const { return pending_.size(); }

  private:
    std::vector<std::weak_ptr<WebRequest>> pending_;
};

}  // namespace engine
