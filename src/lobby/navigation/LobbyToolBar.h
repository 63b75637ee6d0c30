#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"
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

  // The portrait frame and the lobby's custom-store offers come with the
  // bar's status display.
  void RefreshPicFrame();
  void ProcessCustomStoreADOnLobby();

  // One back-key press in the lobby: the first rule that applies acts.
  static void ProcessOnBackEvent();
  // Closes the topmost pop-up or panel; false when there was nothing to
  // close.
  static bool ProcessGeneralBack();

  static engine::Task CoLoadPrePanel(std::function<void()> inCallback);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task CoBack();
  bool InHistory(const engine::GameObject* inObject) const;
};
BOOST_DESCRIBE_STRUCT(LobbyToolBar, (engine::Behaviour), (BackButton, Helper, PanelTitle, HelperString, SimpleHeadPic))
