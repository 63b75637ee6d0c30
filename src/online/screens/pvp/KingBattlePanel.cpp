/*
 * Fills a board of player rows, each with a name, a bar and a king mark, from a score table or
 * from the characters of the running battle. The table paths copy the table into ScoreRecords
 * first, then write one row per record through SetRow, which makes missing rows on demand. The
 * quick messages read ScoreRecords back through a callback, so its order has to match the rows.
 * The texts are drawn through a batching control, so a fill is followed by a coroutine that resets
 * that control two frame ends later.
 */
#include "online/screens/pvp/KingBattlePanel.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "online/model/KingFightScoresData.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <utility>

namespace {

using GNET::BattlePolicy::KingFightScoresData;
using GNET::BattlePolicy::KingScoreRecord;

// Empty when there is no game, account or loaded info; RowName then colours no row.
std::string OwnAccountID() {
  const GameControl* game = GameControl::Existing();
  const AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? account->Info->_id : std::string();
}

// The test for a positive whole comes before the division, so a maximum of 0 gives an empty bar
// instead of NaN. The clamp holds values outside the range: 12000 of 10000 gives 1, and -5 of 100
// gives 0.
float Share(double inPart, double inWhole) {
  return inWhole > 0 ? std::clamp(static_cast<float>(inPart / inWhole), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// Without a canvas the callback gets null within this call; otherwise it runs when the canvas
// answers.
void KingBattlePanel::GetKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback) {
  // Wrapped because calling an empty std::function throws, and callers may pass none.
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
    // Activated before the callback runs, because StartCountDown and StartDrawCallTextProcess
    // start no coroutine while the board is inactive.
    if (inPanel) inPanel->gameObject()->SetActive(true);
    if (inCallback) inCallback(inPanel);
  });
}

void KingBattlePanel::Awake() {
  // A second run would hide a title or countdown that is already on show.
  if (m_IsInit) return;
  m_IsInit = true;
  // The quick messages stay as the template has them: hidden before their
  // own first enable they would never build their bubbles.
  if (NetBattleMessagePanel) NetBattleMessagePanel->KingBattlePanel = this;
  EngineHelper::SetActivity(Title.get(), false);
  // Copies of the hidden template start hidden too, which is why GetScoreUIAt activates each one.
  if (PlayerInfoPrefab) EngineHelper::SetActivity(PlayerInfoPrefab->gameObject(), false);
  EngineHelper::SetActivity(CountDownPanel.get(), false);
  TextDrawCallControl = gameObject()->GetComponent<::TextDrawCallControl>();
}

std::string KingBattlePanel::GetStateString(KingScoreRecord::EState inState) {
  switch (inState) {
    case KingScoreRecord::EState::Connecting:
      return TextSource::Get(ConnectingTextKey);
    case KingScoreRecord::EState::DisConnect:
      return TextSource::Get(DisConnectTextKey);
    case KingScoreRecord::EState::Connected:
      break;
  }
  return {};
}

std::string KingBattlePanel::RowName(const KingScoreRecord& inRecord) const {
  // Names come from other players: drawn as written, never as markup.
  std::string name = MarkupText::Plain(inRecord.ScoreData.Name) + GetStateString(inRecord.State);
  const std::string own = OwnAccountID();
  // The colour tags are added after the escaping, so they still act as markup, and they enclose
  // the state text as well as the name.
  if (!own.empty() && inRecord.ScoreID == own) name = std::string(OwnNameColor) + name + "</color>";
  return name;
}

KingPlayerScoreBar* KingBattlePanel::GetScoreUIAt(std::size_t inIndex) {
  // Fills the whole gap up to the index: with one row present, asking for index 3 makes rows 1, 2
  // and 3. The list position is therefore the row number.
  while (PlayerScoreUIList.size() <= inIndex) {
    if (!PlayerInfoPrefab) return nullptr;
    engine::GameObject* source = PlayerInfoPrefab->gameObject();
    engine::GameObject* made = engine::Instantiate(*source, source->transform()->parent());
    made->SetActive(true);
    PlayerScoreUIList.emplace_back(made->GetComponent<KingPlayerScoreBar>());
  }
  return PlayerScoreUIList[inIndex].get();
}

void KingBattlePanel::SetRow(std::size_t inIndex, const std::string& inName, float inBar, bool isKing) {
  KingPlayerScoreBar* row = GetScoreUIAt(inIndex);
  if (!row) return;
  EngineHelper::SetTextValue(row->Name.get(), inName);
  if (row->Slider) row->Slider->SetValue(inBar);
  EngineHelper::SetActivity(row->TipObject.get(), isKing);
}

// ScoreRecords holds copies, so later changes to the table reach the board only with the next
// fill.
void KingBattlePanel::FillRecords(const KingFightScoresData& inScores, bool isSorted) {
  ScoreRecords.clear();
  for (const auto& [id, row] : inScores.ScoreMap) ScoreRecords.push_back(row);
  // The sort is stable, so tied players keep the table's order and do not swap places between
  // refreshes: 50, 100, 50 becomes 100, the first 50, the second 50.
  if (isSorted)
    std::stable_sort(ScoreRecords.begin(), ScoreRecords.end(), [](const KingScoreRecord& a, const KingScoreRecord& b) {
      return a.ScoreData.Score > b.ScoreData.Score;
    });
  // The quick messages put their bubbles beside these rows, in this order.
  if (NetBattleMessagePanel && !NetBattleMessagePanel->RowIDs) {
    // Installed on the first fill only. It reads ScoreRecords when called, so later fills need no
    // new callback.
    NetBattleMessagePanel->RowIDs = [this] {
      std::vector<std::string> ids;
      for (const KingScoreRecord& record : ScoreRecords) ids.push_back(record.ScoreID);
      return ids;
    };
    NetBattleMessagePanel->RefreshBoardTexts = [this] {
      NetBattleMessagePanel->DisplayMessage();
      StartDrawCallTextProcess();
    };
  }
}

