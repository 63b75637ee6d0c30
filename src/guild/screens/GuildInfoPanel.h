#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "guild/model/GuildData.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildSkillViews.h"
#include "startup/model/AccountData.h"
#include "startup/screens/AccountInfoUIControl.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

class GuildMemberUIControl;

// The member view of the guild panel: the guild's data, its members with
// their role actions, the check-in counters and the time to the next
// check-in day, and leaving or dismissing the guild. The server decides
// every action; after each the members are asked again and redrawn.
class GuildInfoPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildInfoPanel";

  engine::Ref<::GuildDataUIControl> GuildDataUIControl;
  engine::Ref<engine::GameObject> MemberContent;
  engine::Ref<engine::GameObject> LeaveGuildButton;
  engine::Ref<engine::GameObject> RemoveGuildButton;
  engine::Ref<engine::GameObject> CheckinRewardInfoButton;
  engine::Ref<engine::Text> MembersCount;
  engine::Ref<engine::Text> LastCheckinCount;
  engine::Ref<engine::Text> CheckinCount;
  engine::Ref<engine::Text> CheckinTime;
  engine::Ref<engine::Slider> CheckinTimeSlider;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  // The guild's skills, one row per skill in the order of their types, on
  // a view of their own that the template's skill button opens; each row
  // raises its skill with the guild's points.
  engine::Ref<engine::GameObject> SkillsView;
  std::vector<engine::Ref<LevelSkillItem>> SkillItems;
  // The last countdown redraw, on the game clock.
  DateTime LastUpdateTime;

  GuildInfoPanel();

  engine::Task WaitQueryMembers();
  void QueryMembers();
  void RefreshData();
  void DisplayItem(engine::Transform* inItemUI, int inIndex);
  void OnLevelUp();
  void OnChangeIcon();
  void OnKcikMember(GuildMemberUIControl* inUI);
  void OnLeaveGuild();
  void OnAppoint(GuildMemberUIControl* inUI);
  void OnInherit(GuildMemberUIControl* inUI);
  void OnCheckIn(GuildMemberUIControl* inUI);
  void OnCheckinRewardInfo();
  // The skills' view shown over the member view, its rows drawn from the
  // guild record; and hidden.
  void OnGuildSkills();
  void OnCloseGuildSkills();
  // Redraws the countdown when the game clock's second moved on.
  void UpdateCountdown();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void QueryAndRedraw();
  void RefreshSkills();
};
BOOST_DESCRIBE_STRUCT(GuildInfoPanel, (engine::Behaviour),
                      (GuildDataUIControl, MemberContent, LeaveGuildButton, RemoveGuildButton,
                       CheckinRewardInfoButton, MembersCount, LastCheckinCount, CheckinCount, CheckinTime,
                       CheckinTimeSlider, LoopScrollRect, SkillsView, SkillItems))

// One member row of the guild's member list, with the role actions the
// viewer may offer on it.
class GuildMemberUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildMemberUIControl";

  // Which action buttons a row offers.
  struct RowActions {
    bool Appoint = false;
    bool Inherit = false;
    bool Remove = false;
    bool operator==(const RowActions&) const = default;
  };

  engine::Ref<::AccountInfoUIControl> AccountInfoUIControl;
  engine::Ref<engine::GameObject> AppointButton;
  engine::Ref<engine::GameObject> InheritButton;
  engine::Ref<engine::GameObject> RemoveButton;
  engine::Ref<engine::GameObject> CheckInButton;
  engine::Ref<engine::GameObject> LeaderIcon;
  engine::Ref<engine::GameObject> ViceLeaderIcon;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::GameObject> CheckinMaskObject;
  bool IsShowPlayerCard = false;

  const ::AccountInfo& AccountInfo() const { return _AccountInfo; }
  void SetAccountInfo(const ::AccountInfo& inInfo);
  void OnClick();
  // The row buttons; each hands the row to the info panel it sits in.
  void AppointInPanel();
  void InheritInPanel();
  void RemoveInPanel();
  void CheckInInPanel();

  // Away: the last login lies more than GuildManager::InheritDays back
  // (with fractions of a day) at inNow.
  static bool IsAway(const ::AccountInfo& inPlayer, DateTime inNow);
  // What viewer inViewer may do on the row of inRow, given the guild and its
  // stored members.
  static RowActions Actions(std::string_view inViewer, const ::AccountInfo& inRow, const Guild::GuildData& inGuild,
                            const std::vector<::AccountInfo>& inMembers, DateTime inNow);

 private:
  ::AccountInfo _AccountInfo;
};
BOOST_DESCRIBE_STRUCT(GuildMemberUIControl, (engine::Behaviour),
                      (AccountInfoUIControl, AppointButton, InheritButton, RemoveButton, CheckInButton, LeaderIcon,
                       ViceLeaderIcon, HeadPic, HeadFrame, CheckinMaskObject, IsShowPlayerCard))
