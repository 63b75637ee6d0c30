/*
 * Tours the shops in one long round: a free single summon, a ticket bought and spent on a second
 * one, a look at the friend summons, then one offer from each group of the custom store, and home.
 * Summons rebuilds the whole step list on each call and plays it against summons_, which holds the
 * position. CustomStoreOffer supplies the steps for one group and passes the chosen offer and the
 * balance before the purchase along in members. Steps must therefore keep their order and names
 * between calls, and the number of groups is remembered after the window closes.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "store/model/CustomStoreProduct.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/BuySummonTicketPopupUIControl.h"
#include "store/screens/CustomStoreBuyUIControl.h"
#include "store/screens/CustomStoreGridListUIControl.h"
#include "store/screens/CustomStoreGroupItem.h"
#include "store/screens/CustomStoreProductObject.h"
#include "store/screens/CustomStoreUIControl.h"
#include "store/screens/NewStoreUIControl.h"
#include "store/screens/StoreProductItemControl.h"

#include <fmt/format.h>

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::Held;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Text;
using headless_player::Went;

namespace {

constexpr int kAnswerFrames = 600;

// Null before the game is set up, which lets Summons return early instead of touching an instance
// that is not there.
AccountData* Data() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game ? game->AccountData() : nullptr;
}

// The item an offer's price is paid in.
std::string PriceItem(const CustomStoreProduct& inOffer) {
  // Only the Diamond price type maps to GoldItemID; every other type is taken as paid in
  // MoneyItemID.
  return std::string(inOffer.PriceType() == CustomStoreProduct::EPriceType::Diamond ? ItemStaticData::GoldItemID
                                                                                    : ItemStaticData::MoneyItemID);
}

// The grid's shown cells, "ID for price of item" with its marks.
std::string Cells(const CustomStoreUIControl& inWindow) {
  // Hidden cells and cells without a product are left out. When nothing remains the result is the
  // word "none", which the offers step compares against to learn whether the grid has filled, so
  // the two must change together.
  std::string cells;
  for (CustomStoreProductObject* cell : inWindow.gameObject()->GetComponentsInChildren<CustomStoreProductObject>())
    if (const CustomStoreProduct* offer = IsShown(cell) ? cell->Product() : nullptr)
      cells += fmt::format("{}{} for {} of item {}{}", cells.empty() ? "" : ", ", offer->StoreID(), offer->Price,
                           PriceItem(*offer), offer->IsSoldOut() ? " (sold out)" : "");
  return cells.empty() ? std::string("none") : cells;
}

// The first shown cell of the window's grid the account can pay for.
CustomStoreProductObject* Affordable(const CustomStoreUIControl& inWindow) {
  // Goes through the cells in child order and takes the first match, not the cheapest. Holding
  // exactly the price is enough: 100 held pays for an offer of 100, 99 does not.
  for (CustomStoreProductObject* cell : inWindow.gameObject()->GetComponentsInChildren<CustomStoreProductObject>())
    if (const CustomStoreProduct* offer = IsShown(cell) ? cell->Product() : nullptr)
      if (!offer->IsSoldOut() && Held(PriceItem(*offer)) >= offer->Price) return cell;
  return nullptr;
}

// The window's tab of the group, or null.
CustomStoreGroupItem* GroupTab(const CustomStoreUIControl& inWindow, const std::string& inGroup) {
  // A tab may exist before its group is assigned, so the group is tested before its ID is
  // compared.
  for (CustomStoreGroupItem* tab : inWindow.gameObject()->GetComponentsInChildren<CustomStoreGroupItem>())
    if (IsShown(tab) && tab->CustomStoreGroup() && tab->CustomStoreGroup()->GroupID == inGroup) return tab;
  return nullptr;
}

}  // namespace

// inGroup counts from 0 while names and messages count from 1, so index 0 gives "group 1 tab". The
// five steps select the tab, pick an offer, confirm it, read the rewards and close the buy window.
HeadlessPlayer::Steps HeadlessPlayer::CustomStoreOffer(std::size_t inGroup) {
  const std::string prefix = fmt::format("group {} ", inGroup + 1);
  const auto window = [] { return FirstShown<CustomStoreUIControl>(); };
  // Null when the window is closed or lists fewer groups than inGroup + 1. The pointer leads into
  // the window's own list, so it is fetched again at each use and not kept across frames.
  const auto group = [window, inGroup]() -> const CustomStoreGroup* {
    CustomStoreUIControl* shown = window();
    return shown && inGroup < shown->ActiveGroupList().size() ? &shown->ActiveGroupList()[inGroup] : nullptr;
  };
  return {
      // The first group shows as the window opens; the others from their
      // tabs.
      {.name = prefix + "tab",
       .done = [window, group] { return group() && window()->NowGroup() == group()->GroupID; },
       .wait = [window, group]() -> engine::Component* { return group() ? GroupTab(*window(), group()->GroupID) : nullptr; },
       .act = [this, window, group] {
         // GetComponent may find no toggle; PressTab accepts the null and its false becomes the
         // step's failure.
         engine::Toggle* tab = GroupTab(*window(), group()->GroupID)->gameObject()->GetComponent<engine::Toggle>();
         return PressTab(tab, "turns to the custom store's group " + group()->GroupID) ? Went::Next()
                                                                                       : Went::Fail("the group's tab takes no taps");
       },
       .bound = kAnswerFrames,
       .late = Fails("the custom store shows no tab of its group " + std::to_string(inGroup + 1))},
      {.name = prefix + "offers",
       .wait = [window, group]() -> engine::Component* {
         CustomStoreUIControl* shown = window();
         // NowGroup has to match before the cells are read, or the offers of the group shown
         // earlier could be taken for this one's.
         return shown && group() && shown->NowGroup() == group()->GroupID && Cells(*shown) != "none" ? shown : nullptr;
       },
       .act =
           [this, window, group] {
             CustomStoreUIControl* shown = window();
             engine::Log::Infof("[Game] the custom store's group {} shows {}", group()->GroupID, Cells(*shown));
             CustomStoreProductObject* cell = Affordable(*shown);
             if (!cell) return Went::Fail("the custom store's offers of group " + group()->GroupID + " cost more than the account holds");
             // The offer, its currency and the balance are noted before the cell is pressed,
             // because later steps name the offer in their messages and the balance from before
             // the purchase cannot be read afterwards.
             customOffer_ = cell->Product()->StoreID();
             customPriceItem_ = PriceItem(*cell->Product());
             customHeld_ = Held(customPriceItem_);
             return Tap(cell, "OnClick", "opens the custom store's offer " + customOffer_) ? Went::Next()
                                                                                          : Went::Fail("the offer's cell takes no taps");
           },
       .bound = kAnswerFrames,
       .late = Fails("the custom store's group showed no offers")},
      {.name = prefix + "buy window",
       .wait = []() -> engine::Component* {
         CustomStoreBuyUIControl* buy = FirstShown<CustomStoreBuyUIControl>();
         // The button is tested before its transform is taken, so a window still without one
         // counts as not ready and the step goes on waiting.
         return buy && IsShown(buy->BuyButton ? buy->BuyButton->transform() : nullptr) ? buy : nullptr;
       },
       .act =
           [this] {
             CustomStoreBuyUIControl* buy = FirstShown<CustomStoreBuyUIControl>();
             engine::Log::Infof("[Game] custom store buy window of {}: '{}', '{}', price {}", customOffer_,
                                Text(buy->NameText.get()), Text(buy->SubText.get()), Text(buy->Price.get()));
             return Tap(buy, "OnClick", "buys the offer " + customOffer_) ? Went::Next()
                                                                         : Went::Fail("the buy window has no buy button");
           },
       .bound = kAnswerFrames,
       .late = Fails([this] { return "the buy window of " + customOffer_ + " did not open"; })},
      ReadPopup(prefix + "bought",
                [this](const std::string& inItems) {
                  // customHeld_ is the balance from before the purchase and Held reads the current
                  // one: 500 held and a price of 120 would be logged as "500 -> 380" once the
                  // account is updated.
                  engine::Log::Infof("[Game] the custom store's offer {} bought: item {} held {} -> {}; granted {}",
                                     customOffer_, customPriceItem_, customHeld_, Held(customPriceItem_), inItems);
                },
                "closes the offer's rewards")
          .Within(kAnswerFrames, Fails([this] { return "the offer " + customOffer_ + " was not granted"; })),
      {.name = prefix + "buy close",
       .wait = []() -> engine::Component* {
         // While the reward pop-up is still up the wait yields null, so the buy window is closed
         // only after the pop-up over it has gone.
         return ExtraRewardUIControl::IsShow() ? nullptr : FirstShown<CustomStoreBuyUIControl>();
       },
       .act = [this] {
         return Tap(FirstShown<CustomStoreBuyUIControl>(), "OnHide", "closes the buy window") ? Went::Next()
                                                                                              : Went::Fail("the buy window has no close button");
       },
       .bound = kAnswerFrames,
       .late = Fails("the buy window went away by itself")},
  };
}

// Does nothing unless the tour was asked for, is not over yet and the lobby steps are done. The
// windows are looked up once per call, and the lambdas that capture them by reference are played
// before the call returns.
void HeadlessPlayer::Summons(int frame) {
  if (!summonsAsked_ || summons_.Over() || !LobbyStepsDone() || GameControl::IsNotInit_ForBot()) return;
  AccountData* data = Data();
  if (!data) return;
  NewStoreUIControl* window = FirstShown<NewStoreUIControl>();
  CustomStoreUIControl* custom = FirstShown<CustomStoreUIControl>();
  // Each group the window lists gets its own steps, once it is known.
  if (custom && !custom->ActiveGroupList().empty()) customGroups_ = custom->ActiveGroupList().size();
  // Looks the button up at each use, as the summon window is covered and shown again between the
  // two purchases.
  const auto single = [] {
    NewStoreUIControl* shown = FirstShown<NewStoreUIControl>();
    return shown ? shown->OneSummonButton.get() : nullptr;
  };
  // The single summon's free use first, then the same row for its price.
  const auto free = [data](const StoreProductItemControl& inRow) -> std::optional<std::string> {
    // An account without a record for this row is treated like one whose free use is spent: the
    // first purchase is refused and nothing is paid.
    const NewStoreProduct* record = data->GetStoreProduct(inRow.StoreStaticData()->ID);
    if (!record || !record->HasFreeUse()) return "has no free use of the single summon";
    return std::nullopt;
  };
  // With the diamond summons closed, a summon ticket pays for the next.
  const auto ticket = [](const StoreProductItemControl& inRow) -> std::optional<std::string> {
    // A row that names no exchange item cannot be paid with a ticket at all; otherwise one ticket
    // is enough. This guards the second purchase, so it goes ahead only if the ticket bought
    // before it has reached the account.
    const std::string& item = inRow.StoreStaticData()->FreeExchangeItemID;
    if (item.empty() || Held(item) < 1) return "holds no summon ticket for the single summon";
    return std::nullopt;
  };
  // The order matters: the free use has to be gone before the row asks for a ticket, and the
  // ticket has to be bought before the second BuySummon checks for it. The prefixes "free " and
  // "ticket " keep the names of the two purchases apart.
  Steps steps = Join({
      {OnLobby("store button", "OnStore", "presses the store button", "finds no store button in the lobby")},
      BuySummon("free ", "single summon", single, free, frame),
      // Without its free use the summon asks for a ticket: the box's Yes
      // opens the ticket pop-up, whose row the account's coins pay.
      {{.name = "ticket ask",
        .wait = [single]() -> engine::Component* {
          StoreProductItemControl* row = single();
          return IsShown(row) && row->StoreStaticData() ? row : nullptr;
        },
        .act =
            [this, single] {
              // The count is logged before the press, as the starting point for the ticket
              // purchase that follows.
              engine::Log::Infof("[Game] summon tickets held: {}", Held(single()->StoreStaticData()->FreeExchangeItemID));
              return Tap(single(), "OnBuyClick", "presses the single summon without a free use")
                         ? Went::Next()
                         : Went::Fail("cannot press the single summon's button");
            },
        .bound = kAnswerFrames,
        .late = Fails("the summon window did not show its single summon")}},
      BuyShopRow("ticket ", [] { return FirstShown<BuySummonTicketPopupUIControl>(); }, std::string(ItemStaticData::MoneyItemID),
                 "the summon ticket pop-up", "the summon ticket pop-up did not open", frame),
      {{.name = "ticket close",
        .wait = []() -> engine::Component* {
          // The ticket's reward pop-up has to close first; until then the wait yields null and the
          // ticket pop-up is left alone.
          return ExtraRewardUIControl::IsShow() ? nullptr : FirstShown<BuySummonTicketPopupUIControl>();
        },
        .act = [this] {
          return Tap(FirstShown<BuySummonTicketPopupUIControl>(), "OnClose", "closes the summon ticket pop-up")
                     ? Went::Next()
                     : Went::Fail("the summon ticket pop-up has no close button");
        },
        .bound = kAnswerFrames,
        .late = Fails("the summon ticket pop-up went away by itself")}},
      BuySummon("ticket ", "single summon", single, ticket, frame),
      {{.name = "friend kind",
        .wait = [&]() -> engine::Component* {
          // The button is tested for being active in the hierarchy, so it is not pressed while the
          // window or a parent panel is hidden.
          return window && window->FriendButton && window->FriendButton->activeInHierarchy() ? window : nullptr;
        },
        .act =
            [&] {
              engine::Log::Info("[Player] turns to the summon window's friend summons");
              Press(*window->FriendButton);
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the summon window shows no friend summons button")},
       {.name = "friend page",
        .wait = [&]() -> engine::Component* {
          // The row and its static data are both required, as the log line below reads ID and
          // price from them. This page is only looked at: the step presses nothing and buys
          // nothing.
          StoreProductItemControl* one = window ? window->OneFriendButton.get() : nullptr;
          return IsShown(one) && one->StoreStaticData() ? one : nullptr;
        },
        .act =
            [&] {
              const NewStoreStaticData* table = window->OneFriendButton->StoreStaticData();
              engine::Log::Infof("[Game] the friend summons page shows '{}' for {} of item {}, {} held", table->ID,
                                 data->GetStorePrice(*table), table->PriceItemID, Held(table->PriceItemID));
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the friend summons page did not show its summon")},
       LeaveStore("store leave", frame),
       OnLobby("custom store button", "OnCustomStore", "presses the lobby's custom store button",
               "finds no custom store button on the lobby"),
       {.name = "custom store",
        .wait = [&]() -> engine::Component* { return custom && !custom->ActiveGroupList().empty() ? custom : nullptr; },
        .act =
            [&] {
              // A group can be listed without an entry in StoreList; count() is checked before
              // at(), which would throw for a missing key, and such a group is logged with 0
              // offers.
              std::string groups;
              for (const CustomStoreGroup& group : custom->ActiveGroupList())
                groups += fmt::format("{}{} ({} offers)", groups.empty() ? "" : ", ", group.GroupID,
                                      custom->StoreList.count(group.GroupID) ? custom->StoreList.at(group.GroupID).size() : 0);
              engine::Log::Infof("[Game] the custom store shows the groups {}", groups);
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the custom store window showed no group")}},
  });
  // customGroups_ keeps its last count while the window is hidden, so the steps of the groups do
  // not vanish from the list halfway through. With 3 groups this adds 15 steps, five for each,
  // behind the "custom store" step that first waits for the groups to appear.
  for (std::size_t group = 0; group < customGroups_; ++group) steps = Join({steps, CustomStoreOffer(group)});
  // Added after the loop so that the way home stays the last step however many groups there are.
  steps.push_back(ShopsHome("home", "[Game] back on the lobby's main screen after the stores",
                            "the lobby's main screen did not come back", frame));
  Play(summons_, steps, frame);
}
