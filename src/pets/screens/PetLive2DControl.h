#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

struct PetBehaviorStaticData;

// The interactive 2D pet view of the lobby corner, the pet list and the pet
// info panel. It shows the lobby's one current pet model (the showroom's
// LobbyPetLive2DControl) in its raw image and lets the player hold a finger
// on the pet's head to pet it, or poke its chest or elsewhere; the pet
// answers with the motions, effect, voice and bubble of a behaviour row.
//
// The touch areas are children of the view: their pointer events bubble up
// to this component, which looks at the object under the pointer. Every
// reaction stops the view's tasks first (a running reaction, a pending
// bubble hide, a load), so at most one runs per view.
//
// Main thread only.
class PetLive2DControl : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IPointerClickHandler,
                         public engine::IPointerExitHandler {
 public:
  static constexpr std::string_view kTypeName = "PetLive2DControl";
  // Seconds a touch reaction holds before the wait for the voice.
  static constexpr float kReactionWait = 5.0f;
  static constexpr float kDialogHideTimeOut = 5.0f;

  std::string PetTribeID = "1";
  engine::Ref<engine::RawImage> Live2D;
  std::string LastMotion;
  std::string LastFaceMotion;
  std::string IdleMotion = "Normal_Body.mtn";
  std::string IdleFaceMotion = "Normal.mtn";
  bool ShowTouchProgressBar = false;
  engine::Ref<engine::Image> TouchProgressBar;
  engine::Ref<engine::GameObject> TouchHead;
  engine::Ref<engine::GameObject> TouchChest;
  engine::Ref<engine::GameObject> TouchOther;
  engine::Ref<engine::GameObject> TouchHeadPromat;
  engine::Ref<engine::RectTransform> HandRectTrans;
  float TouchHeadTime = 1;
  std::function<void()> OnTouchHeadSuccess;
  engine::Ref<engine::GameObject> TouchHeadSuccessEffect;
  bool IsDrag = false;
  bool IsPlayMotion = false;
  bool IsCanTouch = true;
  float BeginDragTime = 0;
  engine::Ref<engine::Text> Dialog;
  engine::Ref<engine::Animator> DialogAnimator;
  float _TimeOut = 0;

  // Sets the pet and starts the load on this view.
  void LoadLive2D(const std::string& inPetTribeID);
  engine::Task CoLoadLive2D();
  void SetIdleMotion(const std::string& inMotion, const std::string& inFaceMotion, bool PlayMotion);
  void Idle(bool IsForce);
  void Laugh();
  // The one way motions reach the current lobby model.
  void ShowLive2DMotion(const std::string& inMotion, const std::string& inFaceMotion, bool IsForce);

  void LoginHello();
  void OnTouchHead();
  void OnTouchChest();
  void OnTouchOther();
  void OnPlayPetChronopher(const PetBehaviorStaticData& inBehaviorData, float inWaitTime);
  engine::Task PlayMotion(const PetBehaviorStaticData* inBehaviorData, float inWaitTime, bool PlayVoice);
  void ShowEffect(const std::string& inEffectName);
  void OnUpdateFeelSuccess();

  void ShowDialog(const std::string& inDialog);
  engine::Task ShowPetDialog(std::string inDialog, float inSec);
  void HideDialog();
  engine::Task CoHideDialog();

  void OnResetPetTouchHead();

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  bool CheckIsDrag(const engine::GameObject* go) const;
  void BeginTouch();
  void EndTouch();
  void TouchUpdate();

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Stops the view's tasks and starts the reaction.
  void React(const PetBehaviorStaticData* inBehaviorData, float inWaitTime, bool PlayVoice);
  void SetBubbleShown(bool inShown);
};
BOOST_DESCRIBE_STRUCT(PetLive2DControl, (engine::Behaviour),
                      (PetTribeID, Live2D, IdleMotion, IdleFaceMotion, ShowTouchProgressBar, TouchProgressBar,
                       TouchHead, TouchChest, TouchOther, TouchHeadPromat, HandRectTrans, TouchHeadTime,
                       TouchHeadSuccessEffect, Dialog, DialogAnimator))
