#pragma once

#include "engine/anim2d/Layered2D.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoleData;

// One layered 2D character (a pet, or a hero of the story dialogue) drawn by
// a camera of its own into a pooled render texture that a UI raw image
// (`image`, set by the owner) shows. The body and the face play on separate
// motion queues, so an expression changes without cutting a body motion.
//
// Authored as a template; the owner instantiates it, sets `image`, waits for
// IsInit and drives SetMotion. It sets itself up on its first frame, holds
// its texture until ReleaseTexture (the owner then destroys it) or its
// destruction, which frees the texture without pooling it. Drawing happens
// only while `image` is set and active; the camera still clears the texture
// every frame.
//
// Main thread only.
class RenderToTextureLive2dModel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RenderToTextureLive2dModel";

  std::shared_ptr<engine::Layered2DFile> mocFile;
  std::vector<std::shared_ptr<engine::Texture2D>> textures;
  float ZoomSize = 1;
  engine::Vector3 OffsetPosition;
  std::vector<std::shared_ptr<engine::Layered2DFile>> MotionFiles;
  // Built once, on first need.
  std::optional<std::map<std::string, std::shared_ptr<engine::layered2d::Motion>>> MotionMap;
  std::shared_ptr<engine::layered2d::MotionQueue> MotionMgr;
  std::shared_ptr<engine::layered2d::MotionQueue> FaceMotionMgr;
  std::shared_ptr<engine::layered2d::Model> live2DModel;
  std::string NowMotion;
  std::string DefaultPreMotion;
  std::string DefaultMotion;
  const RoleData* refRoleData = nullptr;
  int GameRoleIndex = -1;
  bool IsLoadWeapon = true;
  std::shared_ptr<engine::Texture2D> HeadTexture;
  std::shared_ptr<engine::Texture2D> WeaponTexture;
  bool IsCanChangePart = true;
  std::string TestMotionBody;
  std::string TestMotionFace;
  bool TestMotion = false;
  bool IsInit = false;
  engine::Ref<engine::Camera> live2DCamera;
  engine::Ref<engine::RawImage> image;
  std::shared_ptr<engine::RenderTexture> RenderTexture;
  std::array<float, 16> matrix{};
  std::shared_ptr<engine::layered2d::EyeBlink> eyeBlink;
  // A target-point tracker of the runtime; nothing reads it yet.
  engine::Vector2 dragMgr;

  // What owners asked of SetMotion, oldest first (for the tools and tests of
  // the owners).
  struct MotionRequest {
    std::string LeadIn;
    std::string Main;
    bool IsFace = false;
  };
  std::vector<MotionRequest> Motions;

  RenderToTextureLive2dModel();
  // A copy takes the template's values and none of the run-time state.
  RenderToTextureLive2dModel(const RenderToTextureLive2dModel& other);

  void SetMotion(const std::string& inPreMotion, const std::string& inName, bool IsFaceMotion);
  void SetDefaultMotion();
  void SetTextureToRawImage();
  void ReleaseTexture();
  void SetDisplayRole(const RoleData* inRoleData) { refRoleData = inRoleData; }
  void SetAvatarPart(const std::vector<std::string>& inPartNameList, bool IsShow);
  void SetAvatarPart(const std::string& inPartName, bool IsShow);
  engine::Task ChangeClothes(std::string inMocFileName, bool isIncludeWeapon);

  void InitMotionMap();
  void setCamera();
  void setRenderTexture();
  void setModelMatrix();
  void setEyeBlink();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Setup();
  engine::Task CoMotion(std::shared_ptr<engine::layered2d::MotionQueue> inQueue, std::string inPreMotion,
                        std::string inName);
  // The camera's after-render callback.
  void OnRenderObject();
};
BOOST_DESCRIBE_STRUCT(RenderToTextureLive2dModel, (engine::Behaviour),
                      (mocFile, textures, ZoomSize, OffsetPosition, MotionFiles, DefaultPreMotion, DefaultMotion,
                       GameRoleIndex, IsLoadWeapon, IsCanChangePart, TestMotionBody, TestMotionFace, TestMotion))
