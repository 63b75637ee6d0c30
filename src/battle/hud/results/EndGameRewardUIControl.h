#pragma once

#include "battle/hud/results/EndGameRewardRoleExpObject.h"
#include "battle/model/ActivityEndGameSetting.h"
#include "battle/model/SceneResultData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/ui/UIPanel.h"
#include "net/WWWError.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The screen that closes a won stage. Played alone, it sends the clear
// report ("StageHandler.EndGame" through the stage manager) and shows what
// the reply grants; for a co-op room battle it shows the result the room
// hands it and sends nothing. Then: the account's level and experience, a
// row for each hero and pet that fought, the items, the note of a feature a
// first clear opens, and Next, ReStart and BackLobby, each of which leaves
// the battle scene.
//
// The panel stays hidden while the report is under way. A reply that comes
// after the panel or the battle scene has gone is dropped. Lives in the
// battle scene's panel registry. Main thread only.
class EndGameRewardUIControl : public UIPanel<EndGameRewardUIControl> {
 public:
  static constexpr std::string_view kTypeName = "EndGameRewardUIControl";
  static constexpr std::string_view Name = "UI/Stage/EndGameRewardUIControl";
  // The function key that opens the lobby's stage list on a stage.
  static constexpr std::string_view NextStageKey = "NextStage-";

  enum class EButtonType { BackLobby = 0, ReStart = 1, Next = 2 };

  // What this screen calls of subsystems that come with their own work; an
  // absent one is passed over (logged once).
  struct Hooks {
    // AutoMatchControl.ProcessNetContinueAutoMatch: a co-op stage's
    // continuous fight matches into a new room.
    std::function<void()> ProcessNetContinueAutoMatch;
    // ContinueFightPanel.ShowPanel: the countdown prompt; answers true to
    // fight on.
    std::function<void(std::function<void(bool)>)> ContinueFightShowPanel;
  };
  static inline Hooks Services;

  std::optional<::ActivityEndGameSetting> ActivityEndGameSetting;
  std::function<void()> CloseCallback;
  std::optional<SceneResultData> SceneDropData;
  std::string WinSound = "music_win";
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> AccountLevelText;
  engine::Ref<engine::Image> AccountExpBar;
  engine::Ref<engine::Text> AccountExpText;
  engine::Ref<engine::Text> AccountAddExpText;
  std::vector<engine::Ref<EndGameRewardRoleExpObject>> RoleExpList;
  std::vector<engine::Ref<EndGameRewardRoleExpObject>> PetExpList;
  engine::Ref<engine::RecyclingScrollList> ItemScrollRect;
  engine::Ref<engine::GameObject> DamageObj;
  engine::Ref<engine::Text> DamageText;
  engine::Ref<engine::GameObject> OpenSystemObj;
  engine::Ref<engine::Text> OpenSystemText;
  engine::Ref<engine::GameObject> ButtonObj;
  engine::Ref<engine::GameObject> LobbyButton;
  engine::Ref<engine::GameObject> NextButton;
  engine::Ref<engine::GameObject> ReStartButton;
  engine::Ref<engine::Text> ReStartEnergyText;
  bool FirstPassScene = true;

  // Shows the panel and starts the report, then the analytics' win.
  static void ShowPanel();
  // The registry holds the panel, shown or hidden.
  static bool IsShow();
  // What the back key asks: the panel is on screen, or a showing of it is
  // under way (the report's reply or its error box is awaited).
  static bool IsShowing();
  // The back key: BackLobby once the button row is up, nothing before.
  static void OnBackKey();

  void Show(std::optional<::ActivityEndGameSetting> inSetting, std::function<void()> inCloseCallback);
  void OnClickNext() { OnClickButton(EButtonType::Next); }
  void OnClickReStart() { OnClickButton(EButtonType::ReStart); }
  void OnClickLobby() { OnClickButton(EButtonType::BackLobby); }
  void OnClickButton(EButtonType inType);
  // The function key a button hands the lobby: "NextStage-" and a stage id
  // for a normal battle, empty otherwise (and for an activity's stages,
  // except ReStart).
  std::string FunctionKey(EButtonType inType) const;
  // Fills one cell of the item list with entry inIndex of the result.
  void DisplayItem(engine::Transform* inCell, int inIndex);

  // Between Show and a button (or the error box's close).
  bool IsShowingResult() const { return m_Showing; }

 protected:
  void Start() override;

 private:
  void SetUpItemList();
  void OnReport(const WWWError* inError, const SceneResultData* inResult);
  void ShowResult();
  engine::Task CoShowResult();
  void ShowAccount();
  void ShowTeam();

  bool m_Showing = false;
  bool m_ItemListReady = false;
  // A button was pressed in this showing; the scene is on its way out.
  bool m_Leaving = false;
  // The result and its button row are on screen.
  bool m_ResultShown = false;
  // No report could be sent, or it failed: the back key leaves at once.
  bool m_ReportNotSent = false;
};
BOOST_DESCRIBE_STRUCT(EndGameRewardUIControl, (UIPanel<EndGameRewardUIControl>),
                      (WinSound, TitleText, AccountLevelText, AccountExpBar, AccountExpText, AccountAddExpText,
                       RoleExpList, PetExpList, ItemScrollRect, DamageObj, DamageText, OpenSystemObj, OpenSystemText,
                       ButtonObj, LobbyButton, NextButton, ReStartButton, ReStartEnergyText, FirstPassScene))
BOOST_DESCRIBE_STRUCT(EndGameRewardUIControl::Hooks, (), (ProcessNetContinueAutoMatch, ContinueFightShowPanel))
GAME_HOOKS(EndGameRewardUIControl, Services);
