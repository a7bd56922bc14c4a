#include "content/boot/BootScene.h"

#include <fmt/format.h>

#include "engine/engine.h"

namespace lumora::content {
namespace {

using namespace engine;

// Turns its entity a little every frame and reports its heading once a second.
class Spinner : public Behaviour {
public:
    float degreesPerSecond = 90;

    bool ReceiveMessage(std::string_view message, const MessageArg& arg) override {
        static const MessageTable<Spinner> table{{"Report", &Spinner::Report}};
        return table.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
    }

protected:
    void Start() override { InvokeRepeating("Report", 1, 1); }
    void Update() override {
        transform().Rotate({0, degreesPerSecond * static_cast<float>(Time::deltaTime()), 0});
    }

private:
    void Report() {
        Debug::Log(fmt::format("<color=cyan>[Boot]</color> {} faces {:.0f} degrees at {:.2f} s", entity().name,
                               transform().eulerAngles().y, Time::time()));
    }
};

// Greets, waits, and then shows that a routine resumes on game time.
class Greeter : public Behaviour {
protected:
    void Start() override { StartRoutine(Greet()); }

private:
    Routine Greet() {
        Debug::Log("<color=lime>[Boot]</color> Lumora runtime is up; the game's scenes are not built yet.");
        co_await WaitForSeconds(2);
        Debug::Log(fmt::format("<color=lime>[Boot]</color> two seconds of game time have passed (frame {})",
                               Time::frameCount()));
    }
};

}  // namespace

void RegisterBootScene() {
    SceneCatalog::Register(kBootSceneName, [] {
        Entity& camera = Entity::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0, 1, -10});
        Entity::Create("Greeter").AddComponent<Greeter>();
        Entity& marker = Entity::Create("Marker");
        marker.AddComponent<Spinner>();
    });
}

}  // namespace lumora::content
