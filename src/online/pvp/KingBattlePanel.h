#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/KingScoreRecord.h"
#include "online/rooms/NetBattleMessagePanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace GNET::BattlePolicy {
class KingFightScoresData;
}

// The room battle's score board, filled by the room's battle policy from its
// score table: one row per player (or, in an abyss room, per player
// character), each with its name text and a bar from 0 to 1. The board's
// state is what it shows: ScoreRecords are the table's rows in the board's
// order, Rows what each of them displays.
//
// Made per battle scene by the panel registry. Main thread only.
class KingBattlePanel : public UIPanel<KingBattlePanel> {
 public:
  static constexpr std::string_view kTypeName = "KingBattlePanel";
  static constexpr std::string_view Name = "UI/Activity/KingBattlePanel";
  // The full value of an HP bar: HP scores are ten-thousandths.
  static constexpr int HPRateBase = 10000;
  static constexpr std::string_view ConnectingTextKey = "UI_PVP_Connecting";
  static constexpr std::string_view DisConnectTextKey = "UI_PVP_DisConnect";
  static constexpr std::string_view OwnNameColor = "<color=#F9B4AC>";

  struct Row {
    std::string ScoreID;
    std::string Name;
    float Bar = 0;
    // The row of the current king.
    bool IsKing = false;
    bool IsOwn = false;
  };

  engine::Ref<::NetBattleMessagePanel> NetBattleMessagePanel;

  std::vector<GNET::BattlePolicy::KingScoreRecord> ScoreRecords;
  std::vector<Row> Rows;
  bool IsTitleShown = false;
  // The number the count-down shows; 0 while it is hidden.
  int CountDown = 0;

  // Opens the board, or finds it open, without blocking; the callback gets
  // it, or none when it cannot be made.
  static void GetKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback);
  // The same, the board activated.
  static void ShowKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback);

  // Co-op: a bar of Score / HPRateBase per row, the name with its
  // connection state; the quick messages shown.
  void ShowPVEScoreData(const GNET::BattlePolicy::KingFightScoresData& inScores);
  // One against one: a bar of Score / HPRateBase per row.
  void ShowHPData(const GNET::BattlePolicy::KingFightScoresData& inScores);
  // King: a bar of Score over the highest Score per row (0 while that is
  // 0), highest first when sorted; the title shown.
  void ShowKingScoreData(const GNET::BattlePolicy::KingFightScoresData& inScores, bool isSorted);
  // Abyss: a bar per player character of the battle, now HP over maximum.
  void ShowAllPlayerCharactersHP();
  // Counts from the number down to 1, a second each, then hides.
  void StartCountDown(int inSeconds);

 private:
  void Fill(const GNET::BattlePolicy::KingFightScoresData& inScores, bool isSorted, bool withState,
            const std::function<float(const GNET::BattlePolicy::KingScoreRecord&)>& inBar);
  engine::Task CoCountDown(int inSeconds);
};
BOOST_DESCRIBE_STRUCT(KingBattlePanel, (UIPanel<KingBattlePanel>), (NetBattleMessagePanel))
