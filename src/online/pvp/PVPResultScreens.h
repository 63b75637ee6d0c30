#pragma once

#include "online/model/KingResult.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PVPBattlePolicy;

// Stand-ins for the King and one-against-one screens that the room battle
// policies open: each keeps what it was asked and the callbacks it was
// given, and logs the call, until the screens themselves are made. A screen
// is "open" from its ShowPanel until its Close or HidePanel.
//
// Main thread only; Reset clears every stand-in (between battles and tests).
// The close callbacks are kept in the source file until Close runs them.

// The King result window: the ranking of the policy's score table, then
// the room's result.
class KingResultPanel {
 public:
  static constexpr std::string_view Name = "UI/Activity/KingResultPanel";

  static void ShowPanel(PVPBattlePolicy* inPolicy, std::function<void()> inCloseCallback);
  static bool IsShow() { return s_Policy != nullptr; }
  // Rebuilds the rows from the table while open.
  static void OnScoreUpdate();
  // The room's result: "SessionError" goes to the session-error box, any
  // other applies its stage result and offers the next fight.
  static void ProcessKingResult(const KingResult& inResult);
  // The player leaves the window.
  static void Close();
  static void Reset();

  static inline PVPBattlePolicy* s_Policy = nullptr;
  static inline int s_ScoreUpdates = 0;
  static inline std::optional<KingResult> s_Result;
};

// The one-against-one versus intro.
class PVP1V1StartPanel {
 public:
  static constexpr std::string_view Name = "UI/PVP1V1/PVP1V1StartPanel";

  // Opens (activates) the intro and hands it on; the stand-in has no object
  // and hands none.
  static void ShowPanel(std::function<void(PVP1V1StartPanel*)> inCallback);
  static void HidePanel();
  // The closing animation.
  static void Close();
  static bool IsShow() { return s_Shown; }
  static void Reset();

  static inline bool s_Shown = false;
  // What was asked, in order: "show", "hide", "close".
  static inline std::vector<std::string> s_Calls;
};

// The one-against-one result window: the result without its items of count
// 0, and the next fight offered when the stage was entered for continuous
// fighting and a ticket is left.
class PVP1V1ResultPanel {
 public:
  static constexpr std::string_view Name = "UI/PVP1V1/PVP1V1ResultPanel";

  static void ShowPanel(const PVP1V1Result& inResult, std::function<void()> inCloseCallback);
  static bool IsShow() { return s_Result.has_value(); }
  static void Close();
  static void Reset();

  static inline std::optional<PVP1V1Result> s_Result;
};
