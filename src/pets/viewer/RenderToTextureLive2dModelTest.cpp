#include "pets/viewer/RenderToTextureLive2dModel.h"

#include "app/MiscSetting.h"
#include "engine/anim2d/Layered2D.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "pets/viewer/RenderToTextureControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using engine::layered2d::StandInModel;
using engine::layered2d::StandInMotionQueue;

// Seconds per step; the 0.3 s lead-in lasts about three of them.
constexpr float kFrame = 0.1f;

std::shared_ptr<engine::Layered2DFile> File(const std::string& name, const std::string& bytes) {
  auto file = std::make_shared<engine::Layered2DFile>();
  file->name = name;
  file->bytes = bytes;
  return file;
}

// The name goes into both the file, where it becomes the key in MotionMap, and the motion data.
// Motion("Lead.mtn", 0.3f) holds {"name": "Lead.mtn", "length": 0.300000}.
std::shared_ptr<engine::Layered2DFile> Motion(const std::string& name, float length) {
  return File(name, R"({"name": ")" + name + R"(", "length": )" + std::to_string(length) + "}");
}

// A model template with a 400 x 800 canvas and a lead-in "Lead.mtn" of 0.3 s
// beside looping motions, and an image to draw into.
class ModelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MiscSetting::ResetForTests();
    prefab = engine::GameObject::CreateAsset("Pet_1");
    auto* model = prefab->AddComponent<RenderToTextureLive2dModel>();
    model->mocFile = File("Pet_1.moc", R"({"canvasWidth": 400, "canvasHeight": 800, "parts": ["HEAD"]})");
    model->MotionFiles = {Motion("Lead.mtn", 0.3f), Motion("Main.mtn", 1.0f), Motion("Face.mtn", 1.0f),
                          Motion("Other.mtn", 1.0f)};
    model->OffsetPosition = {0, -0.5f, 0};
    model->ZoomSize = 1.25f;
    imageObject = engine::GameObject::Create("Live2D");
    image = imageObject->AddComponent<engine::RawImage>();
  }
  void TearDown() override {
    runtime_.reset();
    MiscSetting::ResetForTests();
    EngineTest::TearDown();
  }

  RenderToTextureLive2dModel* Make(engine::Transform* parent = nullptr) {
    auto* model = engine::Instantiate(*prefab, parent)->GetComponent<RenderToTextureLive2dModel>();
    // The image is set after the instance exists but before the first step, so Setup already finds
    // it when it assigns the texture.
    model->image = image;
    return model;
  }
  // The queues are made by InitMotionMap, so a test must step a frame or call SetMotion before it
  // uses Body or Face.
  static StandInMotionQueue& Body(RenderToTextureLive2dModel* m) {
    return static_cast<StandInMotionQueue&>(*m->MotionMgr);
  }
  static StandInMotionQueue& Face(RenderToTextureLive2dModel* m) {
    return static_cast<StandInMotionQueue&>(*m->FaceMotionMgr);
  }

  engine::GameObject* prefab = nullptr;
  engine::GameObject* imageObject = nullptr;
  engine::RawImage* image = nullptr;
};

