/*
 * Checks how materials and texts get back the shader or font they lack. SetUp loads a small table
 * from material to shader names, the tests build the damaged objects by hand without a real
 * bundle, and the static repair functions of AssetBundleControl are judged mostly by comparing
 * shaders and fonts by identity. The table is static state, which a test may load again with its
 * own rows.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/MaterialShaderNameData.h"
#include "foundation/resources/testing/BundleFixture.h"

#include <gtest/gtest.h>

namespace {

using resources_testing::BundleTest;

class ShaderFontRepair : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    // Shader comes before Name here and after it in the next test's table, so columns have to be
    // matched by their header and not by position.
    ASSERT_TRUE(MaterialShaderNameData::InitStaticData("Shader,Name\nBrask/Toon,Hero_Body\nLegacy/Diffuse,Rock\n"));
  }
  // A material as it comes out of a bundle: its shader is an object of its own.
  static std::shared_ptr<engine::Material> FromBundle(const std::string& material, const std::string& shader) {
    // Creates a new shader on each call, so it differs from the one Shader::Find returns even when
    // the names are equal.
    return std::make_shared<engine::Material>(std::make_shared<engine::Shader>(shader), material);
  }
};

TEST_F(ShaderFontRepair, AnUnnamedRowDoesNotCostTheTableItsOtherRows) {
  // The last row has no name and gets an empty key, which AllowsEmptyKey permits. The lookup in
  // capitals then shows that the Rock row survived.
  ASSERT_TRUE(MaterialShaderNameData::InitStaticData("Name,Shader\nRock,Legacy/Diffuse\n0,Brask/Toon\n,Brask/Toon\n"));
  const MaterialShaderNameData* rock = MaterialShaderNameData::GetStaticData("ROCK");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->Shader, "Legacy/Diffuse");
}

TEST_F(ShaderFontRepair, MaterialsAreBoundToTheClientsShaderOfTheRightName) {
  struct Case {
    const char* material;
    const char* shader;  // "" : the shader is missing
    const char* expected;
  };
  const Case cases[] = {
      {"HERO_BODY", "", "Brask/Toon"},             // looked up without regard to case
      {"Rock", "", "Legacy/Diffuse"},
      {"Outlined", "Brask/Toon_outline", "Brask/Toon"},  // outlines are off in this client
      {"Water", "Custom/Water", "Custom/Water"},  // same name, the client's own shader
  };
  for (const Case& c : cases) {
    auto material = FromBundle(c.material, c.shader);
    const auto before = material->shader();
    AssetBundleControl::ResetShader(material.get());
    EXPECT_EQ(material->shader(), engine::Shader::Find(c.expected)) << c.material;
    // Matters most for Water, whose shader name is the same before and after: only identity shows
    // that the shader was exchanged.
    EXPECT_NE(material->shader(), before) << c.material;
  }

  auto unknown = std::make_shared<engine::Material>(nullptr, "Unlisted");
  AssetBundleControl::ResetShader(unknown.get());
  EXPECT_TRUE(unknown->HasMissingShader()) << "a missing shader with no table row stays missing";
  // ResetShader also accepts game objects, so the cast selects the material overload. Returning
  // without a crash is the whole check.
  AssetBundleControl::ResetShader(static_cast<engine::Material*>(nullptr));
}

TEST_F(ShaderFontRepair, SkinnedRepairCoversEveryMaterialOfEveryRendererButWholeObjectsAreLeftAlone) {
  auto* character = engine::GameObject::Create("Character");
  auto* body = engine::GameObject::Create("Body");
  auto* weapon = engine::GameObject::Create("Weapon");
  body->transform()->SetParent(character->transform());
  weapon->transform()->SetParent(character->transform());
  // Switched off on purpose: the skinned repair has to reach renderers on inactive objects too.
  weapon->SetActive(false);
  auto shared = FromBundle("Hero_Body", "");
  auto* bodyRenderer = body->AddComponent<engine::Renderer>();
  bodyRenderer->sharedMaterials = {shared, FromBundle("Cloth", "Custom/Cloth")};
  auto* weaponRenderer = weapon->AddComponent<engine::Renderer>();
  weaponRenderer->sharedMaterials = {FromBundle("Blade", "Brask/Toon_outline")};

  // The overload for whole objects changes nothing: no material copies are made and the shader
  // stays missing.
  AssetBundleControl::ResetShader(character);
  EXPECT_FALSE(bodyRenderer->HasOwnMaterials());
  EXPECT_TRUE(shared->HasMissingShader());

  AssetBundleControl::ResetSkinRenderShader(character);
  EXPECT_EQ(bodyRenderer->sharedMaterials[0]->shader(), engine::Shader::Find("Brask/Toon"));
  EXPECT_EQ(bodyRenderer->sharedMaterials[1]->shader(), engine::Shader::Find("Custom/Cloth"));
  EXPECT_EQ(weaponRenderer->sharedMaterials[0]->shader(), engine::Shader::Find("Brask/Toon"));
  EXPECT_TRUE(shared->HasMissingShader()) << "the renderer's own copies are repaired, not the shared material";
}

TEST_F(ShaderFontRepair, TextsWithoutAFontGetTheSharedOneInactiveChildrenIncluded) {
  WriteContent("Font/NotoSansCJKsc-Black.ttf", "font");
  auto* panel = engine::GameObject::Create("Panel");
  auto* hidden = engine::GameObject::Create("Hidden");
  hidden->transform()->SetParent(panel->transform());
  // A search that skips inactive objects would miss the label on this child.
  hidden->SetActive(false);
  auto* title = panel->AddComponent<engine::Text>();
  auto* label = hidden->AddComponent<engine::Text>();
  auto own = std::make_shared<engine::Font>("Own");
  auto* styled = hidden->AddComponent<engine::Text>();
  // Already has a font, so the repair must not overwrite it with the shared one.
  styled->font = own;

  AssetBundleControl::ResetFont(panel);
  ASSERT_TRUE(title->font);
  EXPECT_EQ(title->font, FileSystem::Instance().Font());
  EXPECT_EQ(label->font, title->font);
  EXPECT_EQ(styled->font, own);
  AssetBundleControl::ResetFont(nullptr);
}

}  // namespace
