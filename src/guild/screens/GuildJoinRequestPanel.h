#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "guild/screens/GuildDataUIControl.h"
#include "startup/model/AccountData.h"
#include "startup/screens/AccountInfoUIControl.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>
namespace engine {
class Transform;
}  // namespace engine



// Which list the guild finder shows: the guilds offered, or the guilds the
// player has asked to join.
enum class JoinGuildState { Guilds = 0, Requests = 1 };

// A row of the guild finder (a guild, with a join or a withdraw button) or
// of the guild's join-request list (a player); the list fills the part it
// uses.
class JoinGruildRequestUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "JoinGruildRequestUI";

  engine::Ref<engine::GameObject> ConfirmButton;
  engine::Ref<engine::GameObject> CancelButton;
  engine::Ref<engine::GameObject> RequestedButton;
  engine::Ref<::GuildDataUIControl> GuildDataUIControl;
  engine::Ref<::AccountInfoUIControl> AccountInfoUIControl;

  // Join on the offered guilds, withdraw on the asked ones.
  void RefreshButton(JoinGuildState inState);

  // The row's two buttons: accept and refuse in a request list, which gets
  // the row; join and withdraw in the guild finder, which gets the row's
  // guild view; a row outside both does nothing.
  void ConfirmInList();
  void RemoveInList();
};
BOOST_DESCRIBE_STRUCT(JoinGruildRequestUI, (engine::Behaviour),
                      (ConfirmButton, CancelButton, RequestedButton, GuildDataUIControl, AccountInfoUIControl))

// The guild's side of join requests: the players asking to join, accepting
// or refusing them one by one or all at once, and the admission rule. The
// host view decides who may open it; the server decides who may act.
class GuildJoinRequestPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildJoinRequestPanel";

  engine::Ref<engine::GameObject> ListContent;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Toggle> Toggle_NeedCheck;
  engine::Ref<engine::Toggle> Toggle_AutoAllow;
  engine::Ref<engine::Toggle> Toggle_NotAllow;
  std::vector<AccountInfo> AccountInfos;

  void QureyData();
  // Shows the stored rule; setting the toggles sends nothing.
  void OnShowToogle();
  void RefreshGuildDatas(const std::vector<AccountInfo>& inPlayers);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnConfirm(JoinGruildRequestUI* inRow);
  void OnRemove(JoinGruildRequestUI* inRow);
  void OnConfirmAll();
  void OnRemoveAll();
  void OnNeedCheck(bool inOn);
  void OnAutoAllow(bool inOn);
  void OnNotAllow(bool inOn);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ChangeRule(engine::Toggle* inToggle, bool inOn, int32_t inRule);
};
BOOST_DESCRIBE_STRUCT(GuildJoinRequestPanel, (engine::Behaviour),
                      (ListContent, LoopScrollRect, Toggle_NeedCheck, Toggle_AutoAllow, Toggle_NotAllow))
