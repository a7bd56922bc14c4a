#pragma once
// A behaviour that writes each hook it receives into a shared journal, for lifecycle tests.

#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine::testing {

class Probe : public Behaviour {
  public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::string label;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { Journal().push_back((label.empty() ? entity().name : label) + "." + hook); }
};

}  // namespace engine::testing
