#pragma once

#include "battle/screens/stage/SceneCostUIControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/screens/activities/ActivityRemindUI.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/IconAsyncControl.h"
#include "items/screens/drops/RewardUIItem.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct ActivityStaticData;
struct SceneStaticData;

// An activity tile: the activity's name, reward text and icon. The room
// screens' activity columns only set its row. In the activity list the
// tile also carries the highlight of the centred tile, a lock over rows
// whose stage has not been cleared (the tile's button then does nothing), a
// countdown to the next opening or closing hour, and a reminder dot; its
// button opens the mode's window. None blanks it. Every widget but Name may
// be left out of the template; without TimeTile the tile shows no times.
//
// Main thread only.
class ActivityUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ActivityUIControl";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> RewardInfo;
  engine::Ref<engine::Image> ActivityIcon;
  engine::Ref<engine::Image> Select;
  engine::Ref<engine::Image> Mask;
  engine::Ref<::ActivityRemindUI> Remind;
  engine::Ref<engine::Text> TimeTile;
  engine::Ref<engine::GameObject> CloseTimeObject;
  engine::Ref<engine::Text> CloseTime;
  engine::Ref<engine::GameObject> BeginTimeObject;
  engine::Ref<engine::Text> BeginTime;
  engine::Ref<engine::GameObject> LockObject;
  engine::Ref<engine::Text> LockTitle;
  float LastUpdateTime = 0;
  ::IconAsyncControl IconAsyncControl;

  const ::ActivityStaticData* ActivityStaticData() const { return m_ActivityStaticData; }
  void SetActivityStaticData(const ::ActivityStaticData* inRow);

  // The tile's button: the window of the row's mode, unless the tile is
  // locked.
  void OnEnterActivity();
  // Whether the tile's button opens the trial window of the row (every
  // type without a window of its own), which lists the row's stages.
  static bool OpensTrialWindow(const ::ActivityStaticData& inRow);
  // Whole hours (past 24 too), minutes and seconds, without leading zeros:
  // "1:5:9", "26:0:0". A span below zero reads as zero.
  static std::string GetLastTime(DateTime::Ticks inSpan);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void RefreshTimes();
  const ::ActivityStaticData* m_ActivityStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(ActivityUIControl, (engine::Behaviour),
                      (Name, RewardInfo, ActivityIcon, Select, Mask, Remind, TimeTile, CloseTimeObject, CloseTime,
                       BeginTimeObject, BeginTime, LockObject, LockTitle))

// The stage card of an activity's stage lists: the trials' window, the
// room screens' stage columns, the abyss. It shows the stage's name and
// description, the level and fight value it asks (red when the account is
// short of them), the boss picture and elements, the drops, the stars won
// and the entry cost, and offers a solo start or, for a co-op activity, the
// room list and a new room. Every widget may be left out of the template; a
// screen may write its own text into Level after a fill.
//
// Setting the stage shown again redraws only the cost widget. The reset
// countdown runs while the card is shown. Main thread only.
class DayActivitySceneUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DayActivitySceneUI";
  static constexpr std::string_view MonsterImagePath = "UI/MonsterImage/";

  // Pending element-icon loads of this card.
  ::IconAsyncControl IconAsyncControl;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Description;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> FightValue;
  engine::Ref<engine::Text> StartText;
  engine::Ref<engine::Text> ResetCountDownTime;
  engine::Ref<::RewardUIItem> Reward;
  engine::Ref<engine::RawImage> SceneIcon;
  std::vector<engine::Ref<engine::Image>> ElementIconList;
  std::vector<engine::Ref<engine::GameObject>> GetStar;
  // The stage's minimum fight value rather than its recommended one.
  bool IsMinFightValue = true;
  engine::Ref<engine::GameObject> LevelCheckMask;
  engine::Ref<engine::GameObject> NetButton;
  engine::Ref<engine::GameObject> CreateRoomButton;
  engine::Ref<engine::GameObject> StartButton;
  engine::Ref<::SceneCostUIControl> SceneCostUIControl;
  float NextUpdateTime = 0;

  const ::SceneStaticData* SceneStaticData() const { return m_SceneStaticData; }
  void SetSceneStaticData(const ::SceneStaticData* inRow);

  // The card's buttons: a solo start, the stage's open rooms, a new room,
  // the drop preview. Each entry goes through the stage entry checks first.
  void OnEnterScene();
  void OnNetPVE();
  void OnCreateRoom();
  void OnReward();

  // Hides the image, loads the boss picture of that name from the pictures'
  // folder and shows the image with it (without a texture when the load
  // failed). Callers run it on the application object.
  static engine::Task LoadMonsterImage(engine::Ref<engine::RawImage> inImage, std::string inPicture);

 protected:
  void Update() override;

 private:
  const ::SceneStaticData* m_SceneStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(DayActivitySceneUI, (engine::Behaviour),
                      (Name, Description, Level, FightValue, StartText, ResetCountDownTime, Reward, SceneIcon,
                       ElementIconList, GetStar, IsMinFightValue, LevelCheckMask, NetButton, CreateRoomButton,
                       StartButton, SceneCostUIControl))
