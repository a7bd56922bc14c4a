// "Orlith - Wall": twenty bricks, each with a carved letter; once the mirror's event has happened,
// pressing her initials E, L and V brings down the bricks over the hole, and the chamber key opens
// the way into her chamber.

#include <array>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/core/Asset.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RichTextLabel.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/Brick.h"
#include "game/enigmas/BrickWallEnigma.h"
#include "game/enigmas/WallEvents.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"
#include "game/gameplay/catalogue/TrackingReactions.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::Brick;
using Tarvix::Lumora::BrickWallEnigma;

// Row by row from the top left, five to a row.
constexpr std::array<const char*, 20> kCarvedLetters{"A", "R", "E", "T", "O", "M", "L", "N", "S", "H",
                                                     "D", "V", "I", "G", "K", "U", "B", "W", "F", "P"};
// The bricks are laid out 0.045 by 0.025 apart, which leaves a joint of 0.005 between them both
// ways. A larger brick needs a wider spacing in BuildWall.
constexpr engine::Vector3 kBrickSize{0.04f, 0.02f, 0.02f};

// Pads to two digits, so 7 gives Brick07 and 12 gives Brick12. The same name serves for the
// brick's entity and its animation, and with a suffix for its letter.
std::string BrickName(int number) {
    return std::string(number < 10 ? "Brick0" : "Brick") + std::to_string(number);
}

}  // namespace

// The bricks hang under WallVisuals, while the hole is attached to the content beside it. Toggling
// WallVisuals by name therefore affects the whole wall but leaves the hole alone.
void BuildWall() {
    engine::Entity& content = BuildPlaceContent("Wall", "OrlithWall");
    engine::Entity& visuals = engine::Entity::Create("WallVisuals", &content);
    engine::Entity& body = engine::Entity::Create("WallBody", &visuals);
    engine::Entity& wallEntity = engine::Entity::Create("BrickWall", &body);
    wallEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& wall = wallEntity.AddComponent<BrickWallEnigma>();
    wall._sceneName = "Orlith - Wall";
    wall._solution = &Sound("sfx_wall_solved");
    wall._brickFall = &Sound("sfx_bricks_fall");
    // Off until the first showing after the mirror's event.
    wall.SetEnabled(false);

    auto& brickMaterial = engine::Assets::Create<engine::Material>("mat_brick");
    brickMaterial.color = {0.55f, 0.27f, 0.18f, 1};
    auto& glowMaterial = engine::Assets::Create<engine::Material>("mat_brick_glow");
    glowMaterial.color = {0.95f, 0.7f, 0.35f, 1};
    engine::Ref<Tarvix::Lumora::Reaction> press =
        &engine::Assets::Create<Tarvix::Lumora::UseBrick>("UseBrick");
    // One interaction is shared by all twenty bricks, so a change here affects each of them.
    // Bricks can be pressed only between the mirror's event and the opening of the chamber;
    // otherwise a touch shows the text.
    Tarvix::Lumora::Interaction& brickClick = MakeInteraction(
        "Brick click", {{{FC(Flag::MirrorEventDone, true), FC(Flag::ChamberOpenned, false)}, {press}}},
        {Text("Orlith - Wall")});

    // One slot more than there are bricks, so that the index is the brick's number. Slot 0 stays
    // null and must not be used.
    std::array<Brick*, 21> bricks{};
    for (int number = 1; number <= 20; ++number) {
        const int row = (number - 1) / 5;
        const int column = (number - 1) % 5;
        engine::Entity& brickEntity = engine::Entity::Create(BrickName(number), &wallEntity);
        // Centres the five columns and four rows on the wall's origin. Brick 7 is in row 1, column
        // 1, at (-0.045, 0.0125); brick 13 is in row 2, column 2, at (0, -0.0125).
        brickEntity.transform().SetLocalPosition(
            {(static_cast<float>(column) - 2) * 0.045f, (1.5f - static_cast<float>(row)) * 0.025f, 0});
        auto& face = brickEntity.AddComponent<engine::SpriteRenderer>();
        face.sprite = &WorldPicture("spr_brick", {kBrickSize.x, kBrickSize.y}, {1, 1, 1, 1});
        face.SetSharedMaterial(&brickMaterial);
        // Kinematic, so that gravity does not pull the bricks down as soon as the place is shown.
        brickEntity.AddComponent<engine::Rigidbody>().isKinematic = true;
        Animate(brickEntity,
                Sequence(BrickName(number), "Activate", {{"Still"}, {"Push", 0.3f}, {"Pushed"}}));
        auto& brick = brickEntity.AddComponent<Brick>();
        brick._materialIndex = 0;
        brick._alternateMaterial = &glowMaterial;
        Touchable(brickEntity, &brickClick, nullptr, kBrickSize);
        engine::Entity& carving = engine::Entity::Create(BrickName(number) + "Letter", &brickEntity);
        // The brick's front is at -0.01, half its depth, so the letter floats 0.001 before it and
        // is not buried in the face.
        carving.transform().SetLocalPosition({0, 0, -0.011f});
        auto& letter = carving.AddComponent<engine::RichTextLabel>();
        letter.text = kCarvedLetters[static_cast<std::size_t>(number - 1)];
        letter.fontSize = 18;
        bricks[static_cast<std::size_t>(number)] = &brick;
    }
    // By kCarvedLetters these are E, L and V. The numbers depend on that table, so moving a letter
    // there means changing them here.
    wall._correctBricks = {bricks[3], bricks[7], bricks[12]};
    // Not the same set as the pressed bricks: brick 3 carries the E but stays up, while 8 and 13
    // fall without being pressed. The four make a block of two by two around (-0.0225, 0), the
    // centre of the hole.
    for (int number : {7, 8, 12, 13}) {
        wall._bricks.emplace_back(&bricks[static_cast<std::size_t>(number)]->entity());
    }
    content.AddComponent<WallEvents>()._wallEnigma = &wall;

    // The hole behind bricks 07, 08, 12 and 13, reached once they have fallen.
    engine::Entity& hole = Prop("ChamberHole", &content, "prop_chamber_hole", {-0.0225f, 0.0f, 0.02f},
                                {0.09f, 0.05f}, {0.05f, 0.04f, 0.04f, 1});
    // Drawn before the bricks, which hide it until they fall.
    hole.GetComponent<engine::SpriteRenderer>()->sortingOrder = -1;
    engine::Ref<Tarvix::Lumora::Reaction> enter =
        &engine::Assets::Create<Tarvix::Lumora::SceneChange>("SceneChange");
    // The key works only once ChamberOpenned is set, the same flag that ends the pressing of
    // bricks. The scene change comes last, after the flag, the key and the three toggles, which
    // find their entities by name.
    Touchable(hole, &MakeInteraction("ChamberHole click", {{{}, {Text("Orlith - Wall")}}}),
              &MakeInteraction("ChamberHole drop",
                               {{{Use(GameItem("ChamberKey")), FC(Flag::ChamberOpenned, true)},
                                 {FS(Flag::ResolvingBedroomEnigma, true), Lost(GameItem("ChamberKey")),
                                  Toggle("WallVisuals"), Toggle("AR Camera"), Toggle("Chamber"), enter}}}),
              {0.09f, 0.05f, 0.02f});
}

}  // namespace lumora::content::orlith
