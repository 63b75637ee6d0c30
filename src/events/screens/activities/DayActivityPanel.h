#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "events/screens/activities/HolidayTimeItemInfoUI.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

class DayActivitySceneUI;
struct ActivityStaticData;
struct SceneStaticData;

// The stage list of one activity row: a column of stage cards, a large card
// of the chosen stage, the activity's background and, for rows that carry
// one, a store button. The chosen stage starts as the hardest one the
// account's level reaches.
//
// One per scene, made by the main canvas's registry; it keeps its activity
// across hides and redraws it on every showing, and comes back after a
// battle through the tool bar's re-openers. Main thread only.
class DayActivityPanel : public UIPanel<DayActivityPanel> {
 public:
  static constexpr std::string_view kTypeName = "DayActivityPanel";
  static constexpr std::string_view Name = "UI/Activity/DayActivityPanel";
  // The chosen card in the column is drawn this much larger.
  static constexpr float SelectScale = 1.04f;

  // Cells carry a Toggle and a DayActivitySceneUI.
  engine::Ref<engine::RecyclingScrollList> SceneLoopScrollRect;
  engine::Ref<DayActivitySceneUI> NowDayActivitySceneUI;
  // Optional: the holiday line of time left and currency held.
  engine::Ref<::HolidayTimeItemInfoUI> HolidayTimeItemInfoUI;
  engine::Ref<engine::Image> BackGroundImage;
  engine::Ref<engine::GameObject> StoreButton;

  // Not owned: rows of the activity and stage tables.
  const ActivityStaticData* NowActivity = nullptr;
  std::vector<const SceneStaticData*> SceneList;
  const SceneStaticData* NowSelectScene = nullptr;

  static void ShowPanel(const ActivityStaticData* inActivity, std::function<void()> inCallback = {});

  void DisplayActivity(const ActivityStaticData* inActivity);
  void DisplayScene(engine::Transform* inCell, int inIndex);
  void OnSceneSelect(DayActivitySceneUI& inCard);
  void OnEnterScene();
  void OnStore();

  static void RegisterTypes();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  engine::Task DelayedDisplay();
  bool m_IsBound = false;
};
BOOST_DESCRIBE_STRUCT(DayActivityPanel, (UIPanel<DayActivityPanel>),
                      (SceneLoopScrollRect, NowDayActivitySceneUI, HolidayTimeItemInfoUI, BackGroundImage, StoreButton))
