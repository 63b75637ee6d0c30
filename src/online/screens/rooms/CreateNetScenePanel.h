#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

class DayActivitySceneUI;
struct SceneStaticData;

// The choice of a new co-op room: a running co-op activity, one of its
// stages, and whether the room is open to automatic matching. It answers its
// caller exactly once per opening: the chosen stage with the auto-match
// state when Create passes the stage entry checks, or (none, false) when the
// panel is hidden without creating. It creates nothing itself.
//
// One per scene, made by the main canvas's registry; the choice and the
// toggles survive hiding and showing. Main thread only.
class CreateNetScenePanel : public UIPanel<CreateNetScenePanel> {
 public:
  static constexpr std::string_view kTypeName = "CreateNetScenePanel";
  static constexpr std::string_view Name = "UI/Activity/CreateNetScenePanel";

  using Answer = std::function<void(const SceneStaticData* inScene, bool isAutoMatch)>;

  engine::Ref<engine::Toggle> AutoMatchToggle;
  // Activity cells carry a Toggle and an ActivityUIControl; stage cells a
  // Toggle and a DayActivitySceneUI.
  engine::Ref<engine::RecyclingScrollList> ActivityLoopScrollRect;
  engine::Ref<engine::RecyclingScrollList> SceneLoopScrollRect;

  Answer Callback;
  std::vector<const ActivityStaticData*> AllPVEActivitys;
  const ActivityStaticData* NowActivity = nullptr;
  // A blank row made with the panel, never shown in the column.
  ActivityStaticData EmptyActivity;
  std::vector<const SceneStaticData*> AllScenes;
  const SceneStaticData* NowScene = nullptr;

  // Either may be none; a given one becomes the choice.
  static void ShowPanel(const ActivityStaticData* inActivity, const SceneStaticData* inScene, Answer inCallback);

  void InitAllData();
  void DisplayScenes();
  void DisplayActivityItem(engine::Transform* inCell, int inIndex);
  void DisplaySceneItem(engine::Transform* inCell, int inIndex);
  void OnActivitySelect(engine::Toggle& inToggle);
  void OnSceneSelect(DayActivitySceneUI& inCard);
  // Switches off every other active toggle beside this one.
  static void ResetAllToggle(engine::Toggle* inToggle);
  void OnCreate();

  static void RegisterTypes();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BindLists();
  void GiveAnswer(const SceneStaticData* inScene, bool isAutoMatch);

  bool m_IsBound = false;
};
BOOST_DESCRIBE_STRUCT(CreateNetScenePanel, (UIPanel<CreateNetScenePanel>),
                      (AutoMatchToggle, ActivityLoopScrollRect, SceneLoopScrollRect))
