/*
 * Checks, frame by frame, what ends up on the renderers' materials: the hit flash and its fade,
 * colour looks and their reset, material swaps, and the translucent look of a hero behind a wall.
 * RendererEffectsTest builds a small body by hand and reads "_Flash" and "_Color" back from its
 * meshes. SeeThroughTest adds a battle, a hero and a camera to that fixture. The flash map is
 * built at the first look, so the tests set up their meshes, parts and swaps before they call one.
 */
#include "battle/characters/FlashControl.h"

#include "battle/characters/CharacterMaterialsControl.h"
#include "battle/characters/CharacterTransparentControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using combatant_testing::CombatantTest;

// MakeBody has to run before flash or mesh is used: both are null until then, and they point at
// the body made last.
class RendererEffectsTest : public CombatantTest {
 protected:
  // A body with a flash control and one renderer with the shader's two
  // properties, white and unbrightened.
  engine::GameObject* MakeBody(const std::string& name = "Body") {
    engine::GameObject* root = engine::GameObject::Create(name);
    flash = root->AddComponent<FlashControl>();
    mesh = AddMesh(root, "Mesh");
    return root;
  }
  // Each mesh gets a material of its own, so a value written to one cannot show up on another.
  static engine::SkinnedMeshRenderer* AddMesh(engine::GameObject* root, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    auto* renderer = go->AddComponent<engine::SkinnedMeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    material->SetColor("_Color", engine::Color::white());
    material->SetFloat("_Flash", 1);
    renderer->set_materials({material});
    return renderer;
  }
  static float FlashOf(engine::Renderer* r) { return r->material()->GetFloat("_Flash"); }

  FlashControl* flash = nullptr;
  engine::SkinnedMeshRenderer* mesh = nullptr;
};

TEST_F(RendererEffectsTest, HitFlashDecaysAndIsExactlyOneWhenFlashTimeRunsOut) {
  MakeBody();
  Frames(1);
  flash->Flash();
  EXPECT_TRUE(flash->enabled());
  EXPECT_FLOAT_EQ(flash->FlashValue, 15);
  // A frame of 0.05 s closes 0.4 of the gap to 1, so 15 falls to 9.4 here and to 6.04 in the next
  // frame.
  Frames(1, 0.05f);
  const float first = FlashOf(mesh);
  EXPECT_LT(first, 15);
  EXPECT_GT(first, 1);
  Frames(1, 0.05f);
  EXPECT_LT(FlashOf(mesh), first);
  // The seven frames add up to 0.35 s, which has to outlast the configured flash time. The fade
  // alone would leave about 1.39 by then, so an exact 1 shows that the end of the timer wrote it.
  Frames(5, 0.05f);
  EXPECT_EQ(FlashOf(mesh), 1.0f);
  EXPECT_FALSE(flash->enabled());
}

TEST_F(RendererEffectsTest, ColourLookHoldsTheFadeUntilResetRenderer) {
  MakeBody();
  MiscSetting::Instance().PowerBodyColor = engine::Color::red();
  Frames(1);
  flash->PowerBody();
  // Flash sets the value and the timer anew, but Update returns early during a colour look, so the
  // material keeps the 3.5 that PowerBody wrote.
  flash->Flash();
  Frames(30);
  EXPECT_FLOAT_EQ(FlashOf(mesh), 3.5f);
  EXPECT_EQ(mesh->material()->GetColor("_Color"), engine::Color::red());
  flash->ResetRenderer();
  EXPECT_FLOAT_EQ(FlashOf(mesh), 1);
  EXPECT_EQ(mesh->material()->GetColor("_Color"), engine::Color::white());
  EXPECT_FALSE(flash->IsChangeColor);
  EXPECT_FALSE(flash->enabled());
}

TEST_F(RendererEffectsTest, ShadowsParticlesAndPartsWithTheirOwnFlashNeverFlashWithTheBody) {
  engine::GameObject* root = MakeBody();
  engine::SkinnedMeshRenderer* shadow = AddMesh(root, "Shadow");
  engine::SkinnedMeshRenderer* sparks = AddMesh(root, "Sparks");
  sparks->gameObject()->AddComponent<engine::ParticleSystem>();
  engine::SkinnedMeshRenderer* part = AddMesh(root, "Part");
  part->gameObject()->AddComponent<FlashControl>();
  Frames(1);
  flash->Flash();
  // One frame of 0.01 s takes 15 only down to 13.88, so the mesh is still clearly bright.
  Frames(1, 0.01f);
  EXPECT_GT(FlashOf(mesh), 1);
  EXPECT_EQ(FlashOf(shadow), 1);
  EXPECT_EQ(FlashOf(sparks), 1);
  EXPECT_EQ(FlashOf(part), 1);
}

