/*
 * Checks what cameras answer about points, the main camera, renderer visibility and the render
 * phase. The fixture fixes the screen at 1920 by 1080 before a test body runs, so expected pixels
 * can be written as plain numbers. The projection, lookup and visibility tests ask the camera or
 * renderer directly and mostly step no frame. The last test steps frames instead, because clearing
 * targets and calling onPostRender happen in the runtime's render phase.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/VectorExpect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {


namespace {

using engine::testing::ExpectNear;

class EngineCamera : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pixel expectations below rest on this size: the centre is (960, 540) and the aspect is
    // 1920/1080.
    Screen::SetDeviceSize(1920, 1080);
  }
  void TearDown() override {
    // Screen state is static, so without the reset the 960 by 540 resolution set by one test would
    // reach whatever runs next.
    Screen::Reset();
    EngineTest::TearDown();
  }

  // The camera sits on a game object of its own; tests get rid of it by destroying that object,
  // not through the returned pointer.
  static Camera* MakeCamera(const char* name, Vector3 position = {}, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

TEST_F(EngineCamera, WorldPointsLandOnTheScreenInPixelsFromTheBottomLeft) {
  constexpr float kAspect = 1920.0f / 1080.0f;
  struct Case {
    const char* what;
    Vector3 position, euler;
    bool orthographic;
    Vector3 world, screen;
  };
  // With a 90 degree field of view the half height equals the depth, so at depth 10 the top edge
  // is y = 10 and the right edge is 10 * kAspect. The orthographic rows expect a half height of 5
  // at every depth. A camera turned 90 degrees looks along +X with +Z on its left, hence x = 0 for
  // the point at z = -10 + 5 * kAspect.
  const Case cases[] = {
      {"straight ahead", {}, {}, false, {0, 0, 10}, {960, 540, 10}},
      {"top edge at 45 degrees up", {}, {}, false, {0, 10, 10}, {960, 1080, 10}},
      {"right edge", {}, {}, false, {10 * kAspect, 0, 10}, {1920, 540, 10}},
      {"behind has negative depth", {}, {}, false, {0, 0, -5}, {960, 540, -5}},
      {"moved and turned to +X", {0, 0, -10}, {0, 90, 0}, false, {5, 0, -10}, {960, 540, 5}},
      {"turned camera, left edge", {0, 0, -10}, {0, 90, 0}, false, {5, 0, -10 + 5 * kAspect}, {0, 540, 5}},
      {"orthographic top edge", {}, {}, true, {0, 5, 3}, {960, 1080, 3}},
      {"orthographic does not shrink with depth", {}, {}, true, {5 * kAspect, 0, 100}, {1920, 540, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* camera = MakeCamera("Camera", c.position, c.euler);
    camera->fieldOfView = 90.0f;
    camera->orthographic = c.orthographic;
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f);
    const Vector3 viewport = camera->WorldToViewportPoint(c.world);
    // Viewport coordinates are the pixels divided by the screen size, so the centre is (0.5, 0.5);
    // depth stays in world units.
    ExpectNear(viewport, {c.screen.x / 1920.0f, c.screen.y / 1080.0f, c.screen.z}, 1e-4f);
    // The z of a screen point is its depth, which is what makes the way back to one world point
    // possible, even behind the camera.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-3f);
    Destroy(camera->gameObject());
  }
}

// A camera that is moved and turned about all three axes makes a swapped axis or rotation order
// show up, which the straight cases could hide.
TEST_F(EngineCamera, ScreenToWorldUndoesWorldToScreen) {
  Camera* camera = MakeCamera("Camera", {3, 12, -20}, {35, -70, 5});
  camera->fieldOfView = 40.0f;
  const Vector3 points[] = {{0, 0, 0}, {4, 1, -3}, {-10, 5, 8}, {3, 12, -15}};
  for (bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    for (Vector3 p : points) ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f);
  }
  // The screen size is read when asked: a new resolution moves the answer.
  Screen::SetResolution(960, 540, true);
  // The loop above ends with orthographic set, so perspective has to be switched back on.
  camera->orthographic = false;
  for (Vector3 p : points) ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f);
  const Camera* straight = MakeCamera("Straight");
  // Straight ahead must now be the middle of 960 by 540, not of the device size.
  ExpectNear(straight->WorldToScreenPoint({0, 0, 1}), {480, 270, 1}, 1e-3f);
}

// Builds tagged cameras that must each be passed over for a different reason, then removes the
// candidates one by one.
TEST_F(EngineCamera, TheMainCameraIsTheFirstEnabledActiveOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("Untagged");
  Camera* disabled = MakeCamera("Disabled");
  disabled->gameObject()->set_tag("MainCamera");
  disabled->set_enabled(false);
  Camera* inactive = MakeCamera("Inactive");
  inactive->gameObject()->set_tag("MainCamera");
  inactive->gameObject()->SetActive(false);
  Camera* main = MakeCamera("Main Camera");
  main->gameObject()->set_tag("MainCamera");
  // An asset is a template outside the scene, so its tagged, enabled camera must not count.
  GameObject* asset = GameObject::CreateAsset("Template");
  asset->set_tag("MainCamera");
  asset->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);

  // This camera was created before the main one but enabled after it, so the order of enabling
  // decides and not that of creation.
  disabled->set_enabled(true);
  EXPECT_EQ(Camera::main(), main) << "the one enabled first";
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), disabled);
  Destroy(disabled->gameObject());
  // A frame runs after Destroy before the cameras are looked up again.
  rt().Step(0.0f);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u) << "only the untagged camera is left";
}

// No frame is stepped here: isVisible has to follow each change to a camera or renderer at once.
TEST_F(EngineCamera, ARendererIsVisibleInsideTheViewOfACameraThatDrawsItsLayer) {
  Camera* camera = MakeCamera("Camera");
  // Only bit 9 is set, so this camera draws layer 9 and no other.
  camera->cullingMask = 1 << 9;
  auto renderer = [](Vector3 at, int layer) {
    GameObject* go = GameObject::Create("Body");
    go->set_layer(layer);
    go->transform()->SetPosition(at);
    return go->AddComponent<MeshRenderer>();
  };
  MeshRenderer* seen = renderer({0, 0, 10}, 9);
  EXPECT_TRUE(seen->isVisible());
  EXPECT_FALSE(renderer({0, 0, 10}, 11)->isVisible()) << "layer not drawn";
  EXPECT_FALSE(renderer({0, 0, -10}, 9)->isVisible()) << "behind";
  // 50 across at depth 10 is about 79 degrees off the view axis.
  EXPECT_FALSE(renderer({50, 0, 10}, 9)->isVisible()) << "off to the side";
  EXPECT_FALSE(renderer({0, 0, 2000}, 9)->isVisible()) << "past the far plane";
  // The renderer is 10 away, so a distance of 8 hides it although it is well within the far plane.
  camera->layerCullDistances[9] = 8;
  EXPECT_FALSE(seen->isVisible()) << "past its layer's cull distance";
  camera->layerCullDistances[9] = 5000;
  EXPECT_TRUE(seen->isVisible());
  EXPECT_FALSE(renderer({0, 0, 2000}, 9)->isVisible()) << "a cull distance past the far plane stops at it";
  camera->layerCullDistances[9] = 0;
  seen->set_enabled(false);
  EXPECT_FALSE(seen->isVisible());
  // Switched on again so that the disabled camera is the only reason left for the last answer.
  seen->set_enabled(true);
  camera->set_enabled(false);
  EXPECT_FALSE(seen->isVisible()) << "no camera looks";
}

TEST_F(EngineCamera, TheRenderPhaseClearsTargetsAndRunsAfterRenderCallbacksInDepthOrder) {
  testing::LogCapture log;
  std::vector<std::string> order;
  auto target = std::make_shared<RenderTexture>(64, 64, 0);
  // The camera with the higher depth is created first, so creation order alone would give the
  // wrong sequence.
  Camera* late = GameObject::Create("Late")->AddComponent<Camera>();
  late->depth = 2;
  late->onPostRender = [&] { order.push_back(RenderTexture::active() ? "late with target" : "late"); };
  Camera* early = GameObject::Create("Early")->AddComponent<Camera>();
  early->depth = -1;
  early->clearFlags = CameraClearFlags::SolidColor;
  early->backgroundColor = Color(0, 0, 0, 0);
  early->targetTexture = target;
  // The callback records its call and draws before it throws, so both effects can be checked along
  // with the error. The throw must not leave the target active: the later camera would then report
  // "late with target".
  early->onPostRender = [&] {
    order.push_back(RenderTexture::active() == target.get() ? "early with target" : "early");
    RenderTexture::active()->Draw("model");
    throw std::runtime_error("broken model");
  };
  rt().Step(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"early with target", "late"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "broken model"), 1) << "logged, and the next camera still rendered";
  EXPECT_EQ(RenderTexture::active(), nullptr);
  EXPECT_EQ(target->drawn(), (std::vector<std::string>{"model"}));

  // Without the callback nothing draws, so an empty list shows that the clear removed last frame's
  // "model".
  early->onPostRender = nullptr;
  rt().Step(0.1f);
  EXPECT_TRUE(target->drawn().empty()) << "cleared every frame";
  // Two frames, one clear each.
  EXPECT_EQ(target->clearCount(), 2);
  early->gameObject()->SetActive(false);
  rt().Step(0.1f);
  EXPECT_EQ(target->clearCount(), 2) << "a disabled camera renders nothing";
}

}  // namespace
}  // namespace engine
