#pragma once

#include "battle/model/SceneResultData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/model/AbyssPlayerData.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class CharacterControl;
class ExpeditionRoleUI;
class ItemListUIControl;
struct PVEResult;

// The end of an abyss battle: won or lost, the items won, the share of the
// stage boss still standing and the HP each of the player's heroes carries
// into the next abyss battle. Closing it runs the battle's callback, which
// goes back to the lobby.
//
// Main thread only.
class AbyssResultPanel : public UIPanel<AbyssResultPanel> {
 public:
  static constexpr std::string_view kTypeName = "AbyssResultPanel";
  static constexpr std::string_view Name = "UI/Abyss/AbyssResultPanel";

  std::vector<engine::Ref<ExpeditionRoleUI>> PlayerRoleUIs;
  engine::Ref<::ItemListUIControl> RewardItemListUIControl;
  engine::Ref<engine::GameObject> WinObject;
  engine::Ref<engine::GameObject> LostObject;
  engine::Ref<engine::Text> Damage;
  engine::Ref<engine::Image> ValueBar;
  ::AbyssPlayerData AbyssPlayerData;
  std::optional<SceneResultData> ResultData;
  std::vector<engine::Ref<CharacterControl>> Roles;
  bool IsWin = false;
  std::function<void()> Callback;

  // inRecord: the player's abyss record as the battle left it.
  static void ShowPanel(const ::AbyssPlayerData& inRecord, const PVEResult& inResult,
                        std::function<void()> inCallback);
  // The room's end of an abyss battle: the record it carries becomes the
  // player's own (a result without one keeps the held record), then the
  // window shows it.
  static void OnLevelOver(const PVEResult& inResult, std::function<void()> inBackLobby);
  // What is left of the boss, in percent: nothing once it is beaten.
  static int BossHPLeft(const ::AbyssPlayerData& inRecord, bool isWin);

  // Fills the window from the fields above; the heroes are the current
  // battle scene's.
  void Display();
  void OnOK();

  static void RegisterTypes();
};
BOOST_DESCRIBE_STRUCT(AbyssResultPanel, (UIPanel<AbyssResultPanel>),
                      (PlayerRoleUIs, RewardItemListUIControl, WinObject, LostObject, Damage, ValueBar))
