/*
 * Turns a model file and its motions into a picture in a render texture, frame by frame. Start
 * runs Setup, which loads the model, takes a texture from the shared pool and hangs OnRenderObject
 * on the camera; from then on that callback poses and draws the model. SetMotion feeds the two
 * motion queues through the CoMotion coroutine, which waits out a lead-in, and the callback
 * applies what the queues hold. ChangeClothes swaps the model between two draws. The texture
 * leaves through ReleaseTexture, which pools it, or OnDestroy, which frees it.
 */
#include "pets/viewer/RenderToTextureLive2dModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/resources/TextAsset.h"
#include "pets/viewer/RenderToTextureControl.h"

#include <utility>

namespace layered2d = engine::layered2d;

RenderToTextureLive2dModel::RenderToTextureLive2dModel() : eyeBlink(layered2d::Current().CreateEyeBlink()) {}

// MotionMap is not copied, so each copy loads its own motions. CoMotion sets the loop flag on the
// motion objects themselves, and a shared map would let one character change how another's motion
// plays.
RenderToTextureLive2dModel::RenderToTextureLive2dModel(const RenderToTextureLive2dModel& other)
    : Behaviour(other),
      mocFile(other.mocFile),
      textures(other.textures),
      ZoomSize(other.ZoomSize),
      OffsetPosition(other.OffsetPosition),
      MotionFiles(other.MotionFiles),
      DefaultPreMotion(other.DefaultPreMotion),
      DefaultMotion(other.DefaultMotion),
      GameRoleIndex(other.GameRoleIndex),
      IsLoadWeapon(other.IsLoadWeapon),
      IsCanChangePart(other.IsCanChangePart),
      TestMotionBody(other.TestMotionBody),
      TestMotionFace(other.TestMotionFace),
      TestMotion(other.TestMotion),
      eyeBlink(layered2d::Current().CreateEyeBlink()) {}

void RenderToTextureLive2dModel::Start() { Setup(); }

void RenderToTextureLive2dModel::Setup() {
  if (IsInit) return;
  layered2d::Runtime& runtime = layered2d::Current();
  runtime.Init();
  if (mocFile) live2DModel = runtime.LoadModel(mocFile->bytes);
  // Set-up carries on without a model, so IsInit still becomes true and an owner waiting for it
  // does not wait forever.
  if (!live2DModel) engine::Log::Errorf("[RenderToTextureLive2dModel] '{}' has no model data that loads", name());

  if (live2DModel) {
    // Setup reads refRoleData once, so SetDisplayRole has to come before the first frame to count
    // here. In this branch no texture is bound to the model; the head texture is only kept for
    // ChangeClothes to bind.
    if (refRoleData && IsCanChangePart) {
      // The outfit arrives through ChangeClothes.
      if (textures.size() > 1) HeadTexture = textures[1];
    } else {
      for (std::size_t i = 0; i < textures.size(); ++i)
        if (textures[i]) live2DModel->SetTexture(static_cast<int>(i), textures[i]);
      if (textures.size() > 1) HeadTexture = textures[1];
      if (textures.size() > 2) WeaponTexture = textures[2];
    }
  }
  InitMotionMap();
  setCamera();
  setRenderTexture();
  setModelMatrix();
  setEyeBlink();

  engine::Transform* t = transform();
  t->SetParent(nullptr, true);
  t->SetLocalPosition(engine::Vector3{});
  t->SetLocalPosition(OffsetPosition);

  // NowMotion is already filled when an owner's SetMotion took effect before this first frame, and
  // the default must not replace that motion.
  if (!DefaultMotion.empty() && NowMotion.empty()) SetMotion(DefaultPreMotion, DefaultMotion, false);
  IsInit = true;
}

// Both Setup and SetMotion call this, so a motion may be asked for before set-up. The map's keys
// are file names: of two files with the same name the later one wins, and a file that does not
// load is left out and then counts as an unknown name.
void RenderToTextureLive2dModel::InitMotionMap() {
  if (!MotionMap) {
    MotionMap.emplace();
    for (const std::shared_ptr<engine::Layered2DFile>& file : MotionFiles) {
      if (!file) continue;
      std::shared_ptr<layered2d::Motion> motion = layered2d::Current().LoadMotion(file->bytes);
      if (!motion) {
        engine::Log::Warningf("[RenderToTextureLive2dModel] motion '{}' of '{}' does not load", file->name, name());
        continue;
      }
      (*MotionMap)[file->name] = std::move(motion);
    }
  }
  if (!MotionMgr) MotionMgr = layered2d::Current().CreateMotionQueue();
  if (!FaceMotionMgr) FaceMotionMgr = layered2d::Current().CreateMotionQueue();
}

