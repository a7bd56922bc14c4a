/*
 * Checks material parameters, the split between a renderer's shared and private materials, and
 * sprite tinting. Materials and sprites are created as assets and renderers as components, and
 * pointer comparisons then show who shares what. A renderer hands out the assigned asset until
 * material() or materials() is called; from then on its shared getters return the private copies
 * too.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/testing.h"

namespace engine {
namespace {

using RendererTest = testing::RuntimeTest;

TEST_F(RendererTest, MaterialParametersDefaultToZeroAndWhite) {
    auto& mat = Assets::Create<Material>("Glass", Color{0, 0, 1, 1});
    EXPECT_EQ(mat.GetFloat("_Dissolve"), 0.0f);
    // Reading an absent float gives 0 without adding the property, so HasProperty() is still false
    // after the GetFloat() above.
    EXPECT_FALSE(mat.HasProperty("_Dissolve"));
    mat.SetFloat("_Dissolve", 0.75f);
    mat.SetColor("_EmissionColor", Color{1, 0, 0, 1});
    EXPECT_EQ(mat.GetFloat("_Dissolve"), 0.75f);
    EXPECT_TRUE(mat.HasProperty("_Dissolve"));
    EXPECT_EQ(mat.GetColor("_EmissionColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(mat.GetColor("_Tint"), Color::White());
    // Setting "_Color" by name reaches the color field, so both ways of reading it agree.
    mat.SetColor("_Color", Color::Black());
    EXPECT_EQ(mat.color, Color::Black());

    Material& copy = Instantiate(mat);
    copy.SetFloat("_Dissolve", 0.25f);
    EXPECT_EQ(mat.GetFloat("_Dissolve"), 0.75f);
    EXPECT_EQ(copy.name, "Glass(Clone)");
}

TEST_F(RendererTest, MaterialGivesTheRendererItsOwnCopyAndSharedMaterialDoesNot) {
    auto& shared = Assets::Create<Material>("Metal");
    auto& a = Entity::Create("A").AddComponent<MeshRenderer>();
    auto& b = Entity::Create("B").AddComponent<MeshRenderer>();
    EXPECT_EQ(a.material(), nullptr);
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);

    EXPECT_EQ(b.sharedMaterial(), &shared);
    // Written before a.material() makes its copy, so the copy is expected to start with _Glow at 1
    // and diverge later.
    b.sharedMaterial()->SetFloat("_Glow", 1);
    EXPECT_EQ(a.sharedMaterial()->GetFloat("_Glow"), 1.0f);

    Material* own = a.material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(own->name, "Metal (Instance)");
    EXPECT_EQ(own->GetFloat("_Glow"), 1.0f);
    own->SetFloat("_Glow", 5);
    EXPECT_EQ(shared.GetFloat("_Glow"), 1.0f);
    EXPECT_EQ(a.material(), own);
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_EQ(b.sharedMaterial(), &shared);

    // Assigning a shared material again drops the copy.
    a.SetSharedMaterial(&shared);
    EXPECT_EQ(a.sharedMaterial(), &shared);
}

TEST_F(RendererTest, MaterialsCopiesEverySlotOnce) {
    auto& first = Assets::Create<Material>("First");
    auto& second = Assets::Create<Material>("Second");
    auto& r = Entity::Create("Cog").AddComponent<SkinnedMeshRenderer>();
    r.SetSharedMaterials({&first, &second});
    const std::vector<Material*> own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], &first);
    EXPECT_NE(own[1], &second);
    // Repeated calls return the same pointers; a fresh copy per call would break this comparison.
    EXPECT_EQ(r.materials(), own);
    EXPECT_EQ(r.sharedMaterials(), own);
    EXPECT_EQ(r.material(), own[0]);
}

TEST_F(RendererTest, SpriteRendererTakesTheAnimatedColour) {
    auto& sprite = Assets::Create<Sprite>("Dot", 64.0f, 32.0f, Color{1, 0, 0, 1});
    auto& r = Entity::Create("Dot").AddComponent<SpriteRenderer>();
    r.sprite = &sprite;
    EXPECT_EQ(r.color, Color::White());
    // The animated colour lands in the renderer's color, while the sprite asset stays red.
    static_cast<IColorAnimatable&>(r).SetAnimatedColor(Color{0, 1, 0, 0.5f});
    EXPECT_EQ(r.color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(r.sprite->rect.width, 64.0f);
    EXPECT_EQ(r.sprite->color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
