#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "hero/screens/SimpleHeadPic.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The bar across the top of the lobby and the lobby's navigation spine: the
// stack of open lobby panels (Back and Home close them in reverse order), the
// title and help of the panel on show, and the process-wide list of
// re-openers that brings the panels open before a battle back afterwards.
//
// One per lobby scene, a sibling of the lobby panels and the main screen on
// the main canvas; destroyed with the scene. SaveLoadActions alone outlives
// it. Lower layers never name this class: the toasts' parent, whether a bar
// exists and the back chain reach it through the hooks LobbyScreens installs.
//
// Besides the history it shows the account's status each frame (level and
// experience, money, diamonds, energy with its refill timer, the portrait
// frame, the chat dot) and runs the lobby's timed duties: the silent
// re-login at the change of the hour, the ten-minute analytics report, the
// custom-store offers whose trigger fired, and the chat query that lights
// the chat dot. The duties read the clocks and the random source of
// DutyClocks, which tests replace.
//
// Main thread only.
class LobbyToolBar : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LobbyToolBar";

  // Opens one panel again through that panel's own show operation and calls
  // its completion exactly once: after the panel is shown, or with none when
  // the panel cannot be had.
  using ReOpener = std::function<void(std::function<void()> inCallback)>;

  // How long the replay waits for one re-opener, in real seconds, before it
  // gives it up and goes on.
  static constexpr float kReOpenerTimeout = 10.0f;

  // The live tool bar; null outside the lobby.
  static LobbyToolBar* Instance();

  // The open lobby panels, oldest first; the last is the current panel. One
  // panel may stand twice, never twice in a row.
  std::vector<engine::Ref<engine::GameObject>> HistoryPanels;
  // Re-openers, oldest first. Process-wide: they survive the lobby scene and
  // are replayed by the next lobby start.
  static std::vector<ReOpener>& SaveLoadActions();
  // Panel titles registered by the panels when they start; emptied with the
  // tool bar.
  std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> PanelTitleMap;
  // Told of the current panel before Back or Home change the history.
  std::function<void(engine::GameObject*)> OnBackEvent;

  // The lobby main screen's object, found when the bar starts.
  engine::Ref<engine::GameObject> HomePanel;
  engine::Ref<engine::GameObject> BackButton;
  engine::Ref<engine::GameObject> Helper;
  engine::Ref<engine::Text> PanelTitle;
  std::string HelperString;
  engine::Ref<::SimpleHeadPic> SimpleHeadPic;
  engine::Ref<engine::Image> HeadFrame;

  // The status labels; any may be missing from the template.
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> LevelExp;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> Exp;
  engine::Ref<engine::Text> Energy;
  engine::Ref<engine::Text> MaxEnergy;
  engine::Ref<engine::Text> EnergyTime;
  engine::Ref<engine::Text> Money;
  engine::Ref<engine::Text> Gold;
  engine::Ref<engine::Image> ExpBar;
  engine::Ref<engine::GameObject> Remind_Mail;
  engine::Ref<engine::GameObject> Remind_Chat;
  // Shown exactly while the main screen is, and exactly while it is not.
  std::vector<engine::Ref<engine::GameObject>> LobbyMainShowList;
  std::vector<engine::Ref<engine::GameObject>> LobbyMainHideList;

  // The clocks of the timed duties: the play clock (scaled, stands still
  // while the game is paused), the real time since start-up, the game clock,
  // and a whole random number from lo to hi inclusive. Process-wide; an
  // empty entry reads the engine's clock, TimeHelper::NowTime or a random
  // engine of the bar's own.
  struct Clocks {
    std::function<float()> PlayTime;
    std::function<float()> RealTime;
    std::function<DateTime()> GameTime;
    std::function<int(int lo, int hi)> Random;
  };
  static Clocks& DutyClocks();

  // Timers of the duties: play-clock seconds of the next re-login check, the
  // checks left before a re-login goes out, the game-clock times of the next
  // analytics report and offer check, and the real time of the last chat
  // query.
  float NextUpdateTime = 0;
  int _NextLoginCountDown = 0;
  DateTime _TenMinuteCDTime = DateTime::MinValue();
  DateTime _ProcessCustomStoreADCDTime = DateTime::MinValue();
  float _RefreshTime = -60;

  // Registers and shows a panel the caller has just loaded or activated;
  // false for an overlay that leaves the panel below visible.
  void ShowPanel(engine::GameObject* inPanel, bool IsHidePrePanel = true);
  void AddHistoryPanel(std::string_view inLoadName, engine::GameObject* inPanel);
  void ProcessShowPanel(engine::GameObject* inPanel);
  // Closes the current panel without animation; a re-opener goes too when
  // there are now more re-openers than panels.
  void RemoveLastHistoryPanel();
  void ClearHistoryPanel();
  bool FireBackEvent();

  // The Back button and every panel's own close button.
  void OnBack();
  // The Home button: everything closed, the main screen shown.
  void OnHome();
  engine::GameObject* NowPanel() const;
  bool HasAnyPanelOnMainPanel() const { return !HistoryPanels.empty(); }
  // The current panel's title, else the account's name, else empty.
  std::string NowTitle() const;
  void SetTitleHelper(std::string_view inPanel, std::string_view inHelper);
  void ResetTitleHelper(std::string_view inPanel, std::string_view inHelper);
  // The help button: the description panel with the current help text.
  void OnDescription();
  // Replays the saved re-openers as a task of the application object, then
  // calls inCallback.
  void LoadPrePanel(std::function<void()> inCallback);
  // Closes pop-ups that must not stay under a panel opened from the bar.
  void ClosePopupUI();

  // The account's portrait frame into HeadFrame; a frame id without a row
  // leaves the picture as it was.
  void RefreshPicFrame();
  // The mail dot: lit while any mail's attachments wait.
  void RefreshMailRemind();
  // The offers triggered for the lobby pop up (Home runs it).
  void ProcessCustomStoreADOnLobby();
  // Forgets the reward events' cached tables and records, so their screens
  // ask the server again.
  void ProcessReQueryBusinessActivity();

  // The bar's buttons. The money and energy buttons open their store only
  // once stage "1" has a star (OnCheckStoreOpen).
  void OnSettings();
  void OnMail();
  void OnChat();
  void OnShop();
  // The store hub at the choice-ticket shop that sells for inItemID.
  void OnActivityShop(std::string_view inItemID);
  void OnBuyMoney();
  void OnBuyEnergy();
  bool OnCheckStoreOpen();

  // The parts of the per-frame step, in their order.
  void RefreshStatus();
  void ProcessLobbyMainShowHide();
  void ProcessReLogin();
  void ProcessTenMinuteUpdate();
  void ProcessCustomStoreAD();

  // One back-key press in the lobby: the first rule that applies acts.
  static void ProcessOnBackEvent();
  // Closes the topmost pop-up or panel; false when there was nothing to
  // close.
  static bool ProcessGeneralBack();

  static engine::Task CoLoadPrePanel(std::function<void()> inCallback);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task CoBack();
  engine::Task CoChatRemind();
  bool InHistory(const engine::GameObject* inObject) const;
  bool statusReported_ = false;
};
BOOST_DESCRIBE_STRUCT(LobbyToolBar, (engine::Behaviour),
                      (BackButton, Helper, PanelTitle, HelperString, SimpleHeadPic, HeadFrame, Name, LevelExp, Level,
                       Exp, Energy, MaxEnergy, EnergyTime, Money, Gold, ExpBar, Remind_Mail, Remind_Chat,
                       LobbyMainShowList, LobbyMainHideList))
