#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "events/SignInManager.h"
#include "events/model/SignInData.h"
#include "foundation/ui/CanvasControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class ItemIconControl;
class ItemListUIControl;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One day row of a seven-day window. It keeps the data set it was filled
// from; tapping its icon claims today's day.
class SignInRewardItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SignInRewardItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Frame;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Mask;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::Text> DayText;
  engine::Ref<ItemIconControl> ItemIcon;

  std::shared_ptr<QueryAllSignInData> _SignInData;
  engine::Ref<engine::GameObject> Effect;
  std::function<void(SignInRewardItem*)> onClick;
  int _Days = 0;
  std::optional<SignRewardInfo> NowSignRewardInfo;

  void SetData(int inDay);
  void Refresh();
  bool CheckCanReceive() const;
  void OnReceived();
  void OnClick();
  void OverrideClick(ItemIconControl* inIcon);
  static void OnShowItemInfo(ItemIconControl* inIcon);
};
BOOST_DESCRIBE_STRUCT(SignInRewardItem, (engine::Behaviour), (Icon, Frame, Select, Mask, Count, DayText, ItemIcon))

// What both seven-day windows do: the seven rows, the selected day in
// detail, the bonus of an unbroken run and the selected day's claim state.
// A window reads only its own variant's data set: when the cache holds
// another variant's, it asks its own first.
class SevenDayWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Day;
  engine::Ref<engine::Text> Day2;
  engine::Ref<engine::Text> SubTitileText;
  engine::Ref<engine::Text> GiftName;
  engine::Ref<engine::Image> GiftImage;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::GameObject> GetedButton;
  engine::Ref<engine::GameObject> CantGetButton;
  engine::Ref<engine::GameObject> ContinuSignIn;
  engine::Ref<ItemIconControl> ItmeIconSimple;
  engine::Ref<engine::GameObject> EffectPrefab;

  engine::Ref<engine::GameObject> _Effect;
  std::function<void()> onClose;
  std::optional<SignRewardInfo> _SignRewardInfo;
  engine::Ref<SignInRewardItem> _TodaySigninRewardItem;

  void SetData(bool ForceUpdate = false);
  void Refresh();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnSelect(SignInRewardItem* inRow);
  void OnReceive();
  void ClosePanel() { gameObject()->SetActive(false); }

  // The variant this window shows.
  virtual SignInManager::SevenDaySignIn Variant() const = 0;

 protected:
  void Update() override;
  void OnDisable() override;
  virtual bool ShowsSubTitle() const = 0;
  virtual void RefreshReminders() const = 0;

 private:
  // The manager's data set when it is this window's variant, else null.
  std::shared_ptr<QueryAllSignInData> Data() const;
};
BOOST_DESCRIBE_STRUCT(SevenDayWindow, (engine::Behaviour),
                      (Day, Day2, SubTitileText, GiftName, GiftImage, LoopScrollRect, ItemListUIControl, GetedButton,
                       CantGetButton, ContinuSignIn, ItmeIconSimple, EffectPrefab))

// The new-account seven-day sign-in window.
class SevenDayRewardPanel : public SevenDayWindow {
 public:
  static constexpr std::string_view kTypeName = "SevenDayRewardPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/BigSevenDay/BigSevenDay";

  static void ShowPanel(std::function<void(SevenDayRewardPanel*)> inCallback, std::function<void()> inClose);
  static bool IsShow();
  SignInManager::SevenDaySignIn Variant() const override { return SignInManager::SevenDaySignIn::NewAccount; }

 protected:
  bool ShowsSubTitle() const override { return true; }
  void RefreshReminders() const override;
};
BOOST_DESCRIBE_STRUCT(SevenDayRewardPanel, (SevenDayWindow), ())

// The event's and the returning players' seven-day window: the variant the
// lobby asked last, each variant with its own template.
class ActivitySevenDayRewardPanel : public SevenDayWindow {
 public:
  static constexpr std::string_view kTypeName = "ActivitySevenDayRewardPanel";

  static void ShowPanel(std::function<void(ActivitySevenDayRewardPanel*)> inCallback, std::function<void()> inClose);
  static void ShowReturnPanel(std::function<void(ActivitySevenDayRewardPanel*)> inCallback,
                              std::function<void()> inClose);
  static bool IsActivityShow();
  static bool IsReturnShow();
  SignInManager::SevenDaySignIn Variant() const override { return SignInManager::NowSelectType(); }

 protected:
  bool ShowsSubTitle() const override { return false; }
  void RefreshReminders() const override;
};
BOOST_DESCRIBE_STRUCT(ActivitySevenDayRewardPanel, (SevenDayWindow), ())

class SevenDayReward_Panel_Activity : public ActivitySevenDayRewardPanel {
 public:
  static constexpr std::string_view kTypeName = "SevenDayReward_Panel_Activity";
  static constexpr std::string_view Name = "UI/BusinessActivity/BigSevenDay/ActivitySevenDay";
};
BOOST_DESCRIBE_STRUCT(SevenDayReward_Panel_Activity, (ActivitySevenDayRewardPanel), ())

class SevenDayReward_Panel_Return : public ActivitySevenDayRewardPanel {
 public:
  static constexpr std::string_view kTypeName = "SevenDayReward_Panel_Return";
  static constexpr std::string_view Name = "UI/BusinessActivity/BigSevenDay/ReturnActivity";
};
BOOST_DESCRIBE_STRUCT(SevenDayReward_Panel_Return, (ActivitySevenDayRewardPanel), ())

struct SevenDayScreens {
  static void RegisterTypes();
};
