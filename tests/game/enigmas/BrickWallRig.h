/*
 * Builds the wall the tests play on and gives them the means to show it, tap it and read it back.
 * BuildWall makes the shared assets, then the entities, then links the puzzle to its bricks, and
 * leaves the content inactive; ShowWall has to follow before taps can be judged. The push counts
 * live in a map shared by the fixture and the animator state, so a test reads them without
 * touching the animators.
 */
#pragma once
// The brick wall content as its place scene builds it: "WallContent" (WallEvents) > "WallVisuals" >
// "WallBody" > "BrickWall" (the puzzle, switched off) > "Brick01".."Brick20", five columns by four
// rows (row 1 is 01-05) facing the AR camera. Each brick has its material (mat_brick), a glowing
// alternate (mat_brick_glow), a kinematic body and an animator whose "Activate" pushes it for 0.3 s;
// the rig counts the pushes of every brick.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/enigmas/Brick.h"
#include "game/enigmas/BrickWallEnigma.h"
#include "game/enigmas/WallEvents.h"
#include "game/gameplay/BasicObject.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace enigma_testing {

using Tarvix::Lumora::Brick;
using Tarvix::Lumora::BrickWallEnigma;

// Counts, per brick, how often its animator enters the push.
class PushCounter : public engine::StateMachineBehaviour {
  public:
    // The map is shared because the animator state and the fixture both hold on to it.
    explicit PushCounter(std::shared_ptr<std::map<std::string, int>> counts) : counts_(std::move(counts)) {}
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        // A brick gets its entry on its first push, so an empty map means that no brick has been
        // pushed, and an unpushed brick has no key at all.
        ++(*counts_)[animator.entity().name];
    }

  private:
    std::shared_ptr<std::map<std::string, int>> counts_;
};

// Holds plain pointers to objects created through the engine and owns none of them; copies of a
// Wall refer to the same bricks.
struct Wall {
    WallEvents* events = nullptr;
    BrickWallEnigma* puzzle = nullptr;
    // Brick01 is bricks[0].
    std::vector<Brick*> bricks;
    engine::Material* stone = nullptr;
    engine::Material* glow = nullptr;

    // Takes the number in the brick's name, from 1 to 20, and does not check it. A const Wall
    // still gives a brick that can be changed.
    Brick& operator[](int number) const { return *bricks[static_cast<std::size_t>(number - 1)]; }
};

// Pads to two digits, 7 to "Brick07" and 12 to "Brick12". Pressed relies on the five letters
// before the number.
inline std::string BrickName(int number) {
    return std::string("Brick") + (number < 10 ? "0" : "") + std::to_string(number);
}

