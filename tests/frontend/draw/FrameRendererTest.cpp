/*
 * Follows a tracked card from the virtual table to the pixels in the window. The fixture writes a
 * target list, installs a marker source that reads the table, and loads a scene whose trackable
 * puts a red sprite on the NightStand card; DrawNow then renders the table and draws the frame
 * over it. Tests aim the table's view, run some frames, and compare the pixels with the card's
 * outline, which is computed from the table and not from the tracker. The VirtualTableTest cases
 * work without a window and check the poses and grey frames that the others build on.
 */
#include "frontend/draw/FrameRenderer.h"

#include <glm/glm.hpp>

#include "engine/ar/ar.h"
#include "engine/render/RichTextLabel.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/camera/VirtualTableMarkers.h"
#include "frontend/tracking/AprilTagMarkerSource.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::frontend {
namespace {

using engine::Vector2;

// A card of the virtual table is tracked; its augmentation is a red square exactly as large as the
// card's printed code.
class FrameRendererTest : public testing::PlayerTest {
  protected:
    // Builds the scene in the order its parts depend on each other: the target list on disk, the
    // table, the marker source reading the table, and last the scene whose tracker uses them.
    void SetUp() override {
        PlayerTest::SetUp();
        const std::string folder = engine::Application::streamingAssetsPath() + "/player-tests";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        // After the header, each line pairs a target name with the id of its card. The Tutorial
        // card, id 0, is left out of the list.
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/targets.txt",
                                                "lumora-targets 1\nNightStand 1\nPaint 2\n"));
        table = std::make_unique<VirtualTable>(
            window->renderer(), std::vector<VirtualTable::Card>{
                                    {0, "Tutorial", {}, 0}, {1, "NightStand", {}, 0}, {2, "Paint", {}, 0}});
        engine::ar::MarkerSource::Install(std::make_unique<KnownPoseMarkerSource>(*table));
        LoadScene("Tracked card", [this] {
            engine::Entity::Create("AR Camera").AddComponent<engine::ar::TrackerSdk>();
            auto& tracker = engine::Entity::Create("Tracker").AddComponent<engine::ar::ImageTracker>();
            tracker.targetCollectionResource.targetPath = "player-tests/targets.txt";
            auto& trackable =
                engine::Entity::Create("Cards", &tracker.entity()).AddComponent<engine::ar::ImageTrackable>();
            // Only this target is followed, so the Paint card lies on the table without ever
            // getting content.
            trackable.targetNames = {"NightStand"};
            auto& red =
                engine::Assets::Create<engine::Sprite>("Red", 100.0f, 100.0f, engine::Color{1, 0, 0, 1});
            // The sprite is 100 pixels wide, so its width in the world is 100 / (100 / kCardSize)
            // = kCardSize. With a card of 0.1, that is 1000 pixels per unit and a square 0.1 wide.
            red.pixelsPerUnit = 100 / VirtualTable::kCardSize;
            // Capturing red by reference binds to the asset, not to the local name, so the
            // listener can still use it after the scene function has returned.
            trackable.OnImageRecognized.AddListener([&red](engine::ar::ImageTarget& target) {
                // Being a child of the augmentation root makes the sprite follow the card. Tests
                // look it up by the name "Content", which exists only once the card has been
                // recognised.
                auto& content = engine::Entity::Create("Content", target.augmentationRoot.Get());
                content.AddComponent<engine::SpriteRenderer>().sprite = &red;
            });
        });
    }

    void TearDown() override {
        // The marker source was built on the table and DrawNow uses it too, so both are unhooked
        // before the table is destroyed.
        engine::ar::MarkerSource::Install(std::make_unique<engine::ar::ScriptedMarkerSource>());
        runtime().System<DrawPhase>().draw = nullptr;
        table.reset();
        PlayerTest::TearDown();
    }

    void DrawNow() override {
        window->BeginFrame();
        // Rendering first makes the picture match the view that the test has just set; the
        // augmentation is then drawn over that picture.
        table->Render();
        frames->Draw(table.get());
        EndDraw();
    }

    // The card's printed square in the view: bottom-left, bottom-right, top-right, top-left.
    std::vector<Vector2> Outline(const VirtualTable::Card& card) {
        std::vector<Vector2> view;
        // CardOutline answers in pixels of the camera picture, while Pixels() is read from the
        // window, so each corner is converted. The result has four points only if CardOutline gave
        // four, which callers check before indexing.
        for (const Vector2& p : table->CardOutline(card)) {
            const SDL_FPoint q = frames->PictureToView(p);
            view.emplace_back(q.x, q.y);
        }
        return view;
    }

    // Blends the four corners: s runs from left to right, t from bottom to top. The top edge is
    // mixed from c[3] to c[2] because the corners go round the square. Inside(c, 0.5, 0.5) is the
    // mean of the corners, and values between 0 and 1 stay within the outline.
    static Vector2 Inside(const std::vector<Vector2>& c, float s, float t) {
        return glm::mix(glm::mix(c[0], c[1], s), glm::mix(c[3], c[2], s), t);
    }

    // The bounds leave room for blending and filtering, yet the table and the white paper do not
    // pass: white has far too much green and blue.
    bool IsRed(const std::vector<std::uint32_t>& pixels, Vector2 p) {
        const std::uint32_t pixel = At(pixels, static_cast<int>(p.x), static_cast<int>(p.y));
        return Red(pixel) > 200 && Green(pixel) < 60 && Blue(pixel) < 60;
    }

    std::unique_ptr<VirtualTable> table;
};

