/*
 * Tests the merging of parts on a small character built from content files written in SetUp, and
 * on the shipped mage. The fixture gives the hero a mesh child, a two-bone skeleton and two
 * loadable part templates; the tests then attach the component, run frames until IsNeedUpdate is
 * false and inspect the "Model" child. The cases for ChangePart and the default slots call the
 * methods directly and run no frames. Together they pin down part order, dropped bones, copied
 * materials and the rule of one set-up per enabling.
 */
#include "battle/characters/AvatarPartControl.h"

#include "app/GameControl.h"
#include "app/testing/AppTestFixture.h"
#include "battle/characters/CharacterMaterialsControl.h"
#include "battle/scene/BattleComponents.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "foundation/resources/FileSystem.h"
#include "engine/render/RenderComponents.h"
#include "foundation/ui/UVOffsetControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A character "Hero" with its own mesh child "Body" (scrolling texture,
// material settings) and the bones Bip and Bip/Hand; part templates of hair
// (bones Hand and Extra, which the character lacks) and of a weapon.
class AvatarParts : public app_testing::AppTest {
 protected:
  // The component types are registered before any template is loaded, because the templates name
  // their components by type.
  void SetUp() override {
    AppTest::SetUp();
    engine::render::RegisterComponents();
    BattleComponents::RegisterTypes();
    WriteContent("Model/Tri.mesh", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})");
    WriteContent("Materials/Hair.mat", R"({"shader": "Standard"})");
    WriteContent("Materials/Blade.mat", R"({"shader": "Standard"})");
    // The renderer sits on a child here and on the root in the weapon template below, so
    // ChangeMesh has to find it in both places.
    WriteContent("Player/P_Test_HA_01.prefab", R"({"name": "Hair", "children": [
        {"name": "Skin", "components": [{"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": "Model/Tri",
            "sharedMaterials": ["Materials/Hair"], "bones": ["Hand", "Extra"]}}]},
        {"name": "Hand"}, {"name": "Extra"}]})");
    WriteContent("Player/P_Test_WP_01.prefab", R"({"name": "Blade", "components": [{"type": "SkinnedMeshRenderer",
        "fields": {"sharedMesh": "Model/Tri", "sharedMaterials": ["Materials/Blade"], "bones": ["Bip"]}}],
        "children": [{"name": "Bip"}]})");
    hero = engine::GameObject::Create("Hero");
    // A distinct layer, so that the test can tell whether the new child took it over.
    hero->set_layer(8);
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(hero->transform(), false);
    body->AddComponent<engine::SkinnedMeshRenderer>();
    // A recognisable value that must turn up again on "Model" after "Body" is destroyed.
    body->AddComponent<UVOffsetControl>()->scrollSpeedX = 0.5f;
    // Here the blade material merely marks the settings component; the same pointer must come back
    // in its copy.
    swap = engine::AssetCache::Shared<engine::Material>("Materials/Blade");
    body->AddComponent<CharacterMaterialsControl>()->m_NewMaterial = {swap};
    engine::GameObject* bip = engine::GameObject::Create("Bip");
    bip->transform()->SetParent(hero->transform(), false);
    // Hand lies one level deeper than Bip, so bones have to be collected from the whole hierarchy
    // and not just from direct children.
    engine::GameObject::Create("Hand")->transform()->SetParent(bip->transform(), false);
  }

  // Looked up anew on each call, since the child does not exist until a set-up has run.
  engine::GameObject* Model() const {
    engine::Transform* model = hero->transform()->Find("Model");
    return model ? model->gameObject() : nullptr;
  }

  engine::GameObject* hero = nullptr;
  std::shared_ptr<engine::Material> swap;
};