void RenderToTextureLive2dModel::setCamera() {
  engine::Camera* camera = live2DCamera.get();
  if (!camera) camera = gameObject()->AddComponent<engine::Camera>();
  live2DCamera = camera;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color(0, 0, 0, 0);
  camera->orthographic = true;
  camera->orthographicSize = ZoomSize;
  // With an empty mask the camera draws no scene objects; the model comes only from the callback
  // below. The clear colour's zero alpha leaves the area around the character transparent in the
  // UI.
  camera->cullingMask = 0;
  camera->nearClipPlane = 0;
  camera->allowMSAA = false;
  camera->allowHDR = false;
  // The callback holds a Ref and tests it, so a camera that renders after this component is gone
  // does nothing.
  engine::Ref<RenderToTextureLive2dModel> self = this;
  camera->onPostRender = [self] {
    if (self) self->OnRenderObject();
  };
}

void RenderToTextureLive2dModel::setRenderTexture() {
  RenderTexture = RenderToTextureControl::Instance()->CreateTexture();
  if (live2DCamera) live2DCamera->targetTexture = RenderTexture;
  SetTextureToRawImage();
}

// Scales the canvas to a width of 1.5 units, keeps its proportions and centres it on the origin. A
// canvas of 1000 x 500 gets the scale 0.0015, becomes 0.75 high and moves by -0.75 and -0.375.
void RenderToTextureLive2dModel::setModelMatrix() {
  if (!live2DModel) return;
  layered2d::ModelMatrix placement(live2DModel->GetCanvasWidth(), live2DModel->GetCanvasHeight());
  placement.SetWidth(1.5f);
  placement.SetCenterPosition(0, 0);
  matrix = placement.GetArray();
}

void RenderToTextureLive2dModel::setEyeBlink() {
  if (!eyeBlink) return;
  // Times are in milliseconds: closing, closed and opening take 100 each.
  eyeBlink->SetInterval(3000);
  eyeBlink->SetEyeMotion(100, 100, 100);
}

void RenderToTextureLive2dModel::OnEnable() { SetTextureToRawImage(); }

void RenderToTextureLive2dModel::SetTextureToRawImage() {
  // While no texture is held, before set-up or after ReleaseTexture, this empties the image.
  if (engine::RawImage* raw = image.get()) raw->texture = RenderTexture;
}

void RenderToTextureLive2dModel::ReleaseTexture() {
  if (!RenderTexture) return;
  // The camera lets go before the texture enters the pool; otherwise it would go on clearing a
  // texture that the next model may already be using.
  if (live2DCamera) live2DCamera->targetTexture = nullptr;
  RenderToTextureControl::Instance()->RenderTextures.push_back(std::move(RenderTexture));
  RenderTexture = nullptr;
}

void RenderToTextureLive2dModel::SetMotion(const std::string& inPreMotion, const std::string& inName,
                                           bool IsFaceMotion) {
  // The request is recorded even if nothing comes of it, as with an unknown name or an inactive
  // object. An inactive object does not catch up on the motion when it is enabled again.
  Motions.push_back({inPreMotion, inName, IsFaceMotion});
  InitMotionMap();
  // This stops a lead-in that is still waiting, on either queue, so its main motion never starts.
  // The motion already playing on the queue is not stopped here.
  StopAllCoroutines();
  if (!isActiveAndEnabled()) return;
  StartCoroutine(CoMotion(IsFaceMotion ? FaceMotionMgr : MotionMgr, inPreMotion, inName));
}

void RenderToTextureLive2dModel::SetDefaultMotion() { SetMotion(DefaultPreMotion, DefaultMotion, false); }

// Runs up to its first wait inside SetMotion, so without a lead-in the main motion has started
// when SetMotion returns. An unknown main name leaves before the queue is touched, and the current
// motion plays on. NowMotion names the main motion even while the lead-in plays, and body and face
// share it.
engine::Task RenderToTextureLive2dModel::CoMotion(std::shared_ptr<layered2d::MotionQueue> inQueue,
                                                  std::string inPreMotion, std::string inName) {
  auto found = MotionMap->find(inName);
  if (found == MotionMap->end() || !inQueue) co_return;
  std::shared_ptr<layered2d::Motion> motion = found->second;
  NowMotion = inName;
  inQueue->StopAllMotions();
  if (!inPreMotion.empty()) {
    if (auto lead = MotionMap->find(inPreMotion); lead != MotionMap->end()) {
      // The flag is set before each start because one motion can serve as a lead-in now and as a
      // looping main motion later. A lead-in left looping would never finish, and the wait below
      // would not end.
      lead->second->SetLoop(false);
      inQueue->StartMotion(lead->second, false);
      do {
        co_yield engine::WaitForEndOfFrame{};
      } while (!inQueue->IsFinished());
    }
  }
  motion->SetLoop(true);
  inQueue->StartMotion(motion, false);
}