class BrickWallTest : public PuzzleTest {
  protected:
    // The Orlith wall: E L V (03, 07, 12) is the solution, 07 08 12 13 fall. `wire` sets what a
    // touch on a brick does, before the content wakes.
    Wall BuildWall(const std::function<void(Wall&)>& wire = {}) {
        BuildGame();
        Wall wall;
        wall.stone = &engine::Assets::Create<engine::Material>("mat_brick");
        wall.glow = &engine::Assets::Create<engine::Material>("mat_brick_glow");
        auto& push = engine::Assets::Create<engine::AnimationClip>("Brick Push");
        push.length = 0.3f;
        auto& controller = engine::Assets::Create<engine::AnimatorController>("BrickAnimator");
        controller.AddTrigger("Activate");
        controller.AddState("Idle").AddTransition("Push").When("Activate");
        // Exit time 1 returns the brick to Idle once the push clip has played through, so that a
        // later trigger can push it again.
        controller.AddState("Push", &push)
            .AddStateMachineBehaviour<PushCounter>(pushes)
            .AddTransition("Idle")
            .WithExitTime(1);
        Construct([&] {
            auto& camera = engine::Entity::Create("AR Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            // The raycaster finds bricks by their colliders, which is how a simulated tap reaches
            // one.
            camera.AddComponent<engine::PhysicsRaycaster>();

            auto& content = engine::Entity::Create("WallContent");
            content.transform().SetPosition({0, 0, 3});
            wall.events = &content.AddComponent<WallEvents>();
            auto& visuals = engine::Entity::Create("WallVisuals", &content);
            auto& body = engine::Entity::Create("WallBody", &visuals);
            auto& brickWall = engine::Entity::Create("BrickWall", &body);
            brickWall.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            wall.puzzle = &brickWall.AddComponent<BrickWallEnigma>();
            wall.puzzle->_sceneName = "Orlith - Wall";
            wall.puzzle->_solution = &engine::Assets::Create<engine::AudioClip>("sfx_wall_solved", 1.0f);
            wall.puzzle->_brickFall = &engine::Assets::Create<engine::AudioClip>("sfx_bricks_fall", 1.0f);
            // The puzzle starts disabled; switching it on is left to the events component on the
            // content, which is given the puzzle on the next line.
            wall.puzzle->SetEnabled(false);
            wall.events->_wallEnigma = wall.puzzle;
            for (int number = 1; number <= 20; ++number) {
                const int column = (number - 1) % 5;
                const int row = (number - 1) / 5;
                auto& brickEntity = engine::Entity::Create(BrickName(number), &brickWall);
                // Brick 7 has column 1 and row 1, which puts it at x -0.25 and y 0.1; brick 13 has
                // column 2 and row 2, at x 0 and y -0.1.
                brickEntity.transform().SetLocalPosition(
                    {-0.5f + 0.25f * static_cast<float>(column), 0.3f - 0.2f * static_cast<float>(row), 0});
                // Bricks are 0.25 apart across and 0.2 down, so these boxes leave a gap of 0.05
                // both ways and a tap on one centre cannot land on a neighbour.
                brickEntity.AddComponent<engine::BoxCollider>().size = {0.2f, 0.15f, 0.1f};
                brickEntity.AddComponent<engine::MeshRenderer>().SetSharedMaterial(wall.stone);
                brickEntity.AddComponent<engine::Animator>().runtimeAnimatorController = &controller;
                auto& rigidbody = brickEntity.AddComponent<engine::Rigidbody>();
                // Kinematic and without gravity, the brick stays where it was placed until the
                // puzzle lets it go.
                rigidbody.isKinematic = true;
                rigidbody.useGravity = false;
                auto& brick = brickEntity.AddComponent<Brick>();
                brick._alternateMaterial = wall.glow;
                brickEntity.AddComponent<Tarvix::Lumora::BasicObject>();
                wall.bricks.push_back(&brick);
            }
            // Both lists index into the wall, so they can be filled only after the loop has
            // created the bricks.
            for (int number : {3, 7, 12}) {
                wall.puzzle->_correctBricks.emplace_back(&wall[number]);
            }
            for (int number : {7, 8, 12, 13}) {
                wall.puzzle->_bricks.emplace_back(&wall[number].entity());
            }
            // An empty function means that no touch behaviour is set up.
            if (wire) {
                wire(wall);
            }
            // Switching the content off inside the construction keeps the puzzle from waking
            // before ShowWall.
            content.SetActive(false);
        });
        Tick();
        // Whatever the set-up logged or played is dropped, so counts in a test start from zero.
        log.Clear();
        game.audio->Clear();
        return wall;
    }

    // The wall marker comes into view: its content is shown.
    void ShowWall(const Wall& wall) {
        wall.events->entity().SetActive(true);
        Tick();
    }

    void TapBricks(const Wall& wall, const std::vector<int>& numbers) {
        for (int number : numbers) {
            // A fatal failure here leaves only this helper, not the test that called it, so later
            // checks still run.
            ASSERT_TRUE(engine::InputSimulator::Tap(wall[number].entity())) << number;
            // Lets the frames of one tap go by before the next begins, so two taps on the same
            // brick stay separate presses.
            Frames(engine::InputSimulator::kTapFrames);
        }
    }

    static engine::Material* Shown(const Brick& brick) {
        return Must(brick.GetComponent<engine::Renderer>()).sharedMaterials()[0];
    }

    std::vector<int> Pressed(const Wall& wall) const {
        std::vector<int> numbers;
        for (const auto& brick : wall.puzzle->actualBricks) {
            // "Brick07" gives "07", which is read in base ten as 7. The numbers come out in the
            // puzzle's own order, not sorted.
            numbers.push_back(std::stoi(brick->entity().name.substr(5)));
        }
        return numbers;
    }

    // Created with the fixture, so it already exists when BuildWall hands it to the counter.
    std::shared_ptr<std::map<std::string, int>> pushes = std::make_shared<std::map<std::string, int>>();
};

}  // namespace enigma_testing
