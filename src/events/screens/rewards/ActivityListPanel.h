#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// One tab of the event list: the tab itself, its dot and the server's
// picture for it.
class ActivityEventButton : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ActivityEventButton";

  engine::Ref<engine::GameObject> Button;
  // May be absent.
  engine::Ref<engine::GameObject> Remind;
  engine::Ref<engine::RawImage> Image;
  // Set in the template; not used.
  engine::Ref<engine::GameObject> Mask;

  void SetShowHide(bool isShowButton, bool isShowRemind);
  // The picture the server keeps for that feature id; hidden without one.
  void SetImage(std::string_view inVersionID);
};
BOOST_DESCRIBE_STRUCT(ActivityEventButton, (engine::Behaviour), (Button, Remind, Image, Mask))

// The event list: one tab per running reward event and an anchor showing
// the chosen event's own window. Which tabs show, and their dots, is the
// lobby's decision, copied every frame. The window last shown stays
// remembered across closing; the first opening shows the monthly sign-in.
class ActivityListPanel : public UIPanel<ActivityListPanel> {
 public:
  static constexpr std::string_view kTypeName = "ActivityListPanel";
  static constexpr std::string_view Name = "UI/Event/EventList";
  // Stands on the top canvas, where IsShow and HidePanel look for it and
  // where the event windows' claims look for an open list.
  static constexpr bool IsPopup = true;

  std::function<void()> onClose;
  engine::Ref<engine::GameObject> PanelAnchor;
  engine::Ref<engine::GameObject> BackgroundAnchor;
  engine::Ref<engine::GameObject> _NowBackgroundObject;

  engine::Ref<ActivityEventButton> SignIn_MonthButton;
  engine::Ref<ActivityEventButton> MonthCardButton;
  engine::Ref<ActivityEventButton> MonthCard_IAP_Lv1_Button;
  engine::Ref<ActivityEventButton> MonthCard_IAP_Lv2_Button;
  engine::Ref<ActivityEventButton> FirstAddGoldButton;
  engine::Ref<ActivityEventButton> LuckyCatButton;
  engine::Ref<ActivityEventButton> AccumulateAddGoldButton_A;
  engine::Ref<ActivityEventButton> AccumulateAddGoldButton_B;
  engine::Ref<ActivityEventButton> AccumulateAddGoldButton_C;
  engine::Ref<ActivityEventButton> AccumulateAddGoldButton_Step;
  engine::Ref<ActivityEventButton> CostGodlRewardItemButton;
  engine::Ref<ActivityEventButton> GrowthPlanButton;
  engine::Ref<ActivityEventButton> SerialNumberButton;
  engine::Ref<ActivityEventButton> OnlineReward_NewAccount_Button;
  engine::Ref<ActivityEventButton> OnlineReward_Button;
  engine::Ref<ActivityEventButton> AddGoldRank_Button;
  engine::Ref<ActivityEventButton> AddGoldContinue_Button;
  engine::Ref<ActivityEventButton> FBShare_Button;

  // Opens the list; a non-null close callback becomes onClose, then the
  // callback gets the window.
  static void ShowPanel(std::function<void(ActivityListPanel*)> inCallback, std::function<void()> inCloseCallback);

  engine::GameObject* NowPanel() const { return _NowPanel.get(); }
  // A window set here is placed under the anchor.
  void NowPanel(engine::GameObject* inPanel);

  void RefreshListImage();

  void OnSignIn_Month(bool isOn);
  void OnMonthCard(bool isOn);
  void OnMonthCard_IAP_Lv1(bool isOn);
  void OnMonthCard_IAP_Lv2(bool isOn);
  void OnFirstAddGold(bool isOn);
  void OnLuckyCat(bool isOn);
  void OnAccumulateAddGold_A(bool isOn);
  void OnAccumulateAddGold_B(bool isOn);
  void OnAccumulateAddGold_C(bool isOn);
  void OnAccumulateAddGold_Step(bool isOn);
  void OnCostGoldReward(bool isOn);
  void OnGrowthPlan(bool isOn);
  void OnSerialNumber(bool isOn);
  void OnOnlineReward_NewAccount(bool isOn);
  void OnOnlineReward(bool isOn);
  void OnAddGoldRank(bool isOn);
  void OnAddGoldContinue(bool isOn);
  void OnFBShare(bool isOn);
  void OnAnnounce(bool isOn);
  void OnOtherToogleEvent(bool isOn, engine::GameObject* inObject);

  // Loads a background template under BackgroundAnchor; nothing starts it.
  engine::Task CreateBackgroundPrefab(std::string inSetting, engine::GameObject* inTempObject);

  // Component types and handlers of the list; running it again changes
  // nothing.
  static void RegisterTypes();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void HideNowPanel();
  engine::Ref<engine::GameObject> _NowPanel;
};
BOOST_DESCRIBE_STRUCT(ActivityListPanel, (UIPanel<ActivityListPanel>),
                      (PanelAnchor, BackgroundAnchor, SignIn_MonthButton, MonthCardButton, MonthCard_IAP_Lv1_Button,
                       MonthCard_IAP_Lv2_Button, FirstAddGoldButton, LuckyCatButton, AccumulateAddGoldButton_A,
                       AccumulateAddGoldButton_B, AccumulateAddGoldButton_C, AccumulateAddGoldButton_Step,
                       CostGodlRewardItemButton, GrowthPlanButton, SerialNumberButton, OnlineReward_NewAccount_Button,
                       OnlineReward_Button, AddGoldRank_Button, AddGoldContinue_Button, FBShare_Button))
