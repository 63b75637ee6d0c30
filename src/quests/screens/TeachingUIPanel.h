#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "quests/model/TeachingStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The tutorial overlay on the top canvas: for each step row it finds the
// target control, darkens the screen around it with a four-strip mask,
// points the finger at it, shows the instruction box, narration or the
// companion's bubble, plays the voice and waits for the player to use the
// target (or its next and skip controls). It saves where the rows ask and
// reports the end to the driver.
//
// One per scene, made on first use and reused by every later tutorial of
// the scene; reachable through Instance from its start until it goes with
// the scene. Rows are held by pointer into the tutorial table, valid until
// the table is loaded again. All its times are real seconds, so a step that
// freezes game time still counts down. Main thread only.
class TeachingUIPanel : public UIPanel<TeachingUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "TeachingUIPanel";
  static constexpr std::string_view Name = "UI/Teahcing/TeachingUIPanel";
  static constexpr bool IsPopup = true;
  static constexpr std::string_view kSelfFlag = "Teaching_Self";
  // Game time nearly stops, without the zero that would stall timers.
  static constexpr float kPausedTimeScale = 0.0001f;

  // The loaded overlay; null when none.
  static TeachingUIPanel* Instance();
  static void ShowPanel(std::function<void(TeachingUIPanel*)> inCallback);

  engine::Ref<engine::GameObject> SkipButton;
  engine::Ref<engine::GameObject> FingerImage;
  engine::Ref<engine::GameObject> InfoObject;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::GameObject> DirectionObject;
  engine::Ref<engine::Text> DirectionText;
  // The pet's speech bubble, which the pet viewer shows and hides too.
  engine::Ref<engine::GameObject> PetDilaog;
  engine::Ref<engine::Text> PetDialogInfo;
  engine::Ref<engine::GameObject> MaskObjects;
  engine::Ref<engine::RectTransform> Mask1;
  engine::Ref<engine::RectTransform> Mask2;
  engine::Ref<engine::RectTransform> Mask3;
  engine::Ref<engine::RectTransform> Mask4;
  engine::Ref<engine::RectTransform> MaskCenter;
  engine::Ref<engine::GameObject> AlphaMask;
  engine::Ref<engine::GameObject> FocusEffect;

  int32_t NowTeachingID = 0;
  engine::Ref<engine::GameObject> PrefabInstance;
  std::function<void(const TeachingStaticData*)> onFinish;
  float _SkipTime = 0;
  float _FindTimeoutTime = 0;
  float _LoadTimeout = 3;
  float _SkipTimeUp = 4;

  const TeachingStaticData* NowTeachingStaticData() const { return _NowTeachingStaticData; }
  engine::GameObject* FocusObject() const { return _FocusObject.get(); }

  // Starts a tutorial at the row.
  void SetData(const TeachingStaticData& inData);
  // Shows one step from its beginning; null hides the panel.
  engine::Task ProcessShow(const TeachingStaticData* inData);
  // The driver's cover check hides the step: its listeners go, its voice
  // stops and frozen game time runs again.
  void TeachPause();

  void OnNext();
  void OnSkip();
  void OnSelect(bool inIsOn);
  void OnClick(std::string_view inName);
  void _TestIconOnClick();

  // Lays the finger, the boxes and the mask out around the target.
  void ProcessMaskPos();

  // Whether a battle stage is up: the tutorial then draws on the camera.
  static bool InBattle();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HookTarget();
  void UnhookTarget();
  void ApplyVisibility(const TeachingStaticData& inData);
  void SaveNow() { Save(NowTeachingID); }
  static void Save(int32_t inTeachingID);
  void StopAndSave();
  void Finish();
  void SetCanvasRenderMode(engine::Canvas::RenderMode inMode) const;
  engine::Canvas* MainCanvas();

  const TeachingStaticData* _NowTeachingStaticData = nullptr;
  engine::Ref<engine::GameObject> _FocusObject;
  engine::Ref<engine::RectTransform> _FocusObjectRectTransform;
  engine::Ref<engine::Canvas> _MainCanvas;
  engine::Ref<engine::RectTransform> _InfoObjectRectTransform;
  engine::Ref<engine::RectTransform> _DirectionTextRectTransform;
  // Removes what the current step hooked on its target.
  std::vector<std::function<void()>> m_Unhooks;
  // A step of this run froze game time; the end restores it.
  bool m_FrozeTime = false;
};
BOOST_DESCRIBE_STRUCT(TeachingUIPanel, (UIPanel<TeachingUIPanel>),
                      (SkipButton, FingerImage, InfoObject, Info, DirectionObject, DirectionText, PetDilaog,
                       PetDialogInfo, MaskObjects, Mask1, Mask2, Mask3, Mask4, MaskCenter, AlphaMask, FocusEffect,
                       _LoadTimeout, _SkipTimeUp))