void KingBattlePanel::ShowFightScoreData(const KingFightScoresData& inScores, bool isSorted) {
  FillRecords(inScores, isSorted);
  // Starting at 0 means a table without a positive score keeps top at 0 and draws each bar empty.
  // With scores 80 and 20, top is 80 and the bars are 1 and 0.25.
  int top = 0;
  for (const KingScoreRecord& record : ScoreRecords) top = std::max(top, record.ScoreData.Score);
  for (std::size_t i = 0; i < ScoreRecords.size(); ++i) {
    const KingScoreRecord& record = ScoreRecords[i];
    // While there is no king the ID is empty; without the first test a record with an empty ID
    // would be marked.
    const bool isKing = !inScores.NowKingScoreID.empty() && record.ScoreID == inScores.NowKingScoreID;
    SetRow(i, RowName(record), top == 0 ? 0.0f : Share(record.ScoreData.Score, top), isKing);
  }
  // Players who left the table leave the board, the last row first.
  while (PlayerScoreUIList.size() > ScoreRecords.size()) {
    // The object and its list entry go together, and from the back, so the rows that stay keep the
    // index of their record.
    if (KingPlayerScoreBar* row = PlayerScoreUIList.back().get()) engine::Destroy(row->gameObject());
    PlayerScoreUIList.pop_back();
  }
  // Comes after the rows are written and trimmed, since the bubbles are placed by them.
  if (NetBattleMessagePanel) NetBattleMessagePanel->DisplayMessage();
}

void KingBattlePanel::ShowKingScoreData(const KingFightScoresData& inScores, bool isSorted) {
  ShowFightScoreData(inScores, isSorted);
  StartDrawCallTextProcess();
  EngineHelper::SetActivity(Title.get(), true);
}

void KingBattlePanel::ShowHPData(const KingFightScoresData& inScores) {
  FillRecords(inScores, false);
  for (std::size_t i = 0; i < ScoreRecords.size(); ++i) {
    const KingScoreRecord& record = ScoreRecords[i];
    const bool isKing = !inScores.NowKingScoreID.empty() && record.ScoreID == inScores.NowKingScoreID;
    // The bar does not depend on the other rows here: a score of 7350 gives 0.735 whatever the
    // rest have.
    SetRow(i, RowName(record), Share(record.ScoreData.Score, HPRateBase), isKing);
  }
  StartDrawCallTextProcess();
}

void KingBattlePanel::ShowPVEScoreData(const KingFightScoresData& inScores) {
  if (NetBattleMessagePanel) EngineHelper::SetActivity(NetBattleMessagePanel->gameObject(), true);
  ShowHPData(inScores);
  StartDrawCallTextProcess();
}

void KingBattlePanel::ShowAllPlayerCharactersHP() {
  // These rows come from characters, not from records, so the quick messages must find no IDs left
  // from an earlier table. This happens even when no battle is running.
  ScoreRecords.clear();
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  std::size_t i = 0;
  for (CharacterControl* character : battle->GetPlayerCharacterControls()) {
    if (!character || !character->CharacterData) continue;
    const CharacterData& data = *character->CharacterData;
    // The index moves on only for a character with data, so a skipped one leaves no gap: if the
    // second of three has none, rows 0 and 1 are written.
    SetRow(i++, MarkupText::Plain(character->RoleName()),
           Share(static_cast<double>(data.NowHP()), static_cast<double>(data.Attr.MAX_HP())), false);
  }
  StartDrawCallTextProcess();
}

void KingBattlePanel::StartCountDown(int inSeconds) {
  // The earlier countdown is stopped first, or two coroutines would write the same text in turn.
  // On an inactive board the old one still ends, but no new one begins.
  StopCoroutine(m_CountDownTask);
  CountDownNum = inSeconds;
  if (!gameObject()->activeInHierarchy()) return;
  m_CountDownTask = StartCoroutine(CoCountDown(inSeconds));
}

engine::Task KingBattlePanel::CoCountDown(int inSeconds) {
  EngineHelper::SetActivity(CountDownPanel.get(), true);
  // For 3 the text goes 3, 2, 1. For 0 or less the loop is skipped, and the box is shown and
  // hidden in the same step with its text untouched.
  for (int i = 0; i < inSeconds; ++i) {
    EngineHelper::SetTextValue(CountDown.get(), std::to_string(inSeconds - i));
    co_yield engine::WaitForSeconds{1.0f};
  }
  EngineHelper::SetActivity(CountDownPanel.get(), false);
}

void KingBattlePanel::StartDrawCallTextProcess() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(CoDrawCallText());
}

engine::Task KingBattlePanel::CoDrawCallText() {
  co_yield engine::WaitForEndOfFrame{};
  co_yield engine::WaitForEndOfFrame{};
  if (TextDrawCallControl) TextDrawCallControl->Reset();
}
