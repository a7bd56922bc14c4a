#pragma once
// Conditions and reactions for the gameplay tests: each writes what it does into a journal that
// the test owns, so a test can compare the whole sequence.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/gameplay/Condition.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora::testing {

using Journal = std::vector<std::string>;

class FixedCondition : public Condition {
  public:
    FixedCondition(Journal& j, bool r) : journal(&j), result(r) {}
    Journal* journal;
    bool result;

    bool CheckCondition(engine::Behaviour& caller) override {
        journal->push_back("check " + name + " for " + caller.entity().name);
        return result;
    }
};

// Keeps the entity of its last initialisation, as reactions that capture a target do.
template <class Base>
class Recording : public Base {
  public:
    explicit Recording(Journal& j) : journal(&j) {}
    Journal* journal;
    engine::Ref<engine::Entity> captured;

    void SpecificInit() override { journal->push_back("init " + this->name); }
    void SpecificInit(engine::Entity& data) override {
        captured = &data;
        journal->push_back("init " + this->name + " with " + data.name);
    }
    void ImmediateReaction(engine::Behaviour& caller) override {
        std::string entry = this->name + " by " + caller.entity().name;
        if (captured) {
            entry += " on " + captured->name;
        }
        journal->push_back(entry);
    }
};

using RecordingReaction = Recording<Reaction>;
using RecordingDelayedReaction = Recording<DelayedReaction>;

inline RecordingReaction& MakeReaction(Journal& journal, const std::string& name) {
    return engine::Assets::Create<RecordingReaction>(name, journal);
}

inline RecordingDelayedReaction& MakeDelayedReaction(Journal& journal, const std::string& name, float delay) {
    auto& reaction = engine::Assets::Create<RecordingDelayedReaction>(name, journal);
    reaction._delay = delay;
    return reaction;
}

inline FixedCondition& MakeCondition(Journal& journal, const std::string& name, bool result) {
    return engine::Assets::Create<FixedCondition>(name, journal, result);
}

}  // namespace Tarvix::Lumora::testing