TEST_F(ModelTest, SetUpOnItsFirstFrameWithItsOwnCameraTextureAndPlacement) {
  // The model starts under a parent so that the later check for a root object proves that Setup
  // detached it.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  RenderToTextureLive2dModel* model = Make(holder->transform());
  EXPECT_FALSE(model->IsInit);
  rt().Step(kFrame);
  ASSERT_TRUE(model->IsInit);

  engine::Camera* camera = model->live2DCamera.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 1.25f);
  EXPECT_EQ(camera->cullingMask, 0);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0);
  EXPECT_FALSE(camera->allowMSAA);
  EXPECT_FALSE(camera->allowHDR);
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);

  ASSERT_TRUE(model->RenderTexture);
  EXPECT_EQ(camera->targetTexture, model->RenderTexture);
  EXPECT_EQ(image->texture, model->RenderTexture);
  EXPECT_EQ(model->RenderTexture->width(), 1024);
  EXPECT_EQ(model->RenderTexture->height(), 1024);
  EXPECT_EQ(model->RenderTexture->depth(), 0) << "no depth buffer, whatever the screen's dots per inch";

  EXPECT_EQ(model->transform()->parent(), nullptr) << "a root object of the scene";
  EXPECT_FLOAT_EQ(model->transform()->localPosition().y, -0.5f);

  // Width 1.5 over a 400-wide canvas, centred on the origin; the array is
  // column-major, so its translation lands in the last column.
  EXPECT_FLOAT_EQ(model->matrix[0], 1.5f / 400);
  // The scale is 1.5 / 400 = 0.00375, which makes the 800-high canvas 3 units high. Centring moves
  // it by half of each side, -0.75 and -1.5.
  EXPECT_FLOAT_EQ(model->matrix[12], -0.75f);
  EXPECT_FLOAT_EQ(model->matrix[13], -1.5f);
  rt().Step(kFrame);
  // The drawn matrix is indexed by row and column, so array elements 12 and 13 must turn up at (0,
  // 3) and (1, 3).
  auto& drawn = static_cast<StandInModel&>(*model->live2DModel);
  EXPECT_FLOAT_EQ(drawn.drawMatrix(0, 3), -0.75f);
  EXPECT_FLOAT_EQ(drawn.drawMatrix(1, 3), -1.5f);
  EXPECT_FLOAT_EQ(drawn.drawMatrix(0, 0), 1.5f / 400);

  auto& blink = static_cast<engine::layered2d::StandInEyeBlink&>(*model->eyeBlink);
  EXPECT_EQ(blink.intervalMs, 3000);
  EXPECT_EQ(blink.closingMs + blink.closedMs + blink.openingMs, 300);
}

TEST_F(ModelTest, APooledTextureGoesToTheNextModelAndDestructionDoesNotPoolIt) {
  RenderToTextureLive2dModel* first = Make();
  RenderToTextureLive2dModel* second = Make();
  rt().Step(kFrame);
  ASSERT_TRUE(first->RenderTexture && second->RenderTexture);
  EXPECT_NE(first->RenderTexture, second->RenderTexture);
  const std::shared_ptr<engine::RenderTexture> released = first->RenderTexture;
  // Counted after both models have their textures, so any texture made later shows as a
  // difference.
  const int created = engine::RenderTexture::CreatedCount();

  // The release comes before the destruction; in the other order OnDestroy would free the texture
  // and the third model would need a new one.
  first->ReleaseTexture();
  EXPECT_EQ(first->RenderTexture, nullptr);
  EXPECT_EQ(first->live2DCamera->targetTexture, nullptr);
  engine::Destroy(first->gameObject());
  RenderToTextureLive2dModel* third = Make();
  rt().Step(kFrame);
  EXPECT_EQ(third->RenderTexture, released) << "the released texture, no new one";
  EXPECT_EQ(engine::RenderTexture::CreatedCount(), created);
  EXPECT_TRUE(RenderToTextureControl::Instance()->RenderTextures.empty());

  // Destroyed while holding its texture: the memory goes, the pool stays empty.
  const std::shared_ptr<engine::RenderTexture> held = second->RenderTexture;
  engine::Destroy(second->gameObject());
  rt().Step(kFrame);
  EXPECT_FALSE(held->IsCreated());
  EXPECT_TRUE(RenderToTextureControl::Instance()->RenderTextures.empty());
  // All three models share one image, and the third put its texture there last. Destroying the
  // second must therefore leave the image alone.
  EXPECT_EQ(image->texture, third->RenderTexture) << "the image kept the texture it shows";

  // The pool's object goes with every pooled texture.
  third->ReleaseTexture();
  // The third model held the same texture as the first, so it is now back in the pool and is freed
  // along with it.
  engine::Destroy(RenderToTextureControl::Instance()->gameObject());
  rt().Step(kFrame);
  EXPECT_FALSE(released->IsCreated());
}

TEST_F(ModelTest, ALeadInPlaysOnceThenTheMainMotionLoops) {
  RenderToTextureLive2dModel* model = Make();
  rt().Step(kFrame);
  model->SetMotion("Lead.mtn", "Main.mtn", false);
  EXPECT_EQ(model->NowMotion, "Main.mtn");
  EXPECT_THAT(Body(model).started, ElementsAre("Lead.mtn"));
  // Five frames are 0.5 s, enough for the 0.3 s lead-in to end and the main motion to follow.
  rt().RunFrames(5, kFrame);
  EXPECT_THAT(Body(model).started, ElementsAre("Lead.mtn", "Main.mtn"));
  EXPECT_TRUE(Body(model).looping);
  // Three seconds are three lengths of the main motion, so a motion that did not loop would have
  // finished.
  rt().RunFrames(30, kFrame);
  EXPECT_THAT(Body(model).started, ElementsAre("Lead.mtn", "Main.mtn")) << "looping, never restarted";
  EXPECT_FALSE(Body(model).IsFinished());

  // Without a lead-in, or with one that is not in the map, the main motion
  // starts at once.
  model->SetMotion("", "Other.mtn", false);
  model->SetMotion("Missing.mtn", "Main.mtn", false);
  // No frame is stepped after the two calls, which shows that both motions started inside
  // SetMotion.
  EXPECT_THAT(Body(model).started, ElementsAre("Lead.mtn", "Main.mtn", "Other.mtn", "Main.mtn"));
}

