/*
 * Turns a battle's score table, or the stage's player characters, into display rows: a name text
 * and a bar between 0 and 1. The score entry points choose a bar formula and hand it to Fill,
 * which copies the table, orders it if asked and builds the rows. The quick-message panel reads
 * the same copied records through a callback, so both follow one order. The count-down runs as a
 * coroutine and does not touch the rows.
 */
#include "online/pvp/KingBattlePanel.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "online/model/KingFightScoresData.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <utility>

namespace {

using GNET::BattlePolicy::KingFightScoresData;
using GNET::BattlePolicy::KingScoreRecord;

// Empty when the game, the account or its info is absent; Fill then marks no row as own.
std::string OwnAccountID() {
  const GameControl* game = GameControl::Existing();
  const AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? account->Info->_id : std::string();
}

std::string StateText(KingScoreRecord::EState inState) {
  switch (inState) {
    case KingScoreRecord::EState::Connecting:
      return TextSource::Get(KingBattlePanel::ConnectingTextKey);
    case KingScoreRecord::EState::DisConnect:
      return TextSource::Get(KingBattlePanel::DisConnectTextKey);
    case KingScoreRecord::EState::Connected:
      break;
  }
  return {};
}

}  // namespace

void KingBattlePanel::GetKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback) {
  // Wraps the caller's callback so that an empty one is accepted on both paths below; without a
  // canvas the answer is null and comes before this method returns.
  auto answer = [inCallback = std::move(inCallback)](KingBattlePanel* inPanel) {
    if (inCallback) inCallback(inPanel);
  };
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    answer(nullptr);
    return;
  }
  canvas->ShowPanelAsync<KingBattlePanel>(std::string(Name), false, std::move(answer));
}

void KingBattlePanel::ShowKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback) {
  GetKingBattlePanel([inCallback = std::move(inCallback)](KingBattlePanel* inPanel) {
    if (inPanel) inPanel->gameObject()->SetActive(true);
    if (inCallback) inCallback(inPanel);
  });
}

void KingBattlePanel::Fill(const KingFightScoresData& inScores, bool isSorted, bool withState,
                           const std::function<float(const KingScoreRecord&)>& inBar) {
  ScoreRecords.clear();
  for (const auto& [id, row] : inScores.ScoreMap) ScoreRecords.push_back(row);
  // Stable, so equal scores keep the table's order: 300, 500, 300 becomes 500, then the two 300s
  // as they stood.
  if (isSorted)
    std::stable_sort(ScoreRecords.begin(), ScoreRecords.end(), [](const KingScoreRecord& a, const KingScoreRecord& b) {
      return a.ScoreData.Score > b.ScoreData.Score;
    });
  // The quick messages put their bubbles beside these rows, in this order.
  if (NetBattleMessagePanel && !NetBattleMessagePanel->RowIDs) {
    // Set once: the lambda reads ScoreRecords when it is called, so later fills need not install
    // it again.
    NetBattleMessagePanel->RowIDs = [this] {
      std::vector<std::string> ids;
      for (const KingScoreRecord& record : ScoreRecords) ids.push_back(record.ScoreID);
      return ids;
    };
    NetBattleMessagePanel->RefreshBoardTexts = [this] { NetBattleMessagePanel->DisplayMessage(); };
  }
  const std::string own = OwnAccountID();
  Rows.clear();
  for (const KingScoreRecord& record : ScoreRecords) {
    Row row;
    row.ScoreID = record.ScoreID;
    row.IsOwn = !own.empty() && record.ScoreID == own;
    row.IsKing = !inScores.NowKingScoreID.empty() && record.ScoreID == inScores.NowKingScoreID;
    row.Name = row.IsOwn ? std::string(OwnNameColor) + record.ScoreData.Name + "</color>" : record.ScoreData.Name;
    // The state goes after the closing colour tag, so it is not tinted even in the own row.
    if (const std::string state = withState ? StateText(record.State) : std::string(); !state.empty())
      row.Name += " " + state;
    // Keeps the bar in range whatever formula was passed: a score of 12000 over 10000 gives 1.2
    // and is stored as 1.
    row.Bar = std::clamp(inBar(record), 0.0f, 1.0f);
    Rows.push_back(std::move(row));
  }
}

void KingBattlePanel::ShowPVEScoreData(const KingFightScoresData& inScores) {
  if (NetBattleMessagePanel) NetBattleMessagePanel->gameObject()->SetActive(true);
  IsTitleShown = false;
  Fill(inScores, false, true, [](const KingScoreRecord& inRow) {
    return static_cast<float>(inRow.ScoreData.Score) / static_cast<float>(HPRateBase);
  });
}

void KingBattlePanel::ShowHPData(const KingFightScoresData& inScores) {
  IsTitleShown = false;
  Fill(inScores, false, false, [](const KingScoreRecord& inRow) {
    return static_cast<float>(inRow.ScoreData.Score) / static_cast<float>(HPRateBase);
  });
}

void KingBattlePanel::ShowKingScoreData(const KingFightScoresData& inScores, bool isSorted) {
  int highest = 0;
  // The search starts at 0, so a table that is empty or has no positive score leaves highest at 0,
  // and the formula answers 0 instead of dividing. With scores 200 and 50 the bars are 1 and 0.25.
  for (const auto& [id, row] : inScores.ScoreMap) highest = std::max(highest, row.ScoreData.Score);
  IsTitleShown = true;
  Fill(inScores, isSorted, false, [highest](const KingScoreRecord& inRow) {
    return highest == 0 ? 0.0f : static_cast<float>(inRow.ScoreData.Score) / static_cast<float>(highest);
  });
  // After Fill, so that RowIDs already gives the new order.
  if (NetBattleMessagePanel) NetBattleMessagePanel->DisplayMessage();
}

void KingBattlePanel::ShowAllPlayerCharactersHP() {
  // Cleared before the battle is looked up, so without one the board is empty rather than stale.
  // ScoreRecords stays empty here, so RowIDs gives no ids for these rows.
  ScoreRecords.clear();
  Rows.clear();
  IsTitleShown = false;
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  for (const auto& [name, character] : battle->CharacterMap) {
    if (!character || character->IsMonster || !character->CharacterData) continue;
    const CharacterData& data = *character->CharacterData;
    const ::CharacterStaticData* staticRow = data.CharacterStaticData();
    Row row;
    row.Name = staticRow ? TextSource::Get(staticRow->NAME) : name;
    const int64_t maxHP = data.Attr.MAX_HP();
    row.Bar = maxHP > 0 ? std::clamp(static_cast<float>(data.NowHP()) / static_cast<float>(maxHP), 0.0f, 1.0f) : 0.0f;
    Rows.push_back(std::move(row));
  }
}

void KingBattlePanel::StartCountDown(int inSeconds) {
  // Stops a count-down still running, or two would write CountDown in turn. The stopped one never
  // reaches its own reset, so the field is set to 0 here.
  StopAllCoroutines();
  CountDown = 0;
  if (inSeconds > 0 && gameObject()->activeInHierarchy()) StartCoroutine(CoCountDown(inSeconds));
}

engine::Task KingBattlePanel::CoCountDown(int inSeconds) {
  // For 3 this shows 3, 2 and 1 for a second each, then 0.
  for (int left = inSeconds; left >= 1; --left) {
    CountDown = left;
    co_yield engine::WaitForSeconds{1.0f};
  }
  CountDown = 0;
}
