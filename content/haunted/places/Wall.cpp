// "Haunted - Wall": twenty bricks with carved letters. After the mirror's event, pressing E, S, C
// and A (the letters held) brings down the middle of the wall; the niche behind it opens on a
// skeleton hand holding the last letter.

#include <array>
#include <string>

#include <fmt/format.h>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/AnimationEventGetLetter.h"
#include "game/enigmas/Brick.h"
#include "game/enigmas/BrickWallEnigma.h"
#include "game/enigmas/WallEvents.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"

namespace lumora::content::haunted {

namespace {

namespace gameplay = Tarvix::Lumora;

// Row by row from the top, five to a row.
constexpr std::array<const char*, 20> kCarved = {"R", "T", "M", "E", "O", "L", "N", "D", "S", "H",
                                                 "U", "G", "C", "I", "V", "B", "K", "A", "F", "W"};
// Brick size in metres. The spacing, the touch areas and the niche's size are all derived from
// these two values, so they can be changed here alone.
constexpr float kBrickWidth = 0.035f;
constexpr float kBrickHeight = 0.025f;

// Centre of a brick, counted from 0, in a grid of five columns and four rows centred on the wall's
// origin, with a gap of 4 mm. Index 0 is at (-0.078, 0.0435) and index 19 at (0.078, -0.0435).
engine::Vector3 BrickAt(int index) {
    const int column = index % 5;
    const int row = index / 5;
    return {(static_cast<float>(column) - 2) * (kBrickWidth + 0.004f),
            (1.5f - static_cast<float>(row)) * (kBrickHeight + 0.004f), 0};
}

// Finds the material or makes it, so building the wall again reuses the one already there. The
// colour counts only when the material is created.
engine::Material& WallMaterial(const char* name, engine::Color color) {
    if (auto* found = engine::Assets::Find<engine::Material>(name)) {
        return *found;
    }
    return engine::Assets::Create<engine::Material>(name, color);
}

}  // namespace

// Brick numbers in names and lists count from 1, while BrickAt, kCarved and GetChild count from 0.
void BuildWall() {
    engine::Entity& content = BuildPlaceContent("Wall", "HauntedWall");
    auto& events = content.AddComponent<WallEvents>();
    engine::Entity& visuals = engine::Entity::Create("WallVisuals", &content);
    engine::Entity& body = engine::Entity::Create("WallBody", &visuals);
    engine::Entity& wall = engine::Entity::Create("BrickWall", &body);
    wall.AddComponent<gameplay::Audio::AudioPlayer>();
    auto& puzzle = wall.AddComponent<gameplay::BrickWallEnigma>();
    puzzle._sceneName = "Haunted - Wall";
    puzzle.resolutionCooldown = 1.2f;
    puzzle._solution = &Sound("sfx_wall_solved");
    puzzle._brickFall = &Sound("sfx_bricks_fall");
    // Switched on by the wall's events once the mirror's event is done.
    puzzle.SetEnabled(false);
    events._wallEnigma = &puzzle;

    // One interaction shared by the twenty bricks. It needs the mirror's event done and the
    // chamber still closed, so presses no longer reach UseBrick once the wall is down.
    gameplay::Interaction& press =
        MakeInteraction("BrickPress",
                        {{{FC(Flag::MirrorEventDone, true), FC(Flag::ChamberOpenned, false)},
                          {&engine::Assets::Create<gameplay::UseBrick>("UseBrick")}}},
                        {Text("Haunted - Wall")});
    engine::Material& plain = WallMaterial("mat_brick", {0.55f, 0.27f, 0.2f, 1});
    engine::Material& glow = WallMaterial("mat_brick_glow", {0.95f, 0.7f, 0.35f, 1});
    auto& pushed = Sequence("Brick", "Activate", {{"Idle"}, {"Pushed", 0.3f}}, true);
    for (int i = 0; i < 20; ++i) {
        const std::string name = fmt::format("Brick{:02d}", i + 1);
        engine::Entity& brickEntity = engine::Entity::Create(name, &wall);
        brickEntity.transform().SetLocalPosition(BrickAt(i));
        auto& face = brickEntity.AddComponent<engine::SpriteRenderer>();
        face.sprite = &WorldPicture("spr_brick", {kBrickWidth, kBrickHeight}, {1, 1, 1, 1});
        // A single material, which is the slot that _materialIndex 0 refers to when the brick
        // changes to its glow.
        face.SetSharedMaterials({&plain});
        auto& brick = brickEntity.AddComponent<gameplay::Brick>();
        brick._materialIndex = 0;
        brick._alternateMaterial = &glow;
        Animate(brickEntity, pushed);
        // Kinematic, so that gravity does not pull the bricks out of the wall from the start.
        brickEntity.AddComponent<engine::Rigidbody>().isKinematic = true;
        Touchable(brickEntity, &press, nullptr, {kBrickWidth, kBrickHeight, 0.02f});
        // The carved letter stands slightly in front of the brick's face; negative z is towards
        // the viewer here, and the niche goes the other way.
        WrittenWord(name + "Letter", brickEntity, kCarved[static_cast<std::size_t>(i)], {0, 0, -0.011f},
                    false);
    }
    // The bricks to press: 4 is E, 9 is S, 13 is C and 18 is A. Fetching them by child index works
    // because the bricks are the wall's children, made in order; another child made before them
    // would shift the numbers. Changing kCarved means changing this list.
    for (int number : {4, 9, 13, 18}) {
        puzzle._correctBricks.emplace_back(
            wall.transform().GetChild(number - 1).entity().GetComponent<gameplay::Brick>());
    }
    // The two by two block that falls. Brick 13 is in both lists: it is pressed as C and then
    // comes down with the rest.
    for (int number : {7, 8, 12, 13}) {
        puzzle._bricks.emplace_back(&wall.transform().GetChild(number - 1).entity());
    }

    // Behind bricks 07, 08, 12 and 13.
    const engine::Vector3 behind = (BrickAt(6) + BrickAt(12)) * 0.5f + engine::Vector3{0, 0, 0.02f};
    // The midpoint of two opposite corners of the block: (-0.039, 0.0145) and (0, -0.0145) give
    // (-0.0195, 0), pushed 2 cm back. At 0.07 by 0.05 the niche is a little smaller than the block
    // with its gaps (0.074 by 0.054), so the bricks hide its outline. It hangs from the content,
    // not the wall, and so takes no place among the wall's numbered children.
    engine::Entity& niche = Prop("WallNiche", &content, "prop_wall_niche", behind,
                                 {2 * kBrickWidth, 2 * kBrickHeight}, {0.08f, 0.06f, 0.05f, 1});
    niche.AddComponent<gameplay::AnimationEventGetLetter>();
    auto& opening = engine::Assets::Create<engine::AnimatorController>("WallNiche");
    opening.AddTrigger("Open");
    opening.AddState("Closed").AddTransition("Opening").When("Open");
    auto& hand = engine::Assets::Create<engine::AnimationClip>("WallNiche Opening");
    hand.length = 1.5f;
    // The event sits at the very end of the 1.5 second clip, so the letter is given once the hand
    // is fully out.
    hand.AddEvent(1.5f, "GetLetter", static_cast<engine::Asset*>(&GameItem("LetterE2")));
    opening.AddState("Opening", &hand).AddTransition("Opened").WithExitTime(1);
    // No way back: the letter comes once.
    opening.AddState("Opened");
    Animate(niche, opening);
    // Needs the opposite flag value to the brick presses, so niche and bricks do not answer in the
    // same state. "Open" must match the controller's trigger name.
    Touchable(niche,
              &MakeInteraction("WallNiche click", {{{FC(Flag::ChamberOpenned, true)}, {Trig("Open")}}}),
              nullptr, {2 * kBrickWidth, 2 * kBrickHeight, 0.02f});
}

}  // namespace lumora::content::haunted
