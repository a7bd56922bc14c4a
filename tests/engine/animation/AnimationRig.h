#pragma once
// Receivers of animation events and state behaviours that write what they hear into one journal,
// shared by the animation tests.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ColorAnimatable.h"
#include "engine/testing.h"

namespace engine::testing {

inline std::vector<std::string>& AnimationJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Answers Ping (no argument), Count (int), Scale (float), Say (string), Use (a clip) and Fail (throws).
class EventReceiver : public Behaviour {
  public:
    std::string label = "R";

    void Ping() { Note("Ping"); }
    void Count(int n) { Note("Count(" + std::to_string(n) + ")"); }
    void Scale(float f) { Note("Scale(" + std::to_string(f) + ")"); }
    void Say(std::string word) { Note("Say(" + word + ")"); }
    void Use(AnimationClip* clip) {
        Note("Use(" + (clip != nullptr ? clip->name : std::string("null")) + ")");
    }
    void Fail() { throw std::runtime_error("receiver broke"); }

    bool ReceiveMessage(std::string_view message, const MessageArg& arg) override {
        static const MessageTable<EventReceiver> table{
            {"Ping", &EventReceiver::Ping},   {"Count", &EventReceiver::Count},
            {"Scale", &EventReceiver::Scale}, {"Say", &EventReceiver::Say},
            {"Use", &EventReceiver::Use},     {"Fail", &EventReceiver::Fail}};
        return table.Dispatch(*this, message, arg);
    }

  private:
    void Note(const std::string& what) {
        AnimationJournal().push_back(label + "." + what + "@" + std::to_string(Time::frameCount()));
    }
};

// A behaviour that answers no message.
class Silent : public Behaviour {};

// Writes "<hook> <state>@<frame>" for each state callback.
class StateJournal : public StateMachineBehaviour {
  public:
    explicit StateJournal(std::string stateName) : state_(std::move(stateName)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
        Note("Enter", info, layer);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override {
        Note("Exit", info, layer);
    }

  private:
    void Note(const char* hook, const AnimatorStateInfo& info, int layer) {
        // The info handed over is the state's own.
        EXPECT_TRUE(info.IsName(state_)) << hook << " " << state_;
        EXPECT_EQ(layer, 0);
        AnimationJournal().push_back(std::string(hook) + " " + state_ + "@" +
                                     std::to_string(Time::frameCount()));
    }
    std::string state_;
};

// A component whose colour clips can animate.
class Tint : public Component, public IColorAnimatable {
  public:
    Color color = Color::Black();
    void SetAnimatedColor(const Color& c) override { color = c; }
};

class AnimationFixture : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        AnimationJournal().clear();
    }
    static std::vector<std::string> Take() { return std::exchange(AnimationJournal(), {}); }

    static AnimationClip& Clip(const std::string& name, float length, bool loop = false) {
        AnimationClip& clip = Assets::Create<AnimationClip>(name);
        clip.length = length;
        clip.loop = loop;
        return clip;
    }
};

}  // namespace engine::testing