TEST_F(ModelTest, AFaceMotionStopsTheWaitingBodyTaskAndAnUnknownNameChangesNothing) {
  RenderToTextureLive2dModel* model = Make();
  rt().Step(kFrame);
  model->SetMotion("Lead.mtn", "Main.mtn", false);
  model->SetMotion("", "Face.mtn", true);
  // One second is well past the lead-in's end, so a body task still alive would have started the
  // main motion by now.
  rt().RunFrames(10, kFrame);
  EXPECT_THAT(Body(model).started, ElementsAre("Lead.mtn")) << "the body's main motion never starts";
  EXPECT_THAT(Face(model).started, ElementsAre("Face.mtn"));
  EXPECT_EQ(model->NowMotion, "Face.mtn");

  // The unknown name has to be rejected before the queue is stopped, or the face would freeze.
  model->SetMotion("", "Nope.mtn", true);
  EXPECT_EQ(model->NowMotion, "Face.mtn");
  EXPECT_THAT(Face(model).started, ElementsAre("Face.mtn"));
  EXPECT_FALSE(Face(model).IsFinished()) << "the face keeps playing";
}

TEST_F(ModelTest, AHiddenImageGetsOnlyTheClearedFrame) {
  RenderToTextureLive2dModel* model = Make();
  rt().Step(kFrame);
  // A motion is running before the image is hidden, so an empty drawing list can only come from
  // the hidden image.
  model->SetMotion("", "Main.mtn", false);
  imageObject->SetActive(false);
  const int clears = model->RenderTexture->clearCount();
  rt().Step(kFrame);
  EXPECT_EQ(model->RenderTexture->clearCount(), clears + 1);
  EXPECT_TRUE(model->RenderTexture->drawn().empty());
  EXPECT_FLOAT_EQ(model->RenderTexture->clearColor().a, 0);

  imageObject->SetActive(true);
  rt().Step(kFrame);
  // The body motion outlived the hidden frame and is drawn again without a new request.
  EXPECT_THAT(model->RenderTexture->drawn(), ElementsAre("Main.mtn"));
  model->image = nullptr;
  rt().Step(kFrame);
  EXPECT_TRUE(model->RenderTexture->drawn().empty());
}

TEST_F(ModelTest, StandInMotionsEndAfterTheirLengthOfGameTime) {
  engine::layered2d::StandInRuntime runtime;
  // Text that is not JSON, a canvas with zero width and a motion without a length are all refused
  // with null.
  EXPECT_EQ(runtime.LoadModel("not json"), nullptr);
  EXPECT_EQ(runtime.LoadModel(R"({"canvasWidth": 0, "canvasHeight": 5})"), nullptr);
  EXPECT_EQ(runtime.LoadMotion(R"({"name": "x"})"), nullptr);
  std::shared_ptr<engine::layered2d::Motion> motion = runtime.LoadMotion(R"({"name": "x", "length": 0.25})");
  ASSERT_NE(motion, nullptr);
  StandInMotionQueue queue;
  EXPECT_TRUE(queue.IsFinished());
  motion->SetLoop(false);
  queue.StartMotion(motion, false);
  // After 0.2 s the 0.25 s motion still runs; the next step brings it to 0.3 s, past its end.
  rt().Step(0.2f);
  EXPECT_FALSE(queue.IsFinished());
  rt().Step(0.1f);
  EXPECT_TRUE(queue.IsFinished());
  motion->SetLoop(true);
  queue.StartMotion(motion, false);
  // One second is four lengths of the motion, yet looping keeps the queue unfinished until
  // FinishNow.
  rt().RunFrames(10, 0.1f);
  EXPECT_FALSE(queue.IsFinished());
  queue.FinishNow();
  EXPECT_TRUE(queue.IsFinished());
}

}  // namespace