TEST_F(AvatarParts, TheSetUpMergesThePartsThatLoadOnceAndEndsTheMountWait) {
  // Brings up the application object first; without it Update would run the set-up on the
  // component itself and the task count below would not be zero.
  GameControl::Instance();
  auto* parts = hero->AddComponent<AvatarPartControl>();
  // No file is written for the middle path, so it fails to load between two parts that succeed.
  parts->PartList = {"Player/P_Test_HA_01", "Player/Missing_WP_01", "Player/P_Test_WP_01"};
  std::vector<bool> flags;
  std::size_t ownTasks = 0;
  // The condition doubles as a probe: each time it is evaluated it records the flag and the
  // highest number of tasks on the component.
  ASSERT_TRUE(rt().RunUntil(
      [&] {
        flags.push_back(parts->IsProcessIniting);
        ownTasks = std::max(ownTasks, parts->RunningTaskCount());
        return !parts->IsNeedUpdate();
      },
      60));
  // ProcessInit writes NowPartList and lowers the flag without a wait in between, so both changes
  // are seen together.
  EXPECT_FALSE(parts->IsProcessIniting);
  EXPECT_NE(std::find(flags.begin(), flags.end(), true), flags.end()) << "the flag was up during the set-up";
  // The path that failed is recorded as applied too, so it does not cause another set-up.
  EXPECT_EQ(parts->NowPartList, parts->PartList);
  EXPECT_EQ(ownTasks, 0u) << "the set-up ran on the application object";

  engine::GameObject* model = Model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->layer(), 8);
  // The mesh child is gone for good, while its scroller and material settings live on as copies on
  // "Model".
  EXPECT_EQ(hero->transform()->Find("Body"), nullptr) << "the character's own mesh is gone";
  ASSERT_NE(model->GetComponent<UVOffsetControl>(), nullptr);
  EXPECT_FLOAT_EQ(model->GetComponent<UVOffsetControl>()->scrollSpeedX, 0.5f);
  ASSERT_NE(model->GetComponent<CharacterMaterialsControl>(), nullptr);
  EXPECT_EQ(model->GetComponent<CharacterMaterialsControl>()->m_NewMaterial,
            std::vector<std::shared_ptr<engine::Material>>{swap});

  const auto* skin = model->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_NE(skin->sharedMesh, nullptr);
  EXPECT_EQ(skin->sharedMesh->subMeshCount(), 2) << "one sub-mesh per loaded part";
  // The triangle has three vertices and two of the three parts load: 2 * 3 = 6.
  EXPECT_EQ(skin->sharedMesh->vertexCount(), 6);
  std::vector<std::string> materials;
  for (const auto& material : skin->sharedMaterials) materials.push_back(material ? material->name : "");
  // The order is that of PartList, with no gap for the part that failed.
  EXPECT_EQ(materials, (std::vector<std::string>{"Hair", "Blade"}));
  EXPECT_NE(skin->sharedMaterials.front(), engine::AssetCache::Shared<engine::Material>("Materials/Hair"))
      << "the merged body draws with its own copies";
  std::vector<std::string> bones;
  for (const auto& bone : skin->bones) bones.push_back(bone ? bone->gameObject()->name() : "");
  // Hair brings Hand and Extra, the blade brings Bip; Extra has no namesake on the hero, which
  // leaves Hand and Bip.
  EXPECT_EQ(bones, (std::vector<std::string>{"Hand", "Bip"})) << "the bone without a namesake is dropped";
  // The temporary part copies have bones of the same names, so the names alone would not show
  // whose bones these are; the root does.
  for (const auto& bone : skin->bones) EXPECT_EQ(bone->root(), hero->transform()) << "the character's own bones";

  // At most once per enabling: a new list waits for the next enabling.
  parts->PartList = {"Player/P_Test_WP_01"};
  // StartInit is still up from the first run, so these frames change nothing.
  rt().RunFrames(5);
  EXPECT_TRUE(parts->IsNeedUpdate());
  // Switching off and on runs OnEnable, which clears StartInit and lets Update start again.
  parts->set_enabled(false);
  parts->set_enabled(true);
  ASSERT_TRUE(rt().RunUntil([&] { return !parts->IsNeedUpdate(); }, 60));
  // One sub-mesh, not three: the second run dropped what the first had collected and reused the
  // same "Model".
  EXPECT_EQ(Model()->GetComponent<engine::SkinnedMeshRenderer>()->sharedMesh->subMeshCount(), 1);
}

TEST_F(AvatarParts, ADirectSetUpCallsBackOnceAndNoPartsLeaveAnEmptyMesh) {
  auto* parts = hero->AddComponent<AvatarPartControl>();
  parts->StartInit = true;  // the per-frame check stays out of it
  parts->PartList = {};
  // An old entry makes the lists differ, so the check after the run proves that ProcessInit wrote
  // NowPartList, here to an empty list.
  parts->NowPartList = {"old"};
  int called = 0;
  // Started on the component itself, so this test needs no application object.
  parts->StartCoroutine(parts->ProcessInit([&] { ++called; }));
  rt().RunFrames(3);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(parts->IsProcessIniting);
  EXPECT_FALSE(parts->IsNeedUpdate());
  ASSERT_NE(Model(), nullptr);
  const auto* skin = Model()->GetComponent<engine::SkinnedMeshRenderer>();
  // With nothing collected Combine still assigns a mesh; it is empty rather than null.
  ASSERT_NE(skin->sharedMesh, nullptr);
  EXPECT_EQ(skin->sharedMesh->vertexCount(), 0);
  EXPECT_EQ(skin->sharedMesh->subMeshCount(), 0);
}

// One row of the table: PartList before, the paths handed to ChangePart, and PartList after. The
// name becomes the test's suffix.
struct ChangeCase {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> changes;
  std::vector<std::string> after;
};

