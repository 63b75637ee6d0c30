#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The screen that closes a lost stage: revive, restart, back to the lobby,
// and suggestion buttons that leave for the lobby and reopen a screen that
// helps the player grow (the hero list, the summon store, the co-op rune
// trials). It sends nothing itself; the paid revive is the revive prompt's.
//
// Lives in the battle scene's panel registry. Main thread only.
class EndGameFailUIControl : public UIPanel<EndGameFailUIControl> {
 public:
  static constexpr std::string_view kTypeName = "EndGameFailUIControl";
  static constexpr std::string_view Name = "UI/Stage/EndGameFailUIControl";
  // The pause before the clock stops under the screen.
  static constexpr float kPauseDelay = 1.5f;

  // What this screen calls of subsystems that come with their own work. An
  // absent screen opener finishes its re-opener at once, so the lobby's
  // replay goes on; other absent hooks are passed over (logged once).
  struct Hooks {
    // RoleSelectUIControl.ShowPanel: the hero list.
    std::function<void(std::function<void()> inDone)> RoleSelectShowPanel;
    // NewStoreUIControl.ShowPanel: the summon store.
    std::function<void(std::function<void()> inDone)> NewStoreShowPanel;
    // ActivityPanel.ShowPanel with the online flag.
    std::function<void(bool inOnline, std::function<void()> inDone)> ActivityShowPanel;
    // The running multiplayer co-op activities of the account, by id
    // (ActivityGroupSettingContainer.GetAllMutiPVEActivitys).
    std::function<std::vector<std::string>()> MutiPVEActivitys;
    // DayActivityPanel.ShowPanel: an activity's stage list.
    std::function<void(const std::string& inActivityID, std::function<void()> inDone)> DayActivityShowPanel;
    // CustomStoreManager.RefreshTriggerList (bought store id, failed-stage
    // marker, lucky-draw step).
    std::function<void(const std::string&, const std::string&, const std::string&)> RefreshTriggerList;
    // AutoMatchControl.ProcessNetContinueAutoMatch.
    std::function<void()> ProcessNetContinueAutoMatch;
  };
  static inline Hooks Services;

  std::string FailSound = "music_fail";
  engine::Ref<engine::GameObject> ReviveButton;
  engine::Ref<engine::GameObject> ReStartButton;
  std::function<void()> CloseCallback;

  static void ShowPanel(std::function<void()> inCloseCallback = nullptr);
  // Hides the panel when the registry holds it; loads nothing.
  static void Hide();
  // Replaces the lobby's re-openers with the ones the suggestion asks for.
  static void SetFailbackUI(std::string_view inHelp);

  void OnClickRevive();
  void OnClickReStart() { Leave(true); }
  void OnClickLobby() { Leave(false); }
  // A suggestion button, bound with its text ("EquipHelp", "StoreHelp",
  // "RuneHelp", ...).
  void OnClickHelp(std::string_view inHelp);

  // The function key either button hands the lobby: "NextStage-" and the
  // stage id for a normal battle (activity or not), else empty.
  static std::string FunctionKey();

 protected:
  void OnEnable() override;

 private:
  engine::Task CoShow();
  void Leave(bool inRestart);
  static void ShowFirstFailGameWhenDue();

  bool m_Leaving = false;
};
BOOST_DESCRIBE_STRUCT(EndGameFailUIControl, (UIPanel<EndGameFailUIControl>), (FailSound, ReviveButton, ReStartButton))
BOOST_DESCRIBE_STRUCT(EndGameFailUIControl::Hooks, (),
                      (RoleSelectShowPanel, NewStoreShowPanel, ActivityShowPanel, MutiPVEActivitys,
                       DayActivityShowPanel, RefreshTriggerList, ProcessNetContinueAutoMatch))
GAME_HOOKS(EndGameFailUIControl, Services);