void RenderToTextureLive2dModel::OnRenderObject() {
  engine::RawImage* raw = image.get();
  if (!raw || !raw->gameObject()->activeInHierarchy()) return;
  if (TestMotion) {
    TestMotion = false;
    SetMotion("", TestMotionBody, false);
    // The second call stops the coroutines but does not cut the body motion: with no lead-in, the
    // first call has already started it.
    SetMotion("", TestMotionFace, true);
  }
  transform()->SetLocalPosition(OffsetPosition);
  if (live2DCamera) live2DCamera->orthographicSize = ZoomSize;
  if (!live2DModel) return;
  // Value i of the runtime's array is element i in column-major order.
  engine::Matrix4x4 m = engine::Matrix4x4::identity();
  // For example, i = 12 goes to row 0, column 3, which holds the horizontal shift.
  for (int i = 0; i < 16; ++i) m.m[i % 4][i / 4] = matrix[static_cast<std::size_t>(i)];
  live2DModel->SetMatrix(m);
  if (MotionMgr) MotionMgr->UpdateParam(*live2DModel);
  if (FaceMotionMgr) FaceMotionMgr->UpdateParam(*live2DModel);
  // Both queues write their parameters before Update, and Draw comes last, so the picture shows
  // this frame's pose.
  live2DModel->Update();
  live2DModel->Draw();
}

void RenderToTextureLive2dModel::SetAvatarPart(const std::vector<std::string>& inPartNameList, bool IsShow) {
  for (const std::string& part : inPartNameList) SetAvatarPart(part, IsShow);
}

// The opacity is set on the current model object, so it has to be set again after ChangeClothes
// has put in a new one.
void RenderToTextureLive2dModel::SetAvatarPart(const std::string& inPartName, bool IsShow) {
  if (live2DModel) live2DModel->SetPartsOpacity(inPartName, IsShow ? 1.0f : 0.0f);
}

// Loads the texture first and then the model data, and changes nothing until both are there and
// the model is built; any failure leaves the old outfit in place. With a weapon, "Hero" loads the
// texture "Hero" and the data "Hero_W" plus the runtime's suffix.
engine::Task RenderToTextureLive2dModel::ChangeClothes(std::string inMocFileName, bool isIncludeWeapon) {
  engine::Ref<RenderToTextureLive2dModel> self = this;
  bool textureDone = false;
  std::shared_ptr<engine::Texture2D> texture;
  FileSystem::Instance().LoadTexture2DAsync(inMocFileName, [&textureDone, &texture](std::shared_ptr<engine::Texture2D> t) {
    texture = std::move(t);
    textureDone = true;
  });
  while (!textureDone) co_yield engine::WaitForEndOfFrame{};
  // The component may have been destroyed during the wait, so this test comes before any use of
  // its members.
  if (!self) co_return;
  std::string dataName = inMocFileName;
  if (isIncludeWeapon) dataName += "_W";
  dataName += layered2d::Current().ModelDataSuffix();
  bool dataDone = false;
  std::shared_ptr<TextAsset> data;
  FileSystem::Instance().LoadTextAsync(dataName, [&dataDone, &data](std::shared_ptr<TextAsset> t) {
    data = std::move(t);
    dataDone = true;
  });
  while (!dataDone) co_yield engine::WaitForEndOfFrame{};
  if (!self || !texture || !data) co_return;
  auto file = std::make_shared<engine::Layered2DFile>();
  file->name = dataName;
  file->bytes = data->text;
  std::shared_ptr<layered2d::Model> model = layered2d::Current().LoadModel(file->bytes);
  if (!model) co_return;
  mocFile = std::move(file);
  live2DModel = std::move(model);
  live2DModel->SetTexture(0, texture);
  if (HeadTexture) live2DModel->SetTexture(1, HeadTexture);
  if (WeaponTexture) live2DModel->SetTexture(2, WeaponTexture);
}

void RenderToTextureLive2dModel::OnDestroy() {
  // Models can share one image, and a later one may have put its own texture there, so only this
  // model's texture is taken out.
  if (engine::RawImage* raw = image.get(); raw && RenderTexture && raw->texture == RenderTexture) raw->texture = nullptr;
  if (RenderTexture) {
    if (live2DCamera) live2DCamera->targetTexture = nullptr;
    RenderTexture->Release();
    RenderTexture = nullptr;
  }
  if (live2DModel) {
    for (std::size_t i = 0; i < textures.size(); ++i) live2DModel->ReleaseTexture(static_cast<int>(i));
    live2DModel->Release();
  }
  textures.clear();
}