// Takes the hero from AvatarParts, so each row starts with a fresh one.
class AvatarPartChange : public AvatarParts, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AvatarPartChange, ReplacesEachSlotInPlaceAndAddsNothing) {
  const ChangeCase& c = GetParam();
  auto* parts = hero->AddComponent<AvatarPartControl>();
  parts->PartList = c.before;
  parts->ChangePart(c.changes);
  EXPECT_EQ(parts->PartList, c.after);
}

// In the second row "q_WP_9" lacks the final "A", so it skips "p_WP_2A" and replaces "p_WP_1" at
// index 1. The third hands in arms, hair, face, yet the list keeps its order of hair, face, arms.
// In the last, "plain" carries no tag and no entry has the arm tag.
INSTANTIATE_TEST_SUITE_P(
    Slots, AvatarPartChange,
    ::testing::Values(
        ChangeCase{"SecondWeaponLeavesTheFirst", {"p_WP_1", "p_WP_2A"}, {"q_WP_9A"}, {"p_WP_1", "q_WP_9A"}},
        ChangeCase{"FirstWeaponLeavesTheSecond", {"p_WP_2A", "p_WP_1"}, {"q_WP_9"}, {"p_WP_2A", "q_WP_9"}},
        ChangeCase{"ArmsFaceAndHair", {"p_HA_1", "p_FC_1", "p_AR_1"}, {"q_AR_2", "q_HA_2", "q_FC_2"},
                   {"q_HA_2", "q_FC_2", "q_AR_2"}},
        ChangeCase{"NoSlotHeldAddsNothing", {"p_HA_1"}, {"q_AR_2", "plain"}, {"p_HA_1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AvatarParts, DefaultsGiveFourEmptySlotsAndOrderDoesNotCountAsAChange) {
  AvatarPartControl& parts = *hero->AddComponent<AvatarPartControl>();
  parts.PartList = {"p_HA_1"};
  // Null data means no character type, and no type has default parts, so the old hair path is
  // cleared and each of the four slots gets an empty string.
  parts.ResetPartList(nullptr);
  EXPECT_EQ(parts.PartList, (std::vector<std::string>{"", "", "", ""}));

  parts.PartList = {"p_HA_1", "p_AR_1"};
  parts.NowPartList = {"p_AR_1", "p_HA_1"};
  EXPECT_FALSE(parts.IsNeedUpdate());
  parts.NowPartList = {"p_AR_1", "p_FC_1"};
  EXPECT_TRUE(parts.IsNeedUpdate());
  // The one applied part is in PartList, but the sizes 1 and 2 differ, which is enough.
  parts.NowPartList = {"p_AR_1"};
  EXPECT_TRUE(parts.IsNeedUpdate());
  EXPECT_TRUE(parts.IsCanChangeAvatar());
}

TEST_F(AvatarParts, TheShippedMageIsMadeOfItsFourPartsOnItsOwnSkeleton) {
  // The shipped templates refer to other content, so whole folders are copied into the test's root
  // before the first load.
  for (const char* folder : {"Player", "Materials", "Animator", "Effect", "Sound"})
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / folder, root_ / "content" / folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  engine::GameObject* mage = engine::Resources::LoadTemplate("Player/P_Mage");
  ASSERT_NE(mage, nullptr);
  const auto* shipped = mage->GetComponent<AvatarPartControl>();
  ASSERT_NE(shipped, nullptr);
  // Four parts here are the basis for the four sub-meshes and four materials expected below.
  EXPECT_EQ(shipped->PartList.size(), 4u);
  // The mage's skeleton on a plain object, so only the parts are exercised.
  engine::GameObject* body = engine::GameObject::Create("Mage");
  FileSystem::InstantiateObject(mage->transform()->Find("Bip")->gameObject())->transform()->SetParent(
      body->transform(), false);
  // The copy is given the template's bone name again, because ChangeMesh matches bones by name.
  body->transform()->GetChild(0)->gameObject()->set_name("Bip");
  auto* parts = body->AddComponent<AvatarPartControl>();
  parts->PartList = shipped->PartList;
  ASSERT_TRUE(rt().RunUntil([&] { return !parts->IsNeedUpdate(); }, 60));
  const auto* skin = parts->m_TargetSkinnedMeshRender.get();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->sharedMesh->subMeshCount(), 4);
  EXPECT_EQ(skin->sharedMaterials.size(), 4u);
  // Bones are appended part by part and those without a namesake are dropped, so a missing bone
  // would lower this count.
  EXPECT_EQ(skin->bones.size(), 5u) << "every part bone has its namesake on the mage";
}

}  // namespace
