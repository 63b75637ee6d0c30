/*
 * Collects the rewards an account can claim, in three rounds that follow each other: TopUps buys
 * the month cards and claims in the event list and the first top-up's window, QuestClaims goes
 * through the quest screen's tabs, and SlotShop plays the slot machine once and buys in its score
 * shop. Each later round waits until the one before is done. TopUps and QuestClaims share
 * ClaimEach, a loop that asks a function for the next press, makes it, reads the rewards popup and
 * starts again until nothing new turns up. Keys of presses already made are kept in claimed_
 * across tabs and rounds, so different claims need different keys.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "events/screens/AddGoldRewardPanel_A.h"
#include "events/screens/AddGoldRewardPanel_B.h"
#include "events/screens/AddGoldRewardPanel_C.h"
#include "events/screens/AddGoldReward_StepPanel.h"
#include "events/screens/CostGoldRewardPanel.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/GrowthPlanUIPanel.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "events/screens/rewards/ActivityRankBoardPanel.h"
#include "events/screens/rewards/AddGoldContinuePanel.h"
#include "events/screens/rewards/AddGoldRankPanel.h"
#include "events/screens/rewards/AddGoldRewardItem_A.h"
#include "events/screens/rewards/AddGoldRewardItem_B.h"
#include "events/screens/rewards/CostGoldRewardItem.h"
#include "events/screens/rewards/GrowthPlanItem.h"
#include "events/screens/rewards/MonthCardPanel.h"
#include "events/screens/rewards/MonthCard_IAP_Panel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "quests/screens/QuestItem.h"
#include "quests/screens/QuestPanel.h"
#include "startup/model/AccountData.h"
#include "store/screens/ShopUIControl.h"
#include "store/screens/StoreUIControl.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string>

using headless_player::ClaimPress;
using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::ShownLobby;
using headless_player::Went;
using headless_player::WiredTo;

namespace {

// Frames a screen may take to load and a claim to be answered.
constexpr int kAnswerFrames = 600;
// Frames a window is looked at for one more claim after the last, while its
// queries answer.
constexpr int kSettleFrames = 90;
// The shop page's month cards, each a paid top-up.
constexpr std::array<const char*, 2> kCardRows{"Shop3_MonthCard_Lv1", "Shop3_MonthCard_Lv2"};
// The slot machine's score, which its plays pay and its shop takes.
constexpr std::string_view kSlotScore = "42";

// What the account holds of the currencies the claims pay: diamonds, coins
// and the bag's units.
std::string Wallet() {
  // IsNotInit_ForBot is asked first, so Instance is called only after the game is set up. The
  // answer "nothing" means that no account can be read; an empty account reads as zeros.
  const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const AccountData* account = game ? game->AccountData() : nullptr;
  if (!account || !account->Info) return "nothing";
  // Adds up the items' counts, not the number of stacks: stacks of 5 and 3 give 8 units.
  long long units = 0;
  for (const ItemData& item : account->Items) units += item.Count;
  return fmt::format("diamonds {}, coins {}, {} bag units", account->Info->Gold(), account->Info->Money, units);
}

// A mark that is not set counts as not marked, just like one that is hidden.
bool Marked(const engine::Ref<engine::GameObject>& inMark) { return inMark && inMark->activeInHierarchy(); }

// The first shown component of the type under the screen whose button wired
// to the handler takes a tap, and which is not marked claimed (a claimed
// row may keep its button under the mark), or null.
template <class Row>
Row* PressableRow(engine::Component* inScreen, std::string_view inHandler,
                  engine::Ref<engine::GameObject> Row::*inClaimed = nullptr) {
  if (!inScreen) return nullptr;
  // Rows are tried in the order in which the component search returns them. Without inClaimed no
  // mark is looked at, and a wired button on a shown row is enough.
  for (Row* row : inScreen->gameObject()->GetComponentsInChildren<Row>())
    if (IsShown(row) && WiredTo(row, &engine::Button::onClick, inHandler) && !(inClaimed && Marked(row->*inClaimed)))
      return row;
  return nullptr;
}

// The event list's window of the type while the list shows it.
template <class Window>
Window* ListWindow(const ActivityListPanel* inList) {
  // Being shown is not enough: the window must also be the list's current panel, so a window that
  // is up elsewhere is not taken for this tab's.
  Window* window = FirstShown<Window>();
  return window && inList && inList->NowPanel() == window->gameObject() ? window : nullptr;
}

// One tab of the event list the round presses, with what its window offers.
struct ClaimTab {
  // Used in log lines and in the texts of presses, hence the article in most of the names.
  const char* name;
  // A pointer to a member, since the table is constant while the list exists only at run time. It
  // is read as list->*tab.button.
  engine::Ref<ActivityEventButton> ActivityListPanel::*button;
  // The tab's window in the list, or null while it is not there.
  engine::Component* (*window)(const ActivityListPanel*);
  // The next press the window offers, or none. Without it the window is
  // only read.
  std::optional<ClaimPress> (*pick)(engine::Component&);
};

// Gives the lookups of all window types one signature, so they fit into the table as plain
// function pointers. The type is lost on the way, and the code that reads the window casts it
// back.
template <class Window>
engine::Component* WindowOf(const ActivityListPanel* inList) {
  return ListWindow<Window>(inList);
}

// The order matters: positions become the step prefixes "tab 0 " to "tab 10 ", and the two index
// constants below the table point into it. Within a row, the type given to WindowOf must be the
// one the pick casts to or searches for. A null pick marks a tab that is read but not claimed
// from.
constexpr std::array<ClaimTab, 11> kClaimTabs{{
    {"top-up A", &ActivityListPanel::AccumulateAddGoldButton_A, WindowOf<AddGoldRewardPanel_A>,
     [](engine::Component& w) {
       AddGoldRewardItem_A* row = PressableRow<AddGoldRewardItem_A>(&w, "OnReceive", &AddGoldRewardItem_A::Rewarded);
       if (!row) return std::optional<ClaimPress>();
       // The index goes into the key, as in "A 3", so each row can be claimed once, and the letter
       // keeps it apart from the other tabs' rows.
       const std::string index = std::to_string(row->_Data.RewardItem.IndexID);
       return std::optional<ClaimPress>(ClaimPress{
           row, "OnReceive",
           fmt::format("claims top-up A's row {} of {} diamonds", index, row->_Data.TargetValue), "A " + index});
     }},
    {"top-up B", &ActivityListPanel::AccumulateAddGoldButton_B, WindowOf<AddGoldRewardPanel_B>,
     [](engine::Component& w) {
       // The key for this tab carries no index, so after one pick ClaimEach turns down any other
       // row that still takes a tap.
       AddGoldRewardItem_B* row = PressableRow<AddGoldRewardItem_B>(&w, "OnReceive", &AddGoldRewardItem_B::Rewarded);
       if (!row) return std::optional<ClaimPress>();
       // One pick ends the event.
       return std::optional<ClaimPress>(ClaimPress{
           row, "OnReceive", fmt::format("picks top-up B's reward {} (item {})", row->_RewardItem.IndexID, row->_RewardItem.ID),
           "B"});
     }},
    {"top-up C", &ActivityListPanel::AccumulateAddGoldButton_C, WindowOf<AddGoldRewardPanel_C>,
     [](engine::Component& w) -> std::optional<ClaimPress> {
       // Here the button and the claimed mark belong to the window itself and not to a row, so the
       // window is what gets pressed, once for all rewards.
       if (!WiredTo(&w, &engine::Button::onClick, "OnReceive") ||
           Marked(static_cast<AddGoldRewardPanel_C&>(w).ReceivedObject))
         return std::nullopt;
       return ClaimPress{&w, "OnReceive", "claims all of top-up C's rewards", "C"};
     }},
    {"the step top-up", &ActivityListPanel::AccumulateAddGoldButton_Step, WindowOf<AddGoldReward_StepPanel>,
     [](engine::Component& w) {
       auto& window = static_cast<AddGoldReward_StepPanel&>(w);
       AddGoldReward_StepItem* row = PressableRow<AddGoldReward_StepItem>(&w, "OnReceive", &AddGoldReward_StepItem::Rewarded);
       if (!row) return std::optional<ClaimPress>();
       // The key is built from the step's target, not from the reward. After a pick in the step of
       // 500, "step 500" shuts out that step's other rewards, while the step of 1000 stays open.
       const std::string step = window._NowSelectTargetValue;
       // A step pays one of its rewards.
       return std::optional<ClaimPress>(ClaimPress{
           row, "OnReceive",
           fmt::format("picks reward {} (item {}) of the step of {} diamonds", row->_RewardData.IndexID,
                       row->_RewardData.ID, step),
           "step " + step});
     }},
    {"the consecutive-day top-up", &ActivityListPanel::AddGoldContinue_Button, WindowOf<AddGoldContinuePanel>,
     [](engine::Component& w) {
       AddGoldContinueItem* row = PressableRow<AddGoldContinueItem>(&w, "OnReceive", &AddGoldContinueItem::Rewarded);
       // A wired button does not yet mean that the row is due; its CanRewarded object has to be
       // showing as well.
       if (!row || !row->CanRewarded || !row->CanRewarded->activeInHierarchy()) return std::optional<ClaimPress>();
       const AddGoldContinueData& data = row->_AddGoldContinueData;
       return std::optional<ClaimPress>(ClaimPress{
           row, "OnReceive",
           fmt::format("claims the consecutive-day row {} ({} diamonds on {} day(s))", data.ID, data.TargetGold, data.Day),
           "continue " + data.ID});
     }},
    {"the spend reward", &ActivityListPanel::CostGodlRewardItemButton, WindowOf<CostGoldRewardPanel>,
     [](engine::Component& w) {
       CostGoldRewardItem* row = PressableRow<CostGoldRewardItem>(&w, "OnReceive", &CostGoldRewardItem::RewardedObject);
       // The row's data is held by pointer and tested before use. A row without data counts as
       // nothing to claim.
       if (!row || !row->_AccumulateCostGoldReward) return std::optional<ClaimPress>();
       const AccumulateCostGoldReward& data = *row->_AccumulateCostGoldReward;
       const std::string index = std::to_string(data.RewardItem.IndexID);
       return std::optional<ClaimPress>(ClaimPress{
           row, "OnReceive", fmt::format("claims the spend reward's row {} of {} diamonds", index, data.TargetValue),
           "spend " + index});
     }},
    {"the growth plan", &ActivityListPanel::GrowthPlanButton, WindowOf<GrowthPlanUIPanel>,
     [](engine::Component& w) {
       // The handler is looked up by this exact name, which is spelled differently from the other
       // tabs' OnReceive. It has to stay in step with the name the button is wired to.
       GrowthPlanItem* row = PressableRow<GrowthPlanItem>(&w, "OnRecieve", &GrowthPlanItem::Received);
       if (!row) return std::optional<ClaimPress>();
       return std::optional<ClaimPress>(
           ClaimPress{row, "OnRecieve", "claims the growth plan's row " + row->_ID, "plan " + row->_ID});
     }},
    {"the top-up ranking", &ActivityListPanel::AddGoldRank_Button, WindowOf<AddGoldRankPanel>, nullptr},
    {"the month card", &ActivityListPanel::MonthCardButton, WindowOf<MonthCardPanel>, nullptr},
    {"the level-1 month card", &ActivityListPanel::MonthCard_IAP_Lv1_Button, WindowOf<MonthCard_IAP_Panel_Lv1>, nullptr},
    {"the level-2 month card", &ActivityListPanel::MonthCard_IAP_Lv2_Button, WindowOf<MonthCard_IAP_Panel_Lv2>, nullptr},
}};
// Both indices count from 0 in kClaimTabs: the ranking is its eighth row and the month card its
// ninth. A row added or moved ahead of them means changing these numbers too.
constexpr std::size_t kRankTab = 7;
constexpr std::size_t kNormalCardTab = 8;

// What a window that is only read shows.
std::string WindowReading(std::size_t inTab, engine::Component& inWindow) {
  // The index decides the cast, so it must belong to the tab the window came from. Tabs 9 and 10
  // fall through to the base class that the two levels share. The caller comes here only for tabs
  // without a pick.
  if (inTab == kRankTab) {
    auto& rank = static_cast<AddGoldRankPanel&>(inWindow);
    return fmt::format("'{}', '{}'", headless_player::Text(rank.AddGoldText.get()), headless_player::Text(rank.MyRankText.get()));
  }
  if (inTab == kNormalCardTab) {
    auto& card = static_cast<MonthCardPanel&>(inWindow);
    return fmt::format("the normal card {}, '{}'", Marked(card.Active_Normal) ? "active" : "not active",
                       headless_player::Text(card.NormalInfo3.get()));
  }
  auto& card = static_cast<MonthCard_IAP_Panel_Base&>(inWindow);
  return fmt::format("'{}'{}", headless_player::Text(card.DayText.get()),
                     card.MaxDayObject && card.MaxDayObject->activeInHierarchy() ? ", at its most days" : "");
}

// The quest screen's tab of that type, as its toggle's handler names it.
struct QuestTab {
  const char* name;
  // Compared with the panel's NowType to tell whether this tab is up.
  QuestPanel::QuestType type;
  const char* handler;
};
// Tabs are visited in this order, and the name doubles as step prefix: "daily tab" is followed by
// "daily pick", and the end of the daily claims leads to "achievement tab".
constexpr std::array<QuestTab, 3> kQuestTabs{{
    {"daily", QuestPanel::QuestType::EveryDay, "OnEveryDayQuest"},
    {"achievement", QuestPanel::QuestType::Normal, "OnNormalQuest"},
    {"story", QuestPanel::QuestType::MainDrama, "OnDramaQuest"},
}};

}  // namespace

// Builds a loop of three steps: pick makes a press, paid reads the popup, again jumps back to
// pick. inPick is asked anew each time because a claim changes the rows. inThen has to name a step
// in the list that is finally played, as the loop leaves by jumping there.
HeadlessPlayer::Steps HeadlessPlayer::ClaimEach(const std::string& inPrefix,
                                                std::function<std::optional<ClaimPress>()> inPick, int inSettle,
                                                std::string inThen) {
  // Filters what inPick offers: a press without a screen, or with a key that has been used, counts
  // as none. A row that stays pressable for some frames after its claim is thus not pressed twice.
  const auto fresh = [this, inPick]() -> std::optional<ClaimPress> {
    std::optional<ClaimPress> press = inPick();
    if (!press || !press->screen || claimed_.contains(press->key)) return std::nullopt;
    return press;
  };
  return {
      {.name = inPrefix + "pick",
       .wait = [fresh]() -> engine::Component* {
         // A popup over the window is closed by the step after the press.
         if (ExtraRewardUIControl::IsShow()) return nullptr;
         const std::optional<ClaimPress> press = fresh();
         return press ? press->screen : nullptr;
       },
       .act =
           [this, fresh] {
             const std::optional<ClaimPress> press = fresh();
             // The offer may have gone between the wait and the action. The step then stays and
             // keeps looking instead of failing.
             if (!press) return Went::Stay();
             // The wallet has to be read before the press to give the "before" half of the log
             // line. Both values are members because the popup is read in a later call.
             claimHeldBefore_ = Wallet();
             claimWhat_ = press->key;
             if (!Tap(press->screen, press->handler, press->what)) return Went::Fail("cannot make the press: " + press->what);
             // Remembered only after the press went through. From here on the key is used up,
             // whatever the popup then shows.
             claimed_.insert(press->key);
             return Went::Next();
           },
       .bound = inSettle,
       .late = [then = inThen] { return Went::To(then); }},
      ReadPopup(inPrefix + "paid",
                [this](const std::string& inItems) {
                  engine::Log::Infof("[Game] {} paid: {}; held {} -> {}", claimWhat_, inItems, claimHeldBefore_, Wallet());
                },
                "closes the rewards")
          .Within(kAnswerFrames, Fails([this] { return "the claim '" + claimWhat_ + "' paid nothing"; })),
      {.name = inPrefix + "again", .act = [pick = inPrefix + "pick"] { return Went::To(pick); }},
  };
}

// Lays out the steps tab by tab: press and window for each, then the claim loop if the tab has a
// pick, or the board steps for the ranking. The lambdas copy the list pointer of this call and
// refer to the tab, which works because kClaimTabs lives as long as the program.
HeadlessPlayer::Steps HeadlessPlayer::EventListClaims(int frame) {
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  Steps steps;
  for (std::size_t at = 0; at < kClaimTabs.size(); ++at) {
    const ClaimTab& tab = kClaimTabs[at];
    const std::string name = tab.name;
    const std::string prefix = "tab " + std::to_string(at) + " ";
    // Where a finished tab leads: tab 3 goes to "tab 4 press", and tab 10, the last, to "close the
    // list". The text must match the step names given below.
    const std::string next = at + 1 < kClaimTabs.size() ? "tab " + std::to_string(at + 1) + " press" : "close the list";
    steps.push_back({.name = prefix + "press",
                     .wait = [list]() -> engine::Component* { return ExtraRewardUIControl::IsShow() ? nullptr : list; },
                     .act =
                         [this, list, &tab, name, prefix, next] {
                           ActivityEventButton* button = (list->*tab.button).get();
                           engine::Toggle* toggle =
                               button && IsShown(button) ? button->gameObject()->GetComponent<engine::Toggle>() : nullptr;
                           // A tab that is missing, hidden or without a toggle is logged and
                           // passed over, so a list with fewer tabs still runs to its end.
                           if (!toggle) {
                             engine::Log::Infof("[Game] the event list shows no tab for {}", name);
                             return Went::To(next);
                           }
                           // A tab already on shows its window without a press.
                           if (toggle->isOn() && tab.window(list)) return Went::Next();
                           if (!PressTab(toggle, "presses the event list's tab for " + name))
                             return Went::Fail("cannot press the event list's tab for " + name);
                           return Went::Next();
                         },
                     .bound = kAnswerFrames,
                     .late = Fails("sees the event list gone before its tabs")});
    steps.push_back({.name = prefix + "window",
                     .wait = [list, &tab]() -> engine::Component* { return tab.window(list); },
                     .act =
                         [list, &tab, at, name, prefix, next] {
                           engine::Component* window = tab.window(list);
                           if (tab.pick) {
                             engine::Log::Infof("[Game] {} shown from the event list", name);
                             return Went::Next();
                           }
                           // The window needs no test here, since the wait has just found it with
                           // the same lookup.
                           engine::Log::Infof("[Game] {} shown: {}", name, WindowReading(at, *window));
                           // The ranking goes on to its board, while the card tabs are finished
                           // once their window has been read.
                           return Went::To(at == kRankTab ? prefix + "board" : next);
                         },
                     .bound = kAnswerFrames,
                     .late = Fails(name + " did not open from the event list's tab")});
    if (tab.pick) {
      // Offers presses only from this tab's window. If the list or the window has gone there is no
      // press, and the claim loop runs out and moves on.
      const auto pick = [list, &tab]() -> std::optional<ClaimPress> {
        engine::Component* window = tab.window(list);
        return window ? tab.pick(*window) : std::nullopt;
      };
      for (Step& step : ClaimEach(prefix, pick, kSettleFrames, next)) steps.push_back(std::move(step));
      continue;
    }
    if (at != kRankTab) continue;
    // The ranking pays no claim: its board is looked at and closed.
    steps.push_back({.name = prefix + "board",
                     .wait = [list, &tab]() -> engine::Component* { return tab.window(list); },
                     .act =
                         [this, list, &tab] {
                           return Tap(tab.window(list), "OnRank", "opens the top-up ranking's board") ? Went::Next()
                                                                                                      : Went::Fail("finds no board button on the top-up ranking");
                         },
                     .bound = kAnswerFrames,
                     .late = Fails("the top-up ranking is gone before its board")});
    steps.push_back({.name = prefix + "board read",
                     .wait = [] { return FirstShown<ActivityRankBoardPanel>(); },
                     .act =
                         [this, next] {
                           ActivityRankBoardPanel* board = FirstShown<ActivityRankBoardPanel>();
                           // Collects the shown rows into one line. The separator is left out
                           // while the text is empty, so two rows read like "1 a 500, 2 b 300".
                           std::string rows;
                           for (ActivityRankBoardItem* row : board->gameObject()->GetComponentsInChildren<ActivityRankBoardItem>())
                             if (IsShown(row))
                               rows += fmt::format("{}{} {} {}", rows.empty() ? "" : ", ", headless_player::Text(row->RankText.get()),
                                                   headless_player::Text(row->Name.get()),
                                                   headless_player::Text(row->GoldNumText.get()));
                           engine::Log::Infof("[Game] the top-up ranking's board: {}", rows.empty() ? "no row" : rows);
                           if (!Tap(board, "OnClose", "closes the ranking's board"))
                             return Went::Fail("finds no close button on the ranking's board");
                           return Went::To(next);
                         },
                     .bound = kAnswerFrames,
                     .late = Fails("sees no board of the top-up ranking")});
  }
  steps.push_back({.name = "close the list",
                   .when = [] { return !ActivityRankBoardPanel::IsShow() && !ExtraRewardUIControl::IsShow(); },
                   .act = [this, list, frame] {
                     // The list is null once it has closed; the step then ends as soon as the
                     // lobby's main screen is shown. While the list is up, the step stays and goes
                     // on to the close press.
                     if (!list) return ShownLobby() ? Went::Next() : Went::Stay();
                     // The press happens inside a callback, so its failure is passed out through
                     // this variable and ends the step at once instead of at the bound.
                     Went went = Went::Stay();
                     Visit(list, frame, [&] {
                       if (!Tap(list, "ClosePanel", "closes the event list"))
                         went = Went::Fail("finds no close button on the event list");
                     });
                     return went;
                   },
                   .bound = kAnswerFrames,
                   .late = Fails("cannot close the event list")});
  return steps;
}

void HeadlessPlayer::TopUps(int frame) {
  if (!claims_ || topUp_.Over() || !LobbyStepsDone() || GameControl::IsNotInit_ForBot()) return;
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  ShopUIControl* page = hub ? hub->ShopPanel.get() : nullptr;
  Steps cards;
  // The row's name serves twice: as the prefix that keeps the two cards' step names apart, and as
  // the last argument that tells BuyShopRow which card is meant.
  for (const char* row : kCardRows)
    for (Step& step : BuyShopRow(std::string(row) + " ", [page]() -> engine::Component* { return page; }, {},
                                 "the shop page", "the store hub did not open on its shop page", frame, row))
      cards.push_back(std::move(step));
  FirstAddGoldPanel* gift = FirstShown<FirstAddGoldPanel>();
  // The first top-up's gift has no tab in the list: its window opens from
  // the lobby's own button.
  const auto firstGift = [gift]() -> std::optional<ClaimPress> {
    // A window without a button wired to OnReceive offers nothing, so the claim loop runs out
    // after its settling time and goes on to close the window.
    if (!gift || !WiredTo(gift, &engine::Button::onClick, "OnReceive")) return std::nullopt;
    return ClaimPress{gift, "OnReceive", "takes the first top-up's gift", "first top-up"};
  };
  // The cards come first because what follows builds on them: the lobby's button for the first
  // top-up is expected only after a purchase. The event list is gone through and closed before
  // that button is looked for on the main screen.
  Play(topUp_, Join({
      {OnToolBar("shop button", "OnShop", "presses the tool bar's shop button", "finds no shop button on the tool bar")},
      cards,
      {ShopsHome("shop home", "[Game] back on the lobby's main screen after the top-ups",
                 "the lobby's main screen did not come back after the top-ups", frame),
       OnLobby("event button", "OnActivityList", "presses the lobby's event button", "finds no event button on the lobby")},
      EventListClaims(frame),
      // The lobby shows the button once its reminder refresh (at most every
      // 40 s of play) has heard of the top-up.
      {{.name = "first top-up button",
        .wait = []() -> engine::Component* {
          LobbyMainUIControl* lobby = ShownLobby();
          // Marked serves here as a plain test of visibility: the step waits for the lobby's
          // button to show.
          return lobby && Marked(lobby->Button_FirstAddGoldReward) ? lobby : nullptr;
        },
        .act =
            [this] {
              return Tap(ShownLobby(), "OnClickFirstAddGoldReward", "presses the lobby's button for the first top-up")
                         ? Went::Next()
                         : Went::Fail("cannot press the lobby's button for the first top-up");
            },
        .bound = 3 * kAnswerFrames,
        .late = Fails("the lobby shows no button for the first top-up after the top-ups")},
       {.name = "first top-up window", .wait = [gift]() -> engine::Component* { return gift; }, .bound = kAnswerFrames,
        .late = Fails("the first top-up's window did not open")}},
      ClaimEach("first top-up ", firstGift, kSettleFrames, "first top-up close"),
      {{.name = "first top-up close",
        .when = [] { return !ExtraRewardUIControl::IsShow(); },
        .act =
            [this, gift, frame] {
              // One step with two phases: while the window is up it presses close and stays, and
              // once it has gone it waits for the lobby. A press that does not succeed is not
              // reported here and shows up as the late message.
              if (!gift) return ShownLobby() ? Went::Next() : Went::Stay();
              Visit(gift, frame, [&] { Tap(gift, "ClosePanel", "closes the first top-up's window"); });
              return Went::Stay();
            },
        .bound = kAnswerFrames,
        .late = Fails("cannot close the first top-up's window")}},
  }), frame);
}

void HeadlessPlayer::QuestClaims(int frame) {
  // Waits for the top-ups because both rounds write the same claimed_, claimWhat_ and
  // claimHeldBefore_; run side by side they would mix up each other's log lines.
  if (!claims_ || questClaim_.Over() || !topUp_.Done()) return;
  QuestPanel* quests = FirstShown<QuestPanel>();
  Steps steps{OnLobby("quest button", "OnQuest", "presses the lobby's quest button", "finds no quest button on the lobby")};
  for (std::size_t at = 0; at < kQuestTabs.size(); ++at) {
    const QuestTab& tab = kQuestTabs[at];
    const std::string prefix = std::string(tab.name) + " ";
    const std::string next = at + 1 < kQuestTabs.size() ? std::string(kQuestTabs[at + 1].name) + " tab" : "home";
    // The action answers Stay after its press, so the step is finished by its done test, when the
    // panel reports this tab's type. A tab that is already up passes that test without a press.
    steps.push_back({.name = prefix + "tab",
                     .done = [quests, &tab] { return quests && quests->NowType == tab.type; },
                     .wait = [quests] { return quests; },
                     .act =
                         [this, quests, &tab] {
                           // The tabs are toggles and are found by the handler on onValueChanged,
                           // whereas the claim buttons are found by onClick.
                           engine::Toggle* toggle = WiredTo(quests, &engine::Toggle::onValueChanged, tab.handler);
                           if (!PressTab(toggle, fmt::format("turns to the quest screen's {} tab", tab.name)))
                             return Went::Fail(fmt::format("finds no {} tab on the quest screen", tab.name));
                           return Went::Stay();
                         },
                     .bound = kAnswerFrames,
                     .late = Fails(fmt::format("cannot turn to the quest screen's {} tab", tab.name))});
    const auto pick = [quests, &tab]() -> std::optional<ClaimPress> {
      // Nothing is offered while another tab is up, so a claim is not logged under the wrong tab's
      // name.
      if (!quests || quests->NowType != tab.type) return std::nullopt;
      QuestItem* row = nullptr;
      // Takes the first quest that is shown, can be received and has its button wired. A finished
      // quest without a wired button is passed over.
      for (QuestItem* candidate : quests->gameObject()->GetComponentsInChildren<QuestItem>())
        if (IsShown(candidate) && candidate->QuestData.IsCanReceieve() &&
            WiredTo(candidate, &engine::Button::onClick, "OnReceive")) {
          row = candidate;
          break;
        }
      if (!row) return std::nullopt;
      // The key holds the quest's id but not the tab, as in "quest 17", so a quest that appeared
      // under two tabs would be claimed once.
      const std::string id = std::to_string(row->QuestData.StaticID);
      return ClaimPress{row, "OnReceive", fmt::format("claims the {} quest {}", tab.name, id), "quest " + id};
    };
    for (Step& step : ClaimEach(prefix, pick, kSettleFrames, next)) steps.push_back(std::move(step));
  }
  // Home counts only when the quest screen has gone as well as the main screen being shown.
  steps.push_back(Homeward("home", [quests] { return !quests && ShownLobby(); }, "OnHome",
                           "goes home from the quest screen", frame)
                      .Then([] {
                        engine::Log::Info("[Game] back on the lobby's main screen after the quest claims");
                        return Went::Next();
                      })
                      .Within(kAnswerFrames, Fails("cannot get back to the lobby from the quest screen")));
  Play(questClaim_, steps, frame);
}

void HeadlessPlayer::SlotShop(int frame) {
  if (!claims_ || slotShop_.Over() || !questClaim_.Done()) return;
  LobbyMainUIControl* lobby = ShownLobby();
  LittleMaryUIPanel* machine = FirstShown<LittleMaryUIPanel>();
  // A shop pointer that is set says only that the machine is up. Whether the shop is open is asked
  // with IsShown in the last step.
  LittleMaryShopPanel* shop = machine ? machine->ShopPanel.get() : nullptr;
  Play(slotShop_, Join({
      {{.name = "button",
        .wait = [lobby]() -> engine::Component* { return lobby; },
        .act =
            [this, lobby] {
              return Tap(lobby, "OnClickLittleMary", "presses the lobby's button for the slot machine")
                         ? Went::Next()
                         : Went::Fail("finds no slot machine button on the lobby");
            }},
       {.name = "play",
        .wait = [machine]() -> engine::Component* { return machine && !machine->_IsRefreshing ? machine : nullptr; },
        .act =
            [this, machine] {
              engine::Log::Infof("[Game] slot machine shown: score {} ('{}')", headless_player::Held(kSlotScore),
                                 headless_player::Text(machine->ScoreText.get()));
              // Stored as text because the member is shared with ClaimEach, which keeps the whole
              // wallet line in it. It is read before the play, so the popup's log can show a
              // change such as 40 -> 55.
              claimHeldBefore_ = std::to_string(headless_player::Held(kSlotScore));
              claimWhat_ = "the slot machine's play";
              return Tap(machine, "OnStart", "plays once in the slot machine") ? Went::Next()
                                                                                 : Went::Fail("cannot press the slot machine's Start");
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no slot machine after its lobby button")},
       // The rewards come up once the light has stopped.
       ReadPopup("played",
                 [this](const std::string& inItems) {
                   engine::Log::Infof("[Game] the slot machine paid: {}; score {} -> {}", inItems, claimHeldBefore_,
                                      headless_player::Held(kSlotScore));
                 },
                 "closes the rewards")
           .Within(kAnswerFrames, Fails("the slot machine's play paid nothing")),
       {.name = "shop button",
        .wait = [machine]() -> engine::Component* {
          // The shop is opened only after the play has ended and its rewards popup is closed, so
          // the press does not fall into a running play.
          return machine && !machine->_IsPlaying && !ExtraRewardUIControl::IsShow() ? machine : nullptr;
        },
        .act =
            [this, machine] {
              return Tap(machine, "OnOpenShop", "opens the slot machine's score shop") ? Went::Next()
                                                                                        : Went::Fail("finds no score shop button");
            },
        .bound = kAnswerFrames,
        .late = Fails("cannot open the slot machine's score shop")}},
      BuyShopRow("score ", [shop]() -> engine::Component* { return shop; }, std::string(kSlotScore), "the score shop",
                 "the score shop did not open", frame),
      {{.name = "close the shop",
        .wait = [shop]() -> engine::Component* { return ExtraRewardUIControl::IsShow() ? nullptr : shop; },
        .act = [this, shop] {
          return Tap(shop, "OnClose", "closes the score shop") ? Went::Next() : Went::Fail("finds no close button on the score shop");
        }},
       {.name = "home",
        .when = [shop] { return !IsShown(shop) && !ExtraRewardUIControl::IsShow(); },
        .act =
            [this, machine, frame] {
              // Closes in two phases: press close while the machine is up, then wait for the
              // lobby. The condition above holds this back until the shop has closed, so the
              // windows go in the reverse order of opening.
              if (!machine) return ShownLobby() ? Went::Next() : Went::Stay();
              Visit(machine, frame, [&] { Tap(machine, "OnClose", "closes the slot machine"); });
              return Went::Stay();
            },
        .bound = kAnswerFrames,
        .late = Fails("cannot get back to the lobby from the slot machine")}},
  }), frame);
  // Logged in the call that finishes the round, since the guard at the top turns later calls away.
  if (slotShop_.Done()) engine::Log::Info("[Game] back on the lobby's main screen after the slot machine's shop");
}