TEST_F(RendererEffectsTest, TransparentTemplateIgnoresHitFlashes) {
  MakeBody();
  flash->IsTransparent = true;
  Frames(1);
  flash->Flash();
  EXPECT_FALSE(flash->enabled());
}

TEST_F(RendererEffectsTest, MaterialSwapOnlyWithASetAndThenResetsReturnToIt) {
  engine::GameObject* root = MakeBody();
  auto* swap = mesh->gameObject()->AddComponent<CharacterMaterialsControl>();
  swap->transform()->SetParent(root->transform(), false);
  // Materials swap for the meshes under the swap component.
  auto before = mesh->material();
  // m_NewMaterial has not been filled yet, so the renderer must keep the very same material
  // object.
  swap->ChangeMaterials();
  EXPECT_EQ(mesh->material(), before);

  auto glow = std::make_shared<engine::Material>();
  glow->name = "Glow";
  glow->SetColor("_Color", engine::Color::red());
  swap->m_NewMaterial = {glow};
  swap->ChangeMaterials();
  EXPECT_EQ(mesh->material()->name, "Glow");
  // PowerBody builds the map after the swap, which makes Glow the saved look. ResetRenderer puts a
  // copy of it on the renderer, hence the checks by name and colour instead of by pointer.
  flash->PowerBody();
  flash->ResetRenderer();
  EXPECT_EQ(mesh->material()->name, "Glow");
  EXPECT_EQ(mesh->material()->GetColor("_Color"), engine::Color::red());
}

class SeeThroughTest : public RendererEffectsTest {
 protected:
  void SetUp() override {
    RendererEffectsTest::SetUp();
    MiscSetting::Instance().TranslucentMaterial = "Materials/Translucent";
    WriteContent("Materials/Translucent.mat", R"({"floats": {"_Flash": 1}})");
    BattleStageControl* battle = MakeBattle();
    hero = SetUpCombatant("Hero", "39003");
    battle->MainPlayerControl = hero;
    hero->gameObject()->AddComponent<CharacterTransparentControl>();
    body = hero->gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()[0];
    // A fresh material replaces the hero's own; from here on Translucent goes by the material's
    // name alone.
    body->set_materials({std::make_shared<engine::Material>()});

    engine::GameObject* eye = engine::GameObject::Create("MainCamera");
    eye->set_tag("MainCamera");
    eye->AddComponent<engine::Camera>();
    camera = eye->AddComponent<GameCameraControl>();
    camera->Length = 10;
    // The camera is at z -8 and a wall at z -4, with the same x and height, so the wall stands
    // between the camera and the origin.
    eye->transform()->SetPosition({0, 1, -8});
  }

  engine::GameObject* Wall(const std::string& name) {
    engine::GameObject* wall = engine::GameObject::Create(name);
    wall->set_layer(8);
    wall->transform()->SetPosition({0, 1, -4});
    wall->AddComponent<engine::BoxCollider>();
    wall->AddComponent<engine::MeshRenderer>();
    return wall;
  }
  bool Translucent() const { return body->material()->name == "Translucent"; }

  CharacterControl* hero = nullptr;
  engine::SkinnedMeshRenderer* body = nullptr;
  GameCameraControl* camera = nullptr;
};

TEST_F(SeeThroughTest, AWallMakesTheHeroTranslucentUntilTheNextClearFrame) {
  Frames(1);
  EXPECT_FALSE(Translucent());
  engine::GameObject* wall = Wall("Wall");
  Frames(1);
  EXPECT_TRUE(Translucent());
  // A second blocked frame shows that the look is held, not switched back and forth.
  Frames(1);
  EXPECT_TRUE(Translucent()) << "still blocked";
  wall->SetActive(false);
  Frames(1);
  EXPECT_FALSE(Translucent());
}

TEST_F(SeeThroughTest, AnObjectNamedBlockDoesNotCount) {
  // It has the place, layer and collider of the wall in the test above, so only the name makes the
  // difference.
  Wall("block_fence");
  Frames(2);
  EXPECT_FALSE(Translucent());
}

}  // namespace