TEST_F(FrameRendererTest, TrackedCardContentFillsTheCardsProjectedOutlineAndNothingElse) {
    const VirtualTable::Card& card = table->cards()[1];
    table->view().target = card.place;
    table->view().distance = 0.35f;
    table->view().pitch = 55;
    table->view().yaw = 12;
    // Content is created by the recognition event, so some frames have to pass before the pixels
    // are read.
    Frames(3);
    ASSERT_TRUE(table->VisiblePose(card).has_value());

    const std::vector<Vector2> outline = Outline(card);
    ASSERT_EQ(outline.size(), 4u);
    const auto pixels = Pixels();
    int inside = 0;
    int outside = 0;
    const Vector2 centre = Inside(outline, 0.5f, 0.5f);
    // Nine steps each way, from 0.1 to 0.9, give the 81 points expected below.
    for (int i = 1; i < 10; ++i) {
        for (int j = 1; j < 10; ++j) {
            const float s = static_cast<float>(i) / 10;
            const float t = static_cast<float>(j) / 10;
            inside += IsRed(pixels, Inside(outline, s, t)) ? 1 : 0;
            // The same point pushed out to 1.5 times its distance from the centre, past the edge.
            const Vector2 p = Inside(outline, s, t);
            const Vector2 far = centre + (p - centre) * 1.5f;
            // Only the outermost points, 0.1 and 0.9, leave the card when pushed out: 0.4 from the
            // centre becomes 0.6, past the edge at 0.5. A point at 0.2 would reach just 0.45 and
            // still be red, so it is not counted.
            const bool pastEdge = std::abs(s - 0.5f) > 0.3f || std::abs(t - 0.5f) > 0.3f;
            if (pastEdge) {
                outside += IsRed(pixels, far) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(inside, 81);
    EXPECT_EQ(outside, 0);
    // The card beside it is seen but followed by no trackable: nothing is drawn on it.
    const std::vector<Vector2> other = Outline(table->cards()[2]);
    // The second card may be partly out of the view, and its centre is read only when its outline
    // is complete and its bottom-left corner lies within the window's width.
    if (other.size() == 4 && other[0].x > 0 && other[0].x < static_cast<float>(window->viewWidth())) {
        EXPECT_FALSE(IsRed(pixels, Inside(other, 0.5f, 0.5f)));
    }
}

// The same through the marker detector reading the table's grey frames: the card is found in the
// picture and its content drawn on it.
TEST_F(FrameRendererTest, ContentOfACardTheDetectorFindsSitsOnTheCard) {
    // Replaces the known poses installed by SetUp before any frame of this test runs, so the pose
    // now has to come from the picture itself.
    engine::ar::MarkerSource::Install(std::make_unique<AprilTagMarkerSource>(*table));
    const VirtualTable::Card& card = table->cards()[1];
    table->view().target = card.place;
    table->view().distance = 0.35f;
    table->view().pitch = 55;
    table->view().yaw = -15;
    Frames(3);
    const std::vector<Vector2> outline = Outline(card);
    ASSERT_EQ(outline.size(), 4u);
    const auto pixels = Pixels();
    int inside = 0;
    for (int i = 1; i < 10; ++i) {
        for (int j = 1; j < 10; ++j) {
            inside += IsRed(pixels, Inside(outline, static_cast<float>(i) / 10, static_cast<float>(j) / 10))
                          ? 1
                          : 0;
        }
    }
    EXPECT_EQ(inside, 81);
    const Vector2 centre = Inside(outline, 0.5f, 0.5f);
    // A quarter beyond each corner there must be no red, which catches content drawn too large or
    // shifted off the card.
    for (const Vector2& corner : outline) {
        EXPECT_FALSE(IsRed(pixels, centre + (corner - centre) * 1.25f));
    }
}

TEST_F(FrameRendererTest, ContentDisappearsWhenTheCardLeavesTheView) {
    const VirtualTable::Card& card = table->cards()[1];
    table->view().target = card.place;
    Frames(3);
    // Kept as a place in the window, not on the table, so the same pixel can be read again after
    // the camera has moved.
    const Vector2 centre = Inside(Outline(card), 0.5f, 0.5f);
    ASSERT_TRUE(IsRed(Pixels(), centre));

    // The camera comes close over another part of the table: the card is lost and the place it
    // was at shows the table.
    table->view().target = {card.place.x + 0.4f, card.place.y};
    table->view().distance = 0.15f;
    Frames(2);
    ASSERT_FALSE(table->VisiblePose(card).has_value());
    EXPECT_FALSE(IsRed(Pixels(), centre));
}

TEST(VirtualTableTest, PosesAgreeWithThePictureAndCardsOutOfViewAreNotSeen) {
    // No renderer is passed: poses and outlines are computed from the view alone.
    VirtualTable table(nullptr, {{1, "NightStand", {}, 0}, {2, "Paint", {}, 0}, {3, "FirePlace", {}, 0}});
    const VirtualTable::Card& card = table.cards()[0];
    table.view().target = card.place;
    table.view().pitch = 50;
    table.view().yaw = 30;
    const auto pose = table.VisiblePose(card);
    ASSERT_TRUE(pose.has_value());
    // The pose's centre, through the camera's intrinsics, is where the picture shows the card's centre.
    const float f = table.focalLength();
    // A pinhole projection: offset = focal length * x / z from the picture's middle. The y term is
    // subtracted because picture rows grow downwards while the pose's y points up.
    const Vector2 projected(VirtualTable::kWidth / 2.0f + f * pose->position.x / pose->position.z,
                            VirtualTable::kHeight / 2.0f - f * pose->position.y / pose->position.z);
    // The view aims at the card, so its centre has to fall on the middle of the picture, and its
    // distance from the lens has to be the view's own.
    EXPECT_NEAR(projected.x, VirtualTable::kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(projected.y, VirtualTable::kHeight / 2.0f, 0.5f);
    EXPECT_NEAR(glm::length(pose->position), table.view().distance, 1e-4f);
    // The marker faces the camera: its +z (into the table) points away from the lens.
    const engine::Vector3 normal = pose->rotation * engine::Vector3(0, 0, 1);
    // At a pitch of 50 degrees the value is about sin 50 = 0.77; a marker turned the wrong way
    // round would give a negative one.
    EXPECT_GT(normal.z, 0.5f);
    // Looking at the far corner of the table, the card is out of the picture.
    table.view().target = {0.55f, -0.4f};
    EXPECT_FALSE(table.VisiblePose(card).has_value());
    // Seen almost edge-on, nothing is read.
    table.view().target = card.place;
    // Pitch is measured up from the table's surface, so 10 degrees is a very flat look at a card
    // that is still in the middle of the picture.
    table.view().pitch = 10;
    EXPECT_FALSE(table.VisiblePose(card).has_value());
}

TEST(VirtualTableTest, TheGreyFrameShowsTheCardsCodeFrameOnLightPaperAndTheTorchBrightensIt) {
    VirtualTable table(nullptr, {{1, "NightStand", {}, 0}});
    const VirtualTable::Card& card = table.cards()[0];
    table.view().target = card.place;
    table.view().distance = 0.3f;
    const std::vector<std::uint8_t> grey = table.GreyFrame();
    ASSERT_EQ(grey.size(), static_cast<std::size_t>(VirtualTable::kWidth) * VirtualTable::kHeight);
    const std::vector<Vector2> outline = table.CardOutline(card);
    ASSERT_EQ(outline.size(), 4u);
    // Takes picture pixels, as CardOutline gives them, so no conversion to the window is needed
    // here.
    auto at = [&](Vector2 p) {
        return grey[static_cast<std::size_t>(p.y) * VirtualTable::kWidth + static_cast<std::size_t>(p.x)];
    };
    const Vector2 centre = (outline[0] + outline[1] + outline[2] + outline[3]) / 4.0f;
    // Scaling about the centre moves along the diagonals: 0.92 stops just short of the code's
    // corner, 1.12 lands just past it.
    for (const Vector2& corner : outline) {
        // Inside the code's black frame, and on the paper just around the code.
        EXPECT_LT(at(centre + (corner - centre) * 0.92f), 70);
        EXPECT_GT(at(centre + (corner - centre) * 1.12f), 140);
    }
    long dim = 0;
    for (std::uint8_t v : grey) {
        dim += v;
    }
    table.SetTorch(true);
    long lit = 0;
    for (std::uint8_t v : table.GreyFrame()) {
        lit += v;
    }
    // The whole frame has to gain more than a fifth: from 1000 to above 1200.
    EXPECT_GT(lit, dim + dim / 5);
}

TEST_F(FrameRendererTest, APictureFadesAsItsMaterialDissolves) {
    const VirtualTable::Card& card = table->cards()[1];
    table->view().target = card.place;
    Frames(3);
    const Vector2 centre = Inside(Outline(card), 0.5f, 0.5f);
    ASSERT_TRUE(IsRed(Pixels(), centre));

    auto& material = engine::Assets::Create<engine::Material>("Dissolving");
    // The value runs from 0, fully drawn, to 1, gone. Starting at 0 shows that the new material
    // alone does not change the picture.
    material.SetFloat("_DissolveValue", 0);
    auto* content = engine::Entity::Find("Content");
    ASSERT_NE(content, nullptr);
    content->GetComponent<engine::SpriteRenderer>()->SetSharedMaterial(&material);
    Frames(1);
    EXPECT_TRUE(IsRed(Pixels(), centre));
    const std::uint32_t before = At(Pixels(), static_cast<int>(centre.x), static_cast<int>(centre.y));

    material.SetFloat("_DissolveValue", 0.5f);
    Frames(1);
    const std::uint32_t half = At(Pixels(), static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_LT(Red(half), Red(before));
    // Half dissolved, the pixel is a mix of the sprite and the card below, so it loses red but
    // keeps more red than green.
    EXPECT_GT(Red(half), Green(half));

    material.SetFloat("_DissolveValue", 1);
    Frames(1);
    EXPECT_FALSE(IsRed(Pixels(), centre));
}

TEST_F(FrameRendererTest, AWordWrittenOnTrackedContentIsDrawnOnIt) {
    const VirtualTable::Card& card = table->cards()[1];
    table->view().target = card.place;
    Frames(3);
    const std::vector<Vector2> outline = Outline(card);
    // Counts white among 19 x 19 points spread over the card.
    auto white = [&](const std::vector<std::uint32_t>& pixels) {
        int count = 0;
        for (int i = 1; i < 20; ++i) {
            for (int j = 1; j < 20; ++j) {
                const Vector2 p = Inside(outline, static_cast<float>(i) / 20, static_cast<float>(j) / 20);
                const std::uint32_t pixel = At(pixels, static_cast<int>(p.x), static_cast<int>(p.y));
                count += Red(pixel) > 200 && Green(pixel) > 200 && Blue(pixel) > 200 ? 1 : 0;
            }
        }
        return count;
    };
    // The red sprite covers the white paper, so white found later can only come from the word.
    ASSERT_EQ(white(Pixels()), 0);

    // A word 3 cm high on the middle of the card's content.
    auto* content = engine::Entity::Find("Content");
    ASSERT_NE(content, nullptr);
    auto& word = engine::Entity::Create("Word", content);
    auto& label = word.AddComponent<engine::RichTextLabel>();
    label.text = "MOON";
    label.fontSize = 30;
    Frames(1);
    // Letters are thin and many sample points fall between their strokes, so a handful of hits is
    // enough.
    EXPECT_GT(white(Pixels()), 5);

    word.SetActive(false);
    Frames(1);
    EXPECT_EQ(white(Pixels()), 0);
}

TEST_F(FrameRendererTest, WithTheCameraBackgroundOffTheCameraSeesTheWorldAroundItInsteadOfThePicture) {
    auto& background =
        engine::Entity::Create("Camera Frame Renderer").AddComponent<engine::ar::CameraBackground>();
    // A red square 20 cm wide, a metre in front of the camera and facing it.
    engine::Transform& eye = engine::ar::TrackerSdk::Instance()->transform();
    auto& wall = engine::Entity::Create("Wall");
    // One unit along the camera's own forward direction puts the square in the middle of the view,
    // whichever way the camera looks.
    wall.transform().SetPosition(eye.position() + eye.forward());
    wall.transform().SetRotation(eye.rotation());
    wall.AddComponent<engine::SpriteRenderer>().sprite =
        &engine::Assets::Create<engine::Sprite>("Wall", 20.0f, 20.0f, engine::Color{1, 0, 0, 1});
    const int cx = window->viewWidth() / 2;
    const int cy = window->viewHeight() / 2;
    auto red = [](std::uint32_t pixel) { return Red(pixel) > 200 && Green(pixel) < 60 && Blue(pixel) < 60; };

    Frames(2);
    auto pixels = Pixels();
    EXPECT_FALSE(red(At(pixels, cx, cy))) << "with the picture on, only content on cards is drawn";
    // A pixel near the window's corner, clear of the red square, is read with the picture on and
    // again with it off.
    const std::uint32_t seen = At(pixels, 2, 2);
    EXPECT_GT(Red(seen) + Green(seen) + Blue(seen), 30u) << "the table is seen";

    // Switching off the entity that carries the CameraBackground is what turns the picture off and
    // lets the world be drawn.
    background.entity().SetActive(false);
    Frames(1);
    pixels = Pixels();
    EXPECT_TRUE(red(At(pixels, cx, cy)));
    const std::uint32_t corner = At(pixels, 2, 2);
    EXPECT_EQ(Red(corner) + Green(corner) + Blue(corner), 0u) << "no picture behind the world";
}

}  // namespace
}  // namespace lumora::frontend
