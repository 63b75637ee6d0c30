/*
 * Checks how meshes are merged and how they load from template files. The merge tests build small
 * triangles in code and look at the resulting indices, sub-meshes and texture coordinates. The
 * asset tests write JSON content first, then load it through the same path-based calls the game
 * uses, so the render components have to be registered before a template is read.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<Mesh> Triangle(float x, bool withUV) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
  if (withUV) mesh->SetUV({{0, 0}, {1, 0}, {0, 1}});
  mesh->SetTriangles({0, 1, 2});
  return mesh;
}

TEST(Mesh, CombineKeepsOneSubMeshPerEntryWithIndicesMovedPastTheEarlierVertices) {
  Mesh combined;
  combined.SetVertices({{9, 9, 9}});
  // The second triangle's indices 0, 1, 2 become 3, 4, 5 because three vertices come before it.
  // The null entry takes no sub-mesh slot, so that triangle is sub-mesh 1, not 2.
  combined.CombineMeshes({{Triangle(0, true), 0}, {nullptr, 0}, {Triangle(5, true), 0}});
  EXPECT_EQ(combined.vertexCount(), 6) << "the old vertices are gone, the empty entry adds nothing";
  ASSERT_EQ(combined.subMeshCount(), 2);
  EXPECT_EQ(combined.GetTriangles(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(combined.GetTriangles(1), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(combined.uv().size(), 6u);
  // The second triangle starts at x = 5 and is one unit wide, so a right edge of 6 shows that the
  // merge refreshed the bounds.
  EXPECT_EQ(combined.bounds().max().x, 6.0f);

  combined.CombineMeshes({{Triangle(0, true), 0}, {Triangle(5, false), 0}}, true);
  EXPECT_EQ(combined.subMeshCount(), 1);
  EXPECT_EQ(combined.triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(combined.uv().empty()) << "one part without texture coordinates drops them all";

  combined.CombineMeshes({});
  EXPECT_EQ(combined.vertexCount(), 0);
  EXPECT_EQ(combined.subMeshCount(), 0);
}

class MeshAsset : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    render::RegisterComponents();
  }
};

TEST_F(MeshAsset, ATemplateNamesItsSkinnedMeshByPathAndItsBonesByObjectPath) {
  WriteContent("Model/Quad.mesh", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0],[1,1,0]],
      "uv": [[0,0],[1,0],[0,1],[1,1]], "triangles": [[0,1,2],[1,3,2]]})");
  // Skin is listed before Bip, so its bone paths name objects that come later in the template;
  // they must still resolve.
  WriteContent("Model/Part.prefab", R"({"name": "Part", "children": [
      {"name": "Skin", "components": [{"type": "SkinnedMeshRenderer",
          "fields": {"sharedMesh": "Model/Quad", "bones": ["Bip/Hand", "Bip"], "rootBone": "Bip"}}]},
      {"name": "Bip", "children": [{"name": "Hand"}]}]})");
  GameObject* part = Resources::LoadTemplate("Model/Part");
  ASSERT_NE(part, nullptr);
  const auto* skin = part->GetComponentInChildren<SkinnedMeshRenderer>(true);
  ASSERT_NE(skin, nullptr);
  ASSERT_NE(skin->sharedMesh, nullptr);
  EXPECT_EQ(skin->sharedMesh->name, "Quad");
  ASSERT_EQ(skin->sharedMesh->subMeshCount(), 2);
  EXPECT_EQ(skin->sharedMesh->GetTriangles(1), (std::vector<int>{1, 3, 2}));
  ASSERT_EQ(skin->bones.size(), 2u);
  ASSERT_TRUE(skin->bones[0]);
  EXPECT_EQ(skin->bones[0]->gameObject()->name(), "Hand");
  EXPECT_EQ(skin->rootBone.get(), skin->bones[1].get());

  testing::LogCapture log;
  // The only valid index is 0, so a file naming 1 and 2 must give no mesh at all, with one logged
  // error.
  WriteContent("Model/Broken.mesh", R"({"vertices": [[0,0,0]], "triangles": [0, 1, 2]})");
  EXPECT_EQ(AssetCache::Shared<Mesh>("Model/Broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Broken.mesh"), 1);
}

}  // namespace
}  // namespace engine
