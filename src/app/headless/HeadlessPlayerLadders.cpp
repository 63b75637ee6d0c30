/*
 * Walks the player from the lobby through the ranking window's boards and the King window's reward
 * table, logs what they show, and returns home. Each call past the opening guard looks up the open
 * windows afresh, builds the whole step list around those pointers and hands it to Play together
 * with ladders_, which carries the round's progress from call to call. The helpers above the
 * method change nothing: one tells when an answer can be taken as in, the others turn rows into
 * log text. The ranking window is closed before the lobby's solo button is pressed for the King
 * part.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "net/WWWManager.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/rankings/RankItemUI.h"
#include "online/screens/rankings/RankingPanel.h"
#include "online/screens/rooms/ActivityUIControl.h"

#include <fmt/format.h>

#include <array>
#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::Text;
using headless_player::Went;

namespace {

// Counted in frames, not seconds, and applied to one step at a time, so a slow board does not eat
// into the wait of the next.
constexpr int kAnswerFrames = 600;

// The ranking window's tabs, in the template's order.
struct Board {
  // A pointer to member, so the table can be constexpr without any panel existing; the steps
  // resolve it against the window open at that moment with ranking->*board.toggle.
  engine::Ref<engine::Toggle> RankingPanel::*toggle;
  // What the panel's NowRankType must equal before the board is read, which keeps the rows of the
  // previous tab from being logged under this name.
  RankingPanel::RankType type;
  const char* name;
};
// The first row is special: it gets no tab step, so it has to stay the tab the window opens on.
// The five rows therefore give nine steps, four tab presses and five board readings.
constexpr std::array<Board, 5> kBoards{{
    {&RankingPanel::FightValueToggle, RankingPanel::RankType::BestFightValue, "best fight value"},
    {&RankingPanel::TotalFightValueToggle, RankingPanel::RankType::TotalFightValue, "total fight value"},
    {&RankingPanel::AchieveToggle, RankingPanel::RankType::AchieveCount, "achievements"},
    {&RankingPanel::GuildFightValueToggle, RankingPanel::RankType::GuildFightValue, "guild fight value"},
    {&RankingPanel::GuildActiveToggle, RankingPanel::RankType::GuildActive, "guild activity"},
}};

// No request of the game is on the wire.
bool Quiet() {
  // Without a WWWManager there is nothing to count, so a null instance is taken as no transfer and
  // the connecting overlay alone decides.
  const WWWManager* www = WWWManager::Instance();
  return !ConnectionUI::IsShow() && (!www || www->ActiveTransfers() == 0);
}

// The board's rows as they show, "place. 'name' value", the own row marked.
std::string BoardRows(const RankingPanel& inPanel) {
  // Rows that are not shown are skipped, and the separator goes in front of each row but the
  // first. Two shown rows, the second the player's, read "1. 'Ann' 900; 2. 'Bob' 850 (own)".
  std::string rows;
  for (RankItemUI* row : inPanel.gameObject()->GetComponentsInChildren<RankItemUI>())
    if (IsShown(row))
      rows += fmt::format("{}{}. '{}' {}{}", rows.empty() ? "" : "; ", Text(row->Rank.get()), Text(row->Name.get()),
                          Text(row->Value.get()), IsShown(row->IsPlayer.get()) ? " (own)" : "");
  return rows.empty() ? std::string("no rows") : rows;
}

// The reward table's rows, highest band first: "rank text: id xN, ...",
// the player's own band marked.
std::string RewardRows(const KingRewardInfoPanel& inTable) {
  // This reads the table's data, not its widgets. A band "1-3" that rewards 2 of a and 1 of b and
  // is selected gives "'1-3': a x2, b x1 (own band)"; a band without rewards reads "nothing".
  std::string rows;
  for (const KingRewardItemInfo& row : inTable.KingRewardItemInfoList) {
    std::string items;
    for (const auto& [item, count] : row.Reward) items += fmt::format("{}{} x{}", items.empty() ? "" : ", ", item, count);
    rows += fmt::format("{}'{}': {}{}", rows.empty() ? "" : "; ", row.RankInfo, items.empty() ? "nothing" : items,
                        row.IsSelect ? " (own band)" : "");
  }
  return rows.empty() ? std::string("no rows") : rows;
}

}  // namespace

// The step lambdas capture the locals below by reference, so the list must be played within this
// call and never stored. Fresh pointers on each call mean that a window closed since the last
// frame is seen as null here instead of being used stale.
void HeadlessPlayer::Ladders(int frame) {
  // Nothing happens until the round is asked for, after it is over, or while the lobby steps are
  // unfinished.
  if (!laddersAsked_ || ladders_.Over() || !LobbyStepsDone() || GameControl::IsNotInit_ForBot()) return;
  RankingPanel* ranking = FirstShown<RankingPanel>();
  ActivityPanel* solo = ShownActivityList(false);
  // May be null; the King tile step checks it in its wait, and its act then dereferences it
  // without a second check.
  const ActivityStaticData* kingRow = ActivityStaticData::PVPActivityStaticData.get();
  PVPKingPanel* king = FirstShown<PVPKingPanel>();
  KingRewardInfoPanel* table = FirstShown<KingRewardInfoPanel>();
  Steps steps = {OnLobby("ranking button", "OnRanking", "presses the lobby's ranking button",
                         "finds no ranking button on the lobby")};
  for (std::size_t i = 0; i < kBoards.size(); ++i) {
    const Board& board = kBoards[i];
    // The window opens on its first tab; the others are pressed.
    if (i > 0)
      steps.push_back({.name = std::string(board.name) + " tab",
                       .wait = [&]() -> engine::Component* { return ranking ? (ranking->*board.toggle).get() : nullptr; },
                       .act = [&] {
                         // PressTab's answer decides between going on and failing. That the board
                         // has really turned is not assumed here; the board step that follows
                         // waits for it.
                         return PressTab((ranking->*board.toggle).get(), fmt::format("turns to the {} board", board.name))
                                    ? Went::Next()
                                    : Went::Fail(fmt::format("the ranking window shows no {} tab", board.name));
                       },
                       .bound = kAnswerFrames,
                       .late = Fails("the ranking window did not open")});
    steps.push_back({.name = std::string(board.name) + " board",
                     .wait = [&]() -> engine::Component* {
                       // The type alone would not do: it can already name the new board while its
                       // request is still running. Asking for Quiet() as well holds the step back
                       // until no transfer is left and the overlay is gone.
                       return ranking && ranking->NowRankType == board.type && Quiet() ? ranking : nullptr;
                     },
                     .act =
                         [&] {
                           // The count comes from the received list and the rows from the widgets
                           // on screen, so the two can differ when not every entry has a visible
                           // row. The own entry is a separate field of the data and is logged even
                           // if the player is in none of the rows.
                           const RankDataList& shown = ranking->NowRankDatas;
                           engine::Log::Infof("[Game] the {} board shows {} rows: {}; own entry: {}", board.name,
                                              shown.Ranks.size(), BoardRows(*ranking),
                                              shown.HasPlayerData()
                                                  ? fmt::format("rank {} '{}' {}", shown.PlayerData.Rank,
                                                                shown.PlayerData.Name, shown.PlayerData.Value)
                                                  : std::string("none"));
                           return Went::Next();
                         },
                     .bound = kAnswerFrames,
                     .late = Fails(fmt::format("the {} board was not answered", board.name))});
  }
  steps.push_back({.name = "ranking close",
                   .wait = [&]() -> engine::Component* { return ranking; },
                   .act = [&] {
                     // The tap only starts the closing; whether the window went away shows in the
                     // next step.
                     return Tap(ranking, "ClosePanel", "closes the ranking window") ? Went::Next()
                                                                                    : Went::Fail("the ranking window has no close button");
                   }});
  // The late message names the ranking window because this step comes straight after its close
  // button: a window that stays up keeps the lobby covered, and the wait runs out here.
  steps.push_back(OnLobby("solo button", "OnActivity", "presses the lobby's solo activity button for the King battle",
                          "finds no solo activity button on the lobby")
                      .Within(kAnswerFrames, Fails("the ranking window did not close")));
  steps.push_back({.name = "King tile",
                   .wait = [&]() -> engine::Component* {
                     // The last argument is true only while the step's wait count reads 1, so
                     // whatever it switches on is asked for once per wait and not on every frame.
                     return solo && kingRow ? ShownActivityTile(*solo, kingRow->ID, ladders_.Waited(frame) == 1) : nullptr;
                   },
                   .act = [&] {
                     return Tap(ShownActivityTile(*solo, kingRow->ID), "OnEnterActivity",
                                "presses the activity tile " + kingRow->ID + " '" + kingRow->NameText() + "'")
                                ? Went::Next()
                                : Went::Fail("the King tile has no button");
                   },
                   .bound = kAnswerFrames,
                   .late = Fails("the solo activity list does not show the King tile")});
  // The King window asks for its ladder as it opens; the table marks the
  // band of the ladder's own row.
  steps.push_back({.name = "King window",
                   .wait = [&]() -> engine::Component* { return king && Quiet() ? king : nullptr; },
                   .act =
                       [&] {
                         // The own row may be missing, so its fields are reached only through the
                         // check on PlayerInfoUI and Text gets a null pointer otherwise.
                         engine::Log::Infof("[Game] King window shown: own row: rank {}, score {}",
                                            Text(king->PlayerInfoUI ? king->PlayerInfoUI->Rank.get() : nullptr),
                                            Text(king->PlayerInfoUI ? king->PlayerInfoUI->Score.get() : nullptr));
                         return Tap(king, "OnShowReward", "opens the King window's reward table")
                                    ? Went::Next()
                                    : Went::Fail("the King window has no reward button");
                       },
                   .bound = kAnswerFrames,
                   .late = Fails("the King window did not open")});
  steps.push_back({.name = "King rewards",
                   .wait = [&]() -> engine::Component* {
                     // An open table with no bands yet counts as not ready. Reading it at once
                     // would log "no rows" for a table that is merely waiting to be filled.
                     return table && !table->KingRewardItemInfoList.empty() ? table : nullptr;
                   },
                   .act =
                       [&] {
                         // The log comes before the tap, as the table's contents are to be read
                         // while it is still open.
                         engine::Log::Infof("[Game] the King reward table '{}' shows {} bands: {}", Text(table->Title.get()),
                                            table->KingRewardItemInfoList.size(), RewardRows(*table));
                         return Tap(table, "ClosePanel", "closes the reward table") ? Went::Next()
                                                                                    : Went::Fail("the reward table has no close button");
                       },
                   .bound = kAnswerFrames,
                   .late = Fails("the King reward table did not show its bands")});
  steps.push_back(ShopsHome("home", "[Game] back on the lobby's main screen after the boards",
                            "the lobby's main screen did not come back", frame));
  // Play has to come last: it is handed the finished list, and the lambdas in it need every local
  // above.
  Play(ladders_, steps, frame);
}
