/*
 * Checks that renderers and filters change only their own copies of shared assets, that bounds
 * follow the object's transform, and that a mesh refuses arrays that do not fit. The copy tests
 * compare pointers to tell a shared asset from an own one, then change the copy and look at the
 * original.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <memory>

namespace engine {
namespace {

using ::testing::ElementsAre;
using EngineRender = testing::EngineTest;

TEST_F(EngineRender, ARendererChangesItsOwnMaterialCopiesNeverTheSharedOnes) {
  auto shared = std::make_shared<Material>(Shader::Find("Toon"), "Body");
  shared->set_color(Color::white());
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->sharedMaterials = {shared};
  b->sharedMaterials = {shared};

  // This first request makes the copy and puts it in the renderer's slot, which is why
  // sharedMaterial() returns the same pointer below.
  std::shared_ptr<Material> own = a->material();
  ASSERT_NE(own, shared);
  own->set_color(Color::red());
  own->set_mainTextureOffset({0.25f, 0.5f});
  EXPECT_EQ(a->material(), own) << "made once";
  EXPECT_EQ(a->sharedMaterial(), own) << "the copy is what it draws";
  EXPECT_EQ(shared->color(), Color::white());
  EXPECT_EQ(shared->mainTextureOffset(), Vector2::zero());
  EXPECT_EQ(b->sharedMaterial(), shared);

  auto flash = std::make_shared<Material>(Shader::Find("Flash"), "Flash");
  // The renderer has no copies of its own yet, so this also marks its slots as owned. That is why
  // the next material() returns flash itself and not a copy of it.
  b->set_material(flash);
  EXPECT_EQ(b->material(), flash) << "a material handed in is used as it is";
  b->set_sharedMaterial(shared);
  EXPECT_EQ(b->sharedMaterial(), shared);

  EXPECT_EQ(GameObject::Create("Empty")->AddComponent<MeshRenderer>()->material(), nullptr);
}

TEST_F(EngineRender, ARendererBoundsAreItsMeshBoxPlacedInTheWorld) {
  GameObject* go = GameObject::Create("Crate");
  auto* renderer = go->AddComponent<MeshRenderer>();
  go->transform()->SetPosition({1, 2, 3});
  EXPECT_EQ(renderer->bounds().center, (Vector3{1, 2, 3})) << "no mesh: an empty box at the object";
  EXPECT_EQ(renderer->bounds().size(), Vector3::zero());

  auto mesh = std::make_shared<Mesh>();
  ASSERT_TRUE(mesh->SetVertices({{-0.5f, 0, -1}, {0.5f, 1, 1}}));
  // The mesh has no triangles, and it is setting those that would refresh the bounds, so the test
  // asks for it directly.
  mesh->RecalculateBounds();
  go->AddComponent<MeshFilter>()->sharedMesh = mesh;
  go->transform()->SetLocalScale({2, 2, 2});
  // The local box has size (1, 1, 2) and centre (0, 0.5, 0). Scaling by 2 gives (2, 2, 4) and (0,
  // 1, 0), and the position (1, 2, 3) moves the centre to (1, 3, 3).
  const Bounds box = renderer->bounds();
  EXPECT_EQ(box.size(), (Vector3{2, 2, 4}));
  EXPECT_EQ(box.center, (Vector3{1, 3, 3}));

  renderer->shadowCastingMode = ShadowCastingMode::Off;
  renderer->receiveShadows = false;
  const MeshRenderer copy(*renderer);
  EXPECT_EQ(copy.shadowCastingMode, ShadowCastingMode::Off) << "a copy keeps the shadow settings";
  EXPECT_FALSE(copy.receiveShadows);
}

TEST_F(EngineRender, AMeshTakesOnlyArraysThatFitItsVertices) {
  Mesh mesh;
  // The log check further down finds the errors by this name.
  mesh.name = "Trail";
  // Vertices go in first, because the arrays after them are checked against their count.
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}}));
  ASSERT_TRUE(mesh.SetColors(std::vector<Color>(4, Color::white())));
  ASSERT_TRUE(mesh.SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
  EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 2));

  testing::LogCapture log;
  // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 4})) << "names a vertex that is not there";
  EXPECT_FALSE(mesh.SetTriangles({0, 1})) << "not whole triangles";
  EXPECT_FALSE(mesh.SetUV({{0, 0}})) << "one coordinate for four vertices";
  EXPECT_FALSE(mesh.SetColors(std::vector<Color>(3)));
  EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}, {1, 1, 1}})) << "the triangles name vertices 2 and 3";
  // One error for each of the five refused calls above.
  EXPECT_EQ(log.Count(LogLevel::Error, "'Trail'"), 5);
  EXPECT_THAT(mesh.triangles(), ElementsAre(0, 1, 2, 2, 1, 3)) << "nothing changed";
  EXPECT_EQ(mesh.vertexCount(), 4);
  EXPECT_EQ(mesh.uv().size(), 4u);

  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.triangles().empty());
  // The same kind of two-vertex array was refused above; with the triangles gone, no index can
  // point past the new count.
  EXPECT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}})) << "after a clear a mesh of any size fits";
}

TEST_F(EngineRender, AFiltersOwnMeshIsACopyOfTheSharedOne) {
  auto shared = std::make_shared<Mesh>();
  shared->SetVertices({{0, 0, 0}});
  auto* filter = GameObject::Create("Blade")->AddComponent<MeshFilter>();
  filter->sharedMesh = shared;
  const std::shared_ptr<Mesh> own = filter->mesh();
  ASSERT_NE(own, shared);
  // Emptying the copy must leave the shared mesh its one vertex, which shows that the arrays were
  // copied too and not just the pointer.
  own->Clear();
  EXPECT_EQ(shared->vertexCount(), 1);
  EXPECT_EQ(filter->mesh(), own);

  // With no shared mesh to copy, the filter makes an empty one instead of returning null.
  auto* fresh = GameObject::Create("Trail")->AddComponent<MeshFilter>();
  ASSERT_NE(fresh->mesh(), nullptr) << "an empty mesh of its own";
  EXPECT_EQ(fresh->mesh()->vertexCount(), 0);
}

}  // namespace
}  // namespace engine
