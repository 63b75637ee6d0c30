#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class DayActivityPanel;
class HolidayTimeItemInfoUI;
struct ActivityStaticData;
struct NewStoreStaticData;

// The store page of a holiday event: the event's store rows, bought with the
// event currency, under the line of time left and currency held.
class FestivalStorePanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FestivalStorePanel";

  // Cells carry a StoreProductItemControl.
  engine::Ref<engine::RecyclingScrollList> ItemLoopScrollRect;
  engine::Ref<::HolidayTimeItemInfoUI> HolidayTimeItemInfoUI;
  // Not owned: rows of the store table.
  std::vector<const NewStoreStaticData*> StoreStaticDatas;

  // Shows the page and fills it once it is up.
  void ShowPanel(const ActivityStaticData* inActivity);
  void SetData(const ActivityStaticData* inActivity);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnBuyEnd();

 private:
  bool m_IsBound = false;
};
BOOST_DESCRIBE_STRUCT(FestivalStorePanel, (engine::Behaviour), (ItemLoopScrollRect, HolidayTimeItemInfoUI))

// The window of one holiday event: its stage page and its store page under
// two toggles, with the event's pictures. The row shown is shared by every
// window object and kept across scenes. Main thread only.
class HolidayActivityPanel : public UIPanel<HolidayActivityPanel> {
 public:
  static constexpr std::string_view kTypeName = "HolidayActivityPanel";
  static constexpr std::string_view Name = "UI/Activity/HolidayActivityPanel";
  static constexpr std::string_view ActivityImageFolder = "UI/ActivityImage/";

  engine::Ref<engine::Toggle> SceneToggle;
  engine::Ref<engine::Toggle> StoreToggle;
  engine::Ref<::DayActivityPanel> DayActivityPanel;
  engine::Ref<::FestivalStorePanel> FestivalStorePanel;
  engine::Ref<engine::Image> StageIcon;
  engine::Ref<engine::Image> StoreIcon;
  engine::Ref<engine::RawImage> Banner;
  engine::Ref<engine::RawImage> Foreground;
  // Drawn by the stage page; not read here.
  engine::Ref<engine::Image> Background;

  static void ShowPanel(const ::ActivityStaticData* inActivity);
  static bool IsShow();

  static const ::ActivityStaticData* Activity() { return s_Activity; }
  // Stores the row for every window object and redraws this one.
  void SetActivity(const ::ActivityStaticData* inActivity);
  void OnToggle(engine::Toggle* inToggle);
  void ProcessShowBanner();
  static engine::Task LoadBannerImage(engine::Ref<HolidayActivityPanel> inPanel, const ::ActivityStaticData* inActivity);

  static void ResetForTests() { s_Activity = nullptr; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline const ::ActivityStaticData* s_Activity = nullptr;
  bool m_IsBound = false;
};
BOOST_DESCRIBE_STRUCT(HolidayActivityPanel, (UIPanel<HolidayActivityPanel>),
                      (SceneToggle, StoreToggle, DayActivityPanel, FestivalStorePanel, StageIcon, StoreIcon, Banner,
                       Foreground, Background))

// A tabbed event window: each toggle of Buttons shows the page of Panels at
// its place. The tab chosen last is kept for the next window object.
class FestivalPanel : public UIPanel<FestivalPanel> {
 public:
  static constexpr std::string_view kTypeName = "FestivalPanel";
  static constexpr std::string_view Name = "UI/Festival/FestivalPanel";
  static inline int LastSelectPanelIndex = 0;

  std::vector<engine::Ref<engine::Toggle>> Buttons;
  std::vector<engine::Ref<engine::GameObject>> Panels;

  static void ShowPanel();
  void OnShow(engine::GameObject* inPanel);

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(FestivalPanel, (UIPanel<FestivalPanel>), (Buttons, Panels))

// The holiday windows' component types and handlers.
struct HolidayScreens {
  static void RegisterTypes();
};
