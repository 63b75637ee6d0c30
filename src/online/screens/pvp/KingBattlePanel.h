#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ui/TextDrawCallControl.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/KingScoreRecord.h"
#include "online/screens/rooms/NetBattleMessagePanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GNET::BattlePolicy {
class KingFightScoresData;
}

// One row of the score board: the player's name with its connection state,
// a bar from 0 to 1 and the king mark.
class KingPlayerScoreBar : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "KingPlayerScoreBar";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::GameObject> TipObject;
};
BOOST_DESCRIBE_STRUCT(KingPlayerScoreBar, (engine::Behaviour), (Name, Slider, TipObject))

// The room battle's score board, filled by the room's battle policy from its
// score table: one row per player (or, in an abyss room, per player
// character), each with its name text and a bar from 0 to 1. ScoreRecords
// are the table's rows in the board's order; the quick messages put their
// bubbles beside them.
//
// Made per battle scene by the panel registry. Main thread only.
class KingBattlePanel : public UIPanel<KingBattlePanel> {
 public:
  static constexpr std::string_view kTypeName = "KingBattlePanel";
  static constexpr std::string_view Name = "UI/Activity/KingBattlePanel";
  // The full value of an HP bar: HP scores are ten-thousandths.
  static constexpr int HPRateBase = 10000;
  static constexpr std::string_view ConnectingTextKey = "UI_Activity_ConnectingState";
  static constexpr std::string_view DisConnectTextKey = "UI_Activity_DisconnectState";
  static constexpr std::string_view OwnNameColor = "<color=#F9B4AC>";

  // The king battle's title strip; shown with the king scores.
  engine::Ref<engine::GameObject> Title;
  // The row template, kept hidden; rows are copies under its parent.
  engine::Ref<KingPlayerScoreBar> PlayerInfoPrefab;
  std::vector<engine::Ref<KingPlayerScoreBar>> PlayerScoreUIList;
  engine::Ref<engine::GameObject> CountDownPanel;
  engine::Ref<engine::Text> CountDown;
  int CountDownNum = 5;
  engine::Ref<::TextDrawCallControl> TextDrawCallControl;
  engine::Ref<::NetBattleMessagePanel> NetBattleMessagePanel;

  std::vector<GNET::BattlePolicy::KingScoreRecord> ScoreRecords;

  // Opens the board, or finds it open, without blocking; the callback gets
  // it, or none when it cannot be made.
  static void GetKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback);
  // The same, the board activated.
  static void ShowKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback);

  // King: the rows of ShowFightScoreData, the texts redrawn, the title shown.
  void ShowKingScoreData(const GNET::BattlePolicy::KingFightScoresData& inScores, bool isSorted);
  // King rows alone: a bar of Score over the highest Score (0 while that is
  // 0), highest first when sorted; rows past the players are removed.
  void ShowFightScoreData(const GNET::BattlePolicy::KingFightScoresData& inScores, bool isSorted);
  // One against one and co-op: a bar of Score / HPRateBase per row, in the
  // table's order; rows past the players keep what they showed.
  void ShowHPData(const GNET::BattlePolicy::KingFightScoresData& inScores);
  // Co-op: the quick messages shown, then the HP rows.
  void ShowPVEScoreData(const GNET::BattlePolicy::KingFightScoresData& inScores);
  // Abyss: a bar per player character of the battle, now HP over maximum.
  void ShowAllPlayerCharactersHP();
  // Shows the box counting from the number down to 1, a second each, then
  // hides it.
  void StartCountDown(int inSeconds);
  // The batched texts copied again two frames from now, when the texts
  // changed in between have settled.
  void StartDrawCallTextProcess();
  // "" when connected; the localized state text otherwise.
  static std::string GetStateString(GNET::BattlePolicy::KingScoreRecord::EState inState);
  // The row at the index, made from the template (with those before it)
  // when missing; null without a template.
  KingPlayerScoreBar* GetScoreUIAt(std::size_t inIndex);

 protected:
  void Awake() override;

 private:
  void FillRecords(const GNET::BattlePolicy::KingFightScoresData& inScores, bool isSorted);
  void SetRow(std::size_t inIndex, const std::string& inName, float inBar, bool isKing);
  std::string RowName(const GNET::BattlePolicy::KingScoreRecord& inRecord) const;
  engine::Task CoCountDown(int inSeconds);
  engine::Task CoDrawCallText();

  std::weak_ptr<engine::TaskState> m_CountDownTask;
  bool m_IsInit = false;
};
BOOST_DESCRIBE_STRUCT(KingBattlePanel, (UIPanel<KingBattlePanel>),
                      (Title, PlayerInfoPrefab, PlayerScoreUIList, CountDownPanel, CountDown, CountDownNum,
                       NetBattleMessagePanel))
