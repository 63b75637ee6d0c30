/*
 * Sells from the game's store tables and from a small built-in set of custom gift offers, and
 * answers the client's store requests. ReadStoreContent parses the tables into a StoreContent,
 * which RegisterStoreRoutes shares read-only with its handlers, while AddStoreLogin uses it to
 * fill in the login answer. A purchase finds its row, brings the account's record of that row up
 * to date, checks limits, takes payment, then grants goods through GiveItem. State per account
 * lives in its JSON under "StoreRecords", reached through RecordsOf. References into that JSON can
 * go stale when keys are added, so the order in which they are fetched matters.
 */
#include "routes/StoreRoutes.h"

#include "rules/AccountJson.h"
#include "AddGoldRoutes.h"
#include "AddGoldStepRoutes.h"
#include "world/GameClock.h"
#include "rules/Authority.h"
#include "rules/Economy.h"
#include "QuestRoutes.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace devserver {

namespace {

// Coins per diamond of "NewStoreHandler.BuyMonyUseGold".
constexpr std::int64_t kCoinsPerDiamond = 100;
// Ceiling of the coin balance, applied where coins are added: in GiveItem and in the diamond
// exchange. It fits a signed 32-bit number, whose largest value is 2147483647.
constexpr std::int64_t kMaxCurrency = 2000000000;
// A 1x1 picture for the banners and the limited summon's button.
constexpr std::string_view kPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";
// Where an account keeps its store records; not sent with the account.
constexpr std::string_view kRecordsKey = "StoreRecords";

// Row types that BuyItem treats as summons: they grant every entry of their drop instead of one
// picked item, and they count towards the summon quest.
constexpr int kSummonKinds[] = {4, 13, 14, 15, 21, 22};

bool IsSummonKind(int inType) {
  return std::find(std::begin(kSummonKinds), std::end(kSummonKinds), inType) != std::end(kSummonKinds);
}

// The whole text has to be a number in int range, or the result is 0. "12" gives 12, while "",
// "12a", " 12" and "+12" all give 0, so a blank table cell reads as 0 and callers that need
// another default test for the blank themselves.
int ToInt(std::string_view inText) {
  int value = 0;
  auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return ec == std::errc() && end == inText.data() + inText.size() ? value : 0;
}

// Returns at least one part, and keeps empty ones: "5-7" gives {"5", "7"}, "5--7" gives {"5", "",
// "7"} and "" gives {""}. That is why NeedsPick tests for a single empty id and the loops over the
// parts skip blanks.
std::vector<std::string> SplitDash(const std::string& inText) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = inText.find('-', start);
    parts.push_back(inText.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) return parts;
    start = dash + 1;
  }
}

// Returns the first entry with the id, or null. The pointer aims into the Items array, so it must
// not be kept across anything that adds or removes items.
boost::json::object* StackOf(boost::json::object& inAccount, std::string_view inItemID) {
  for (boost::json::value& item : ArrayAt(inAccount, "Items"))
    if (item.is_object() && Text(item.as_object(), "_StaticID") == inItemID) return &item.as_object();
  return nullptr;
}

// Counts only the first stack of the id, the same one TakeItem takes from. An entry without a
// "Count" is a single piece and counts as 1; no entry at all counts as 0.
std::int64_t HeldCount(boost::json::object& inAccount, std::string_view inItemID) {
  const boost::json::object* stack = StackOf(inAccount, inItemID);
  return stack ? (stack->contains("Count") ? Number(*stack, "Count") : 1) : 0;
}

// Takes units off the first stack of the id; a stack left empty goes.
void TakeItem(boost::json::object& inAccount, std::string_view inItemID, std::int64_t inCount) {
  boost::json::array& items = ArrayAt(inAccount, "Items");
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (!it->is_object() || Text(it->as_object(), "_StaticID") != inItemID) continue;
    // Taking 3 from a stack of 5 leaves 2, and taking 3 from a stack of 3 removes the entry.
    // Nothing here refuses a stack that is too small, so callers compare HeldCount with the amount
    // first.
    const std::int64_t left = Number(it->as_object(), "Count") - inCount;
    if (left < 1)
      items.erase(it);
    else
      it->as_object()["Count"] = left;
    // Leaving here keeps the loop from stepping an iterator that erase has just made invalid.
    return;
  }
}

// The item type of a skin, and the owned hero a skin dresses, or null.
constexpr int kSkinItemType = 13;
// Goes from skin id to hero id through the content, then from hero id to the account's RoleMap. A
// skin the content doesn't know and a hero the account doesn't own both come back as null, and
// callers can't tell the two apart.
boost::json::object* SkinHero(const StoreContent& inContent, boost::json::object& inAccount, std::string_view inSkin) {
  auto role = inContent.skinHeroes.find(inSkin);
  if (role == inContent.skinHeroes.end()) return nullptr;
  boost::json::value* hero = ObjectAt(inAccount, "RoleMap").if_contains(role->second);
  return hero && hero->is_object() ? &hero->as_object() : nullptr;
}

// Why a row that sells a skin cannot be bought: the skin's hero is not
// owned, or it has the skin already; empty when it may be.
std::string SkinRefusal(const StoreContent& inContent, boost::json::object& inAccount, const StoreContent::Row& inRow) {
  // Items other than skins are passed over, so a row without skins gets the empty answer. In a row
  // with several skins the first one that fails decides the error.
  for (const std::string& id : inRow.itemIDs) {
    auto item = inContent.items.find(id);
    if (item == inContent.items.end() || item->second.type != kSkinItemType) continue;
    const boost::json::object* hero = SkinHero(inContent, inAccount, item->second.value);
    if (!hero) return "ErrorBuyConditionNoRole";
    // A hero with no "SkinIDs" array yet simply owns no skins, so the row may be bought.
    const boost::json::value* owned = hero->if_contains("SkinIDs");
    if (owned && owned->is_array() &&
        std::find(owned->as_array().begin(), owned->as_array().end(), boost::json::value(item->second.value)) !=
            owned->as_array().end())
      return "ErrorBuyConditionExist";
  }
  return {};
}

// Grants units of an item as the account keeps them, and answers the entry
// the reply lists. A hero card becomes the hero, or its fragments when the
// hero is owned; equipment and other single items come one per piece.
boost::json::object GiveItem(const StoreContent& inContent, boost::json::object& inAccount, const std::string& inItemID,
                             std::int64_t inCount) {
  // The entry gets its own id and the granted amount before the kind of item is known. For
  // currencies, heroes and skins it exists only in the reply; further down it may take a stack's
  // id or become the stored stack itself.
  boost::json::object entry{{"_id", NewItemUID(inAccount)}, {"_StaticID", inItemID}, {"Count", inCount}};
  boost::json::object& info = InfoOf(inAccount);
  if (inItemID == "1") {
    // A balance of 1999999900 plus 500 coins ends at 2000000000, while the reply's entry still
    // says 500.
    info["Money"] = std::min(kMaxCurrency, Number(info, "Money") + inCount);
    return entry;
  }
  if (inItemID == "50") {
    // Diamonds from drops and gift packs arrive here as free ones. Rows that sell item "50"
    // directly are handled in BuyItem through TopUp and don't pass through this branch.
    info["FreeGold"] = Number(info, "FreeGold") + inCount;
    return entry;
  }
  if (inItemID == "11") {
    info["Energy"] = Number(info, "Energy") + inCount;
    return entry;
  }
  auto item = inContent.items.find(inItemID);
  // An id missing from the item table is not refused; it goes on with a default Item.
  const StoreContent::Item kind = item == inContent.items.end() ? StoreContent::Item{} : item->second;
  if (kind.type == 17) {
    // Copied out before ObjectAt is asked for "RoleMap": if that adds the key, the account's
    // values may move and info would point at the old place.
    const std::string accountID = Text(info, "_id");
    boost::json::object& heroes = ObjectAt(inAccount, "RoleMap");
    if (heroes.contains(kind.value)) {
      // With 10 fragments per card, two cards of an owned hero become 20 fragments. The inner
      // call's entry is dropped on purpose of the reply: the client is told of the card, while the
      // bag receives the fragments. A hero without a fragment entry yields nothing more.
      auto fragment = inContent.heroFragments.find(kind.value);
      if (fragment != inContent.heroFragments.end())
        GiveItem(inContent, inAccount, fragment->second.itemID, fragment->second.count * inCount);
    } else {
      heroes[kind.value] = NewHeroRecord(accountID, kind.value);
    }
    return entry;
  }
  // A skin is the hero's to wear, not a bag item.
  if (kind.type == kSkinItemType) {
    // If the hero isn't owned, nothing is stored. BuyItem turns that case away beforehand with
    // SkinRefusal for the items a row lists, but a skin can also come from a drop.
    if (boost::json::object* hero = SkinHero(inContent, inAccount, kind.value)) {
      boost::json::array& owned = ArrayAt(*hero, "SkinIDs");
      // The search before the push keeps each skin id in the list once, however often it is
      // granted.
      if (std::find(owned.begin(), owned.end(), boost::json::value(kind.value)) == owned.end()) owned.push_back(kind.value.c_str());
    }
    return entry;
  }
  boost::json::array& items = ArrayAt(inAccount, "Items");
  // Pieces that can't share a stack become separate bag entries, each with its own id and a Count
  // of 1. Granting 3 swords therefore adds three entries.
  if (kind.type == 2 || kind.stackLimit == 1) {
    for (std::int64_t i = 0; i < inCount; ++i) {
      boost::json::object piece{{"_id", NewItemUID(inAccount)}, {"_StaticID", inItemID}, {"Count", 1}};
      if (kind.type == 2)
        piece["EquipData"] = boost::json::object{{"ItemID", inItemID}, {"EquipID", kind.value}, {"Level", 1}};
      items.push_back(piece);
      // The reply has room for one entry per grant, so it shows the first piece, with its real id,
      // and its Count is then raised to the number granted. The stored pieces are copies and keep
      // a Count of 1.
      if (i == 0) entry = piece;
    }
    entry["Count"] = inCount;
    return entry;
  }
  if (boost::json::object* stack = StackOf(inAccount, inItemID)) {
    (*stack)["Count"] = Number(*stack, "Count") + inCount;
    // The reply must name the stack the client already has, not the id made above. Its Count stays
    // the amount added: 3 onto a stack of 5 stores 8 and reports 3.
    entry["_id"] = Text(*stack, "_id");
    return entry;
  }
  // With no stack to join, the same entry is stored and reported, so the bag and the reply agree
  // on the id.
  items.push_back(entry);
  return entry;
}

// The special offer the login gives: a tenth off the first ten summon.
struct SpecialOffer {
  std::string storeID;
  // Which paid purchase gets the discount. BuyItem compares it with DisCount + 1, so 1 means the
  // first.
  int buyCount = 1;
  // The share of the price still to pay, not the part taken off: a price of 2700 becomes 2430.
  float discount = 0.9f;
};

// Takes the first row of type 4 with value "10". BuyItem and AddStoreLogin both ask here, so the
// offer shown at login is the one the price is worked out from. Without such a row there is no
// offer.
std::optional<SpecialOffer> OfferOf(const StoreContent& inContent) {
  for (const StoreContent::Row& row : inContent.rows)
    if (row.type == 4 && row.value == "10") return SpecialOffer{row.id};
  return std::nullopt;
}

// Looks for the step whose count equals the purchase number; past the listed steps the last one in
// table order holds. With steps 1:50, 2:100 and 3:200, purchase 2 costs 100 and purchase 7 costs
// 200. The row's own price serves when it names no group, or one that is unknown or empty.
int GroupPrice(const StoreContent& inContent, const StoreContent::Row& inRow, int inPurchase) {
  if (!inRow.priceRefrence.empty()) {
    auto group = inContent.priceGroups.find(inRow.priceRefrence);
    if (group != inContent.priceGroups.end() && !group->second.empty()) {
      for (const auto& [count, price] : group->second)
        if (count == inPurchase) return price;
      return group->second.back().second;
    }
  }
  return inRow.price;
}

// References into the account's JSON, not copies: writing through them changes the account.
// products and resets sit inside state, which also holds loose values such as "Commented" and
// "Custom".
struct Records {
  boost::json::object& products;
  boost::json::object& resets;
  boost::json::object& state;
};

// Made whole before any reference is taken: a key added later would move
// the values the references point at.
Records RecordsOf(boost::json::object& inAccount) {
  boost::json::object& all = ObjectAt(inAccount, kRecordsKey);
  ObjectAt(all, "Products");
  ObjectAt(all, "Resets");
  return Records{ObjectAt(all, "Products"), ObjectAt(all, "Resets"), all};
}

// A drop row's goods: the record keeps the item the server picked.
void PickItem(const StoreContent& inContent, const StoreContent::Row& inRow, boost::json::object& ioRecord,
              int inTurn) {
  // The turn wraps round the list: in a drop of three, turns 0, 1, 2 and 3 give entries 0, 1, 2
  // and 0 again. A missing or empty drop leaves the record as it was, and that check also prevents
  // a division by zero.
  auto drop = inContent.drops.find(inRow.dropID);
  if (drop == inContent.drops.end() || drop->second.empty()) return;
  const StoreContent::Grant& grant = drop->second[static_cast<std::size_t>(inTurn) % drop->second.size()];
  ioRecord["ItemID"] = grant.itemID;
  ioRecord["ItemCount"] = grant.count;
}

// A row with a drop and no items of its own: its record names the item the
// row shows. A summon's record names its drop's first item for the row to
// show (the client hides a row without one and draws no buttons on a row
// whose record names none); a summon grants its whole drop all the same.
bool NeedsPick(const StoreContent::Row& inRow) {
  // A blank ItemIDs cell reaches this point as one empty string, because SplitDash doesn't return
  // an empty list. Testing only for an empty vector would miss those rows.
  const bool noItems = inRow.itemIDs.empty() || (inRow.itemIDs.size() == 1 && inRow.itemIDs.front().empty());
  return noItems && !inRow.dropID.empty();
}

// The record of a row, made on first need: free uses start full, a drop row
// gets its first pick. A period that has run out starts again.
boost::json::object& RecordOf(const StoreContent& inContent, boost::json::object& inAccount,
                              const StoreContent::Row& inRow) {
  Records records = RecordsOf(inAccount);
  const std::int64_t now = GameNow();
  boost::json::value& slot = ValueAt(records.products, inRow.id);
  if (!slot.is_object()) {
    // The interval is in minutes and the clock in seconds, hence the 60. Setting LastFreeTime back
    // by the full stock makes it available at once: 1440 minutes and a stock of 1 put it 86400
    // seconds back, enough for one free use. The cast comes first so that the product is computed
    // in 64 bits.
    const std::int64_t accrued = static_cast<std::int64_t>(inRow.freeInterval) * 60 * std::max(inRow.freeCumulative, 0);
    slot = boost::json::object{{"StoreID", inRow.id},
                               {"BuyCount", 0},
                               {"AccumulateBuyCount", 0},
                               {"FreeCount", 0},
                               {"SpCount", 0},
                               {"DisCount", 0},
                               {"ItemID", ""},
                               {"ItemCount", 0},
                               {"LastReset", now},
                               {"LastBuyTime", now},
                               {"LastFreeTime", now - accrued}};
    if (NeedsPick(inRow)) PickItem(inContent, inRow, slot.as_object(), 0);
  }
  boost::json::object& record = slot.as_object();
  // Compares day numbers, not elapsed hours: with an interval of 3, a reset on day 100 is followed
  // by one from day 103 on. An interval below 1 means the counts don't restart. Only BuyCount and
  // FreeCount go back to 0; DisCount stays, so the first-purchase discount doesn't return with a
  // new period.
  if (inRow.resetInterval >= 1 && DayOf(now) >= DayOf(Number(record, "LastReset")) + inRow.resetInterval) {
    record["BuyCount"] = 0;
    record["FreeCount"] = 0;
    // Set to now rather than to the old time plus the interval, so several missed periods collapse
    // into one reset and the next period counts from today.
    record["LastReset"] = now;
  }
  return record;
}

// Keeps how many manual refreshes a shop has used, under its type written as text. The interval is
// at least one day whatever the table says, as 0 would clear the count on each call and keep the
// refresh price at its first step.
boost::json::object& ResetRecordOf(boost::json::object& inAccount, int inType, const StoreContent::ShopReset& inRule) {
  Records records = RecordsOf(inAccount);
  const std::int64_t now = GameNow();
  boost::json::value& slot = records.resets[std::to_string(inType)];
  if (!slot.is_object()) slot = boost::json::object{{"Type", inType}, {"LastReset", now}, {"ResetCount", 0}};
  boost::json::object& record = slot.as_object();
  if (DayOf(now) >= DayOf(Number(record, "LastReset")) + std::max(inRule.interval, 1)) {
    record["ResetCount"] = 0;
    record["LastReset"] = now;
  }
  return record;
}

// Works on a copy. The stored record must keep its times as plain seconds, since RecordOf and
// BuyItem do arithmetic on them; only the client's copy carries text dates.
boost::json::object WireRecord(const boost::json::object& inRecord) {
  boost::json::object wire = inRecord;
  for (const char* key : {"LastReset", "LastBuyTime", "LastFreeTime"})
    if (wire.contains(key)) wire[key] = DateText(Number(inRecord, key));
  return wire;
}

// Rows with free uses or a picked item get a record here even if the account has not touched them,
// because the client needs their state to draw them. Plain rows get one when they are first
// bought.
boost::json::object ProductsAnswer(const StoreContent& inContent, boost::json::object& inAccount) {
  for (const StoreContent::Row& row : inContent.rows)
    if (row.freeInterval > 0 || NeedsPick(row)) RecordOf(inContent, inAccount, row);
  // A shop that refreshes has its refresh record from the start: the store
  // hub shows the refresh button and its cost only beside one.
  for (const auto& [type, rule] : inContent.shopResets) ResetRecordOf(inAccount, type, rule);
  // Every record is brought up to date before the list is walked, so no
  // change to the records happens under the walk.
  std::vector<const StoreContent::Row*> held;
  // Collects pointers to content rows, which stay put, instead of positions in the records, which
  // RecordOf may change.
  for (const auto& entry : RecordsOf(inAccount).products)
    if (const StoreContent::Row* row = inContent.Find(entry.key())) held.push_back(row);
  for (const StoreContent::Row* row : held) RecordOf(inContent, inAccount, *row);
  // Fetched again after the updates, since those may have added records and moved earlier ones.
  Records records = RecordsOf(inAccount);
  boost::json::array products;
  for (const auto& entry : records.products)
    if (entry.value().is_object()) products.push_back(WireRecord(entry.value().as_object()));
  boost::json::array resets;
  for (const auto& entry : records.resets)
    if (entry.value().is_object()) resets.push_back(WireRecord(entry.value().as_object()));
  // "ResetCount" is the list of refresh records here, while inside each of those records the same
  // key is a number.
  return {{"Products", std::move(products)}, {"ResetCount", std::move(resets)}};
}

// The order is refusals first, then payment, then goods. A free use is tried before a ticket and a
// ticket before the price, so the buyer spends the cheapest means available. Once payment is
// settled, no later step refuses the purchase.
Reply BuyItem(const StoreContent& inContent, const ReceivedRequest& inRequest, boost::json::object& inAccount) {
  const StoreContent::Row* row = inContent.Find(Text(inRequest.data, "StoreID"));
  if (!row) return Reply::Error("ErrorStaticData", "no such store row");
  boost::json::object& record = RecordOf(inContent, inAccount, *row);
  const std::int64_t now = GameNow();
  // A limit below 1 means no limit. The test comes before the free use is looked at, so a sold-out
  // row gives no free use either, although a free use itself doesn't add to BuyCount.
  if (row->buyLimit >= 1 && Number(record, "BuyCount") >= row->buyLimit)
    return Reply::Error("ErrorBuyLimit", "sold out for this period");
  if (const std::string refusal = SkinRefusal(inContent, inAccount, *row); !refusal.empty())
    return Reply::Error(refusal, "the skin's hero is not owned, or wears it already");
  // A month card's row adds its days; a refusal later undoes them with the
  // rest of the request.
  if (const int card = MonthCardOfStoreRow(row->id); card && !BuyMonthCard(inAccount, card, now))
    return Reply::Error("ErrorBuyLimit", "the card holds its most days");

  bool free = false;
  if (row->freeInterval >= 1 && row->freeCumulative > 0) {
    const std::int64_t interval = static_cast<std::int64_t>(row->freeInterval) * 60;
    // Waiting longer than the stock allows earns nothing extra. With a 60-minute interval, a stock
    // of 2 and the last use 5 hours ago, since becomes 2 hours ago, not 5.
    const std::int64_t since = std::max(Number(record, "LastFreeTime"), now - interval * row->freeCumulative);
    const bool accrued = now - since >= interval;
    // This cap is per period, as RecordOf clears FreeCount at the reset; a value below 1 means no
    // cap.
    const bool allowed = row->freeBuyLimit < 1 || Number(record, "FreeCount") < row->freeBuyLimit;
    if (accrued && allowed) {
      free = true;
      record["FreeCount"] = Number(record, "FreeCount") + 1;
      // Moves forward by one interval instead of jumping to now, so the rest of the stock
      // survives. In the two-hour case it becomes one hour ago, which leaves a second free use
      // ready; after that one it equals now, and the next takes a full hour.
      record["LastFreeTime"] = since + interval;
    }
  }
  bool ticket = false;
  // One exchange item pays for the purchase whatever the price is. It is tried only when no free
  // use was available, so a ticket isn't spent needlessly.
  if (!free && !row->freeExchangeItemID.empty() && HeldCount(inAccount, row->freeExchangeItemID) > 0) {
    ticket = true;
    TakeItem(inAccount, row->freeExchangeItemID, 1);
  }
  if (!free && !ticket) {
    // The number of this purchase within the period: with BuyCount at 2 the third step is asked
    // for. As RecordOf clears BuyCount, the price steps start over with each period.
    int price = GroupPrice(inContent, *row, static_cast<int>(Number(record, "BuyCount")) + 1);
    if (std::optional<SpecialOffer> offer = OfferOf(inContent);
        offer && offer->storeID == row->id && Number(record, "DisCount") + 1 == offer->buyCount) {
      // Single precision, as the client prices it.
      const float hundredths = static_cast<float>(price) * offer->discount * 100.0f;
      // Cuts to hundredths first, then to whole units, so fractions are dropped and not rounded:
      // 15 at 0.9 is 13.5 and costs 13. Moving this to double or to rounding could charge an
      // amount other than the one the client shows.
      price =
          static_cast<int>(std::floor(static_cast<float>(static_cast<std::int64_t>(std::floor(hundredths))) * 0.01f));
    }
    // The row's price item selects the purse: "50" is diamonds, "1" is coins, and any other id is
    // an item from the bag. Each branch checks the balance before taking from it.
    if (row->priceItemID == "50") {
      if (!SpendGold(InfoOf(inAccount), price)) return Reply::Error("ErrorGoldNotEnough", "too few diamonds");
    } else if (row->priceItemID == "1") {
      boost::json::object& info = InfoOf(inAccount);
      if (Number(info, "Money") < price) return Reply::Error("ErrorMoneyNotEnough", "too few coins");
      info["Money"] = Number(info, "Money") - price;
    } else {
      if (HeldCount(inAccount, row->priceItemID) < price) return Reply::Error("ErrorItemNotEnough", "too few items");
      TakeItem(inAccount, row->priceItemID, price);
    }
    // Only a paid purchase advances all three counts. A ticket advances BuyCount alone, so it uses
    // up the limit and a price step but leaves the discount on the first paid purchase intact.
    record["BuyCount"] = Number(record, "BuyCount") + 1;
    record["SpCount"] = Number(record, "SpCount") + 1;
    record["DisCount"] = Number(record, "DisCount") + 1;
  } else if (ticket) {
    record["BuyCount"] = Number(record, "BuyCount") + 1;
  }
  // Counts every kind of purchase, free ones too, and the period reset doesn't touch it.
  record["AccumulateBuyCount"] = Number(record, "AccumulateBuyCount") + 1;
  record["LastBuyTime"] = now;

  boost::json::array granted;
  if (IsSummonKind(row->type) && !row->dropID.empty()) {
    // A summon of the dev server rolls no dice: its drop's whole list.
    if (auto drop = inContent.drops.find(row->dropID); drop != inContent.drops.end())
      for (const StoreContent::Grant& grant : drop->second)
        granted.push_back(GiveItem(inContent, inAccount, grant.itemID, grant.count));
  } else if (NeedsPick(*row)) {
    // Grants what the record shows, not a fresh pick, so the buyer gets the item that was on
    // display. Buying doesn't change the pick; only ResetDropByType moves it on.
    const std::string picked = Text(record, "ItemID");
    if (!picked.empty()) granted.push_back(GiveItem(inContent, inAccount, picked, Number(record, "ItemCount")));
  } else {
    // Each id of the row is granted count units: items "2001-2002" with a count of 3 give three of
    // both.
    for (const std::string& id : row->itemIDs) {
      if (id.empty()) continue;
      // Diamonds are sold for real money: this server takes the purchase
      // as paid, and it counts as a top-up like the sample purchase.
      if (id == "50") {
        // TopUp credits the diamonds, so the reply's entry is built by hand; sending it through
        // GiveItem would add them a second time as free diamonds.
        TopUp(inAccount, row->count, now);
        granted.push_back(boost::json::object{{"_id", NewItemUID(inAccount)}, {"_StaticID", id}, {"Count", row->count}});
        continue;
      }
      granted.push_back(GiveItem(inContent, inAccount, id, row->count));
    }
  }
  SyncBagCount(inAccount);
  // The row's value is the number of summons it stands for, so a ten summon adds 10 to the quest.
  // A blank or non-numeric value reads as 0 and adds nothing.
  if (IsSummonKind(row->type) && ToInt(row->value) > 0) NoteQuestProgress(inAccount, kQuestStoreSummonTimes, ToInt(row->value));
  // Counted after payment and grants, so it includes both the ticket just spent and tickets just
  // won.
  const std::int64_t tickets = row->freeExchangeItemID.empty() ? 0 : HeldCount(inAccount, row->freeExchangeItemID);
  return Reply::Json({{"NowGold", GoldOf(inAccount)},
                      {"NowMoney", Number(InfoOf(inAccount), "Money")},
                      {"UseFreeExchangeItem", ticket ? 1 : 0},
                      {"NowFreeExchangeCount", tickets},
                      {"Product", WireRecord(record)},
                      {"Items", std::move(granted)}});
}

// A paid refresh of one shop: it clears the purchase counts of all rows of that type and moves
// their picked goods on. The answer carries the full product list, so the client can redraw the
// store from it.
Reply ResetDropByType(const StoreContent& inContent, const ReceivedRequest& inRequest, boost::json::object& inAccount) {
  const int type = static_cast<int>(Number(inRequest.data, "type"));
  auto rule = inContent.shopResets.find(type);
  if (rule == inContent.shopResets.end()) return Reply::Error("ErrorNotRefresh", "this shop does not refresh");
  boost::json::object& record = ResetRecordOf(inAccount, type, rule->second);
  const std::int64_t used = Number(record, "ResetCount");
  int cost = 0;
  // An unlimited shop charges its first cost each time. Otherwise the costs are steps and their
  // number is the limit: with 10, 20 and 50, the first refresh costs 10, the third 50, and a
  // fourth is refused.
  if (rule->second.unlimited) {
    cost = rule->second.costs.empty() ? 0 : rule->second.costs.front();
  } else {
    // Also guards the index below; with no costs listed, even the first refresh is refused.
    if (used >= static_cast<std::int64_t>(rule->second.costs.size()))
      return Reply::Error("ErrorMaxManualRefresh", "no refresh left today");
    cost = rule->second.costs[static_cast<std::size_t>(used)];
  }
  if (!SpendGold(InfoOf(inAccount), cost)) return Reply::Error("ErrorGoldNotEnough", "too few diamonds");
  record["ResetCount"] = used + 1;
  for (const StoreContent::Row& row : inContent.rows) {
    if (row.type != type) continue;
    boost::json::object& goods = RecordOf(inContent, inAccount, row);
    // RecordOf may just have reset the row, but a refresh in mid-period must clear the count as
    // well. FreeCount is left alone, so paying for a refresh doesn't bring back free uses.
    goods["BuyCount"] = 0;
    // The record's first pick was turn 0, so the first refresh takes turn 1 and shows the next
    // entry of the drop, if it has more than one.
    if (NeedsPick(row)) PickItem(inContent, row, goods, static_cast<int>(used) + 1);
  }
  boost::json::object answer = ProductsAnswer(inContent, inAccount);
  answer["Gold"] = GoldOf(inAccount);
  return Reply::Json(answer);
}

// Wraps a text in the client's list of languages, one entry each for English and Chinese.
boost::json::object Names(std::string_view inEnglish, std::string_view inChinese) {
  return {{"ValueList", boost::json::array{boost::json::object{{"Lang", "ENG"}, {"Value", inEnglish}},
                                           boost::json::object{{"Lang", "CHS"}, {"Value", inChinese}}}}};
}

// The custom gift store: two groups of four offers (one that pops up at
// once for everybody, one for level 10 and up at the next Home, a limited
// offer and a one-time pack), their gift packs and each account's record per
// offer, kept with the store records.
constexpr std::int64_t kDay = 86400;

// One built-in offer. Most fields go to the client as they are; price, buyLimit and levelLimit are
// also enforced in BuyCustomStoreItem, and resetInterval in CustomRecord.
struct CustomOffer {
  const char* id;
  // Has to match a GroupID in the group list that CustomShowData builds.
  const char* group;
  // Names a pack in GiftContent. It must begin with a five-character prefix such as "Gift_",
  // because GiftInfo cuts that much off to make the shown name.
  const char* gift;
  int type;  // 0 coins, 1 diamonds
  int price;
  int buyLimit;
  // In days; 0 means BuyCount is not cleared, which makes buyLimit a limit for good.
  int resetInterval;
  // The lowest account level that may buy; 0 lets everyone.
  int levelLimit;
  int trigger;
  bool limitTime;
  const char* tip;
};
// Read across, the first offer costs 100 coins and can be bought 3 times a day, and the second
// costs 60 diamonds, once a day from level 10. The last one costs 500 coins and, with no reset,
// can be bought once per account.
constexpr CustomOffer kCustomOffers[] = {
    {"CS_Welcome", "1", "Gift_Welcome", 0, 100, 3, 1, 0, 3, false, "-50%"},
    {"CS_Level", "1", "Gift_Level", 1, 60, 1, 1, 10, 2, false, ""},
    {"CS_Limited", "10", "Gift_Limited", 1, 30, 1, 1, 0, 0, true, ""},
    {"CS_Once", "1", "Gift_Once", 0, 500, 1, 0, 0, 0, false, ""},
};

const CustomOffer* FindCustomOffer(std::string_view inID) {
  for (const CustomOffer& offer : kCustomOffers)
    if (offer.id == inID) return &offer;
  return nullptr;
}

// A gift pack's content: item id and count.
std::vector<std::pair<std::string, int>> GiftContent(std::string_view inGift) {
  // Pairs of item id and count. An empty result means the pack is unknown, and the callers that
  // serve requests report it as NoGiftError, so a new pack must be added here as well as to the
  // offers.
  if (inGift == "Gift_Welcome") return {{"2001", 2}, {"1", 500}};
  if (inGift == "Gift_Level") return {{"3001", 3}};
  if (inGift == "Gift_Limited") return {{"50", 20}, {"2002", 1}};
  if (inGift == "Gift_Once") return {{"3101", 5}};
  return {};
}

// Cuts the first five characters for the name, so "Gift_Level" becomes "Level pack". The id has to
// be at least that long, or substr throws; callers pass ids that GiftContent knows.
boost::json::object GiftInfo(std::string_view inGift, bool inWithIcon) {
  // The welcome pack's icon only comes by its own request.
  const bool hasIcon = inWithIcon || inGift != "Gift_Welcome";
  return {{"_id", inGift},
          {"NameList", Names(std::string(inGift.substr(5)) + " pack", std::string(inGift.substr(5)) + "礼包")},
          {"IconBase64", hasIcon ? kPixelPng : ""}};
}

// Sits beside "Products" and "Resets" under the one records key, so AddStoreLogin's erase of that
// key keeps these records out of the login answer too.
boost::json::object& CustomRecords(boost::json::object& inAccount) {
  return ObjectAt(RecordsOf(inAccount).state, "Custom");
}

// The account's record of an offer, made on first use; a period that ended
// starts again at the day's midnight.
boost::json::object& CustomRecord(boost::json::object& inAccount, const CustomOffer& inOffer) {
  const std::int64_t now = GameNow();
  boost::json::value& slot = ValueAt(CustomRecords(inAccount), inOffer.id);
  // LastResetSeconds is cut down to midnight: at 200000 seconds it becomes 172800. LimitEndTime is
  // set once, seven days after the record is made, and a period reset doesn't extend it.
  if (!slot.is_object())
    slot = boost::json::object{{"StoreID", inOffer.id},      {"BuyCount", 0},
                               {"AccumulateBuyCount", 0},   {"IsTriggerOn", 0},
                               {"NextADTime", DateText(0)}, {"LimitEndTime", DateText(now + 7 * kDay)},
                               {"LastResetSeconds", now - now % kDay}};
  boost::json::object& record = slot.as_object();
  const std::int64_t last = Number(record, "LastResetSeconds");
  // With a reset at 172800 and an interval of one day, the count clears from 259200 on, the next
  // midnight, however late in the day the purchase was. An interval of 0 skips the reset
  // altogether.
  if (inOffer.resetInterval > 0 && now >= last - last % kDay + inOffer.resetInterval * kDay) {
    record["BuyCount"] = 0;
    record["LastResetSeconds"] = now - now % kDay;
  }
  return record;
}

// The record as the client reads it.
boost::json::object CustomRecordAnswer(const boost::json::object& inRecord) {
  // A copy, so the stored record keeps the seconds that CustomRecord calculates with; the client
  // gets the same moment as text under "LastReset".
  boost::json::object answer = inRecord;
  answer.erase("LastResetSeconds");
  answer.erase("NextADSeconds");
  answer["LastReset"] = DateText(Number(inRecord, "LastResetSeconds"));
  return answer;
}

// Builds everything the custom store screen needs in one answer: offers, groups, the account's
// records and the content of the packs.
boost::json::object CustomShowData(boost::json::object& inAccount) {
  const std::int64_t now = GameNow();
  boost::json::array offers;
  for (const CustomOffer& offer : kCustomOffers) {
    // ShowIndex is the number of offers already added, so it runs from 0 in table order. The sale
    // dates are counted from now, which keeps each offer open at any query.
    boost::json::object entry{{"_id", offer.id},
                              {"ShowIndex", static_cast<std::int64_t>(offers.size())},
                              {"GroupID", offer.group},
                              {"GiftID", offer.gift},
                              {"Type", offer.type},
                              {"Price", offer.price},
                              {"BuyLimit", offer.buyLimit},
                              {"ResetInterval", offer.resetInterval},
                              {"LevelLimit", offer.levelLimit},
                              {"AD_Trigger", offer.trigger},
                              {"AD_Probability", 1},
                              {"Tip", offer.tip},
                              {"IsLimitTime", offer.limitTime ? 1 : 0},
                              {"StartTime", DateText(now - kDay)},
                              {"EndTime", DateText(now + 7 * kDay)}};
    // States the level rule in the client's condition format, so the pop-up follows the same limit
    // that the purchase enforces. Offers without a level limit carry no condition list.
    if (offer.levelLimit > 0)
      entry["AD_ConditionList"] = boost::json::array{boost::json::object{
          {"Key", 1}, {"Condition", 1}, {"Value1", std::to_string(offer.levelLimit)}, {"Value2", ""}}};
    offers.push_back(std::move(entry));
  }
  boost::json::array groups{
      boost::json::object{{"_id", "group-1"},
                          {"GroupID", "1"},
                          {"ShowIndex", 1},
                          {"NameList", Names("Gift packs", "礼包")},
                          {"InfoList", Names("Something for every hero", "超值好礼")},
                          {"BGBase64", kPixelPng},
                          {"IconBase64", kPixelPng}},
      boost::json::object{{"_id", "group-10"},
                          {"GroupID", "10"},
                          {"ShowIndex", 9},
                          {"NameList", Names("Limited offers", "限时礼包")},
                          {"InfoList", Names("While they last", "限时供应")}}};
  boost::json::array records;
  // Lists only offers the account already has a record for; a record is made by asking for it,
  // buying, or showing the pop-up, not by this query.
  for (const auto& [id, record] : CustomRecords(inAccount))
    if (record.is_object()) records.push_back(CustomRecordAnswer(record.as_object()));
  boost::json::array gifts;
  for (const CustomOffer& offer : kCustomOffers) {
    boost::json::array lines;
    // Raised before use, so the lines of a pack are numbered from 1. Equal least and greatest
    // counts with a probability of 1 describe fixed contents, which is what BuyCustomStoreItem
    // grants.
    int index = 0;
    for (const auto& [item, count] : GiftContent(offer.gift))
      lines.push_back(boost::json::object{{"ShowIndex", ++index}, {"ID", std::string(offer.gift) + "-" + item},
                                          {"ITEM", item},        {"MINCOUNT", count},
                                          {"MAXCOUNT", count},   {"PROBABILITY", 1}});
    gifts.push_back(boost::json::object{{"Info", GiftInfo(offer.gift, false)}, {"DropList", std::move(lines)}});
  }
  return {{"CustomStoreData",
           boost::json::object{{"ImageBase64", kPixelPng},
                               {"StoreList", std::move(offers)},
                               {"GroupList", std::move(groups)},
                               {"RecordList", std::move(records)}}},
          {"GiftList", std::move(gifts)}};
}

// Checks everything before it takes payment, and raises the counts last, so a refused purchase
// doesn't use up the limit.
Reply BuyCustomStoreItem(const StoreContent& inContent, const ReceivedRequest& inRequest,
                         boost::json::object& inAccount) {
  const CustomOffer* offer = FindCustomOffer(Text(inRequest.data, "StoreID"));
  if (!offer) return Reply::Error("NoProductError", "no such offer");
  const std::vector<std::pair<std::string, int>> content = GiftContent(offer->gift);
  if (content.empty()) return Reply::Error("NoGiftError", "the offer has no gift pack");
  // The record first: making it may add keys to the account, which moves
  // the values references point at.
  if (Number(CustomRecord(inAccount, *offer), "BuyCount") >= offer->buyLimit)
    return Reply::Error("BuyLimitError", "bought up");
  boost::json::object& info = InfoOf(inAccount);
  if (offer->levelLimit > 0 && Number(info, "Level") < offer->levelLimit)
    return Reply::Error("LevelLimitError", "the account's level is too low");
  if (offer->type == 0) {
    if (Number(info, "Money") < offer->price) return Reply::Error("ErrorMoneyNotEnough", "too few coins");
    info["Money"] = Number(info, "Money") - offer->price;
  } else if (!SpendGold(info, offer->price)) {
    return Reply::Error("ErrorGoldNotEnough", "too few diamonds");
  }
  boost::json::array items;
  for (const auto& [item, count] : content) items.push_back(GiveItem(inContent, inAccount, item, count));
  SyncBagCount(inAccount);
  // Asked for again instead of being kept from the limit check, because granting the gifts can add
  // keys or items to the account in between.
  boost::json::object& held = CustomRecord(inAccount, *offer);
  held["BuyCount"] = Number(held, "BuyCount") + 1;
  held["AccumulateBuyCount"] = Number(held, "AccumulateBuyCount") + 1;
  return Reply::Json({{"Result", boost::json::object{{"NowGold", GoldOf(inAccount)},
                                                     {"NowMoney", Number(InfoOf(inAccount), "Money")},
                                                     {"Items", std::move(items)},
                                                     {"ShowComment", 0}}},
                      {"Record", CustomRecordAnswer(held)}});
}

// The two custom routes that name no account find it by the session its
// show-data query came with.
struct CustomSessions {
  // Guards the map below, which the learning routes write and the session routes read. The map is
  // held in memory only, so a restart forgets the sessions until a request teaches them again.
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> accountBySession;
};

}  // namespace

// A linear search that returns a pointer into rows, or null. The pointer holds only while rows
// isn't changed, which is the case once the content has been read.
const StoreContent::Row* StoreContent::Find(std::string_view inID) const {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == inID; });
  return it == rows.end() ? nullptr : &*it;
}

// Reads each table into the lookup the purchase code needs. Order matters in some of them: price
// steps and drop entries keep the order of their file lines, which GroupPrice and PickItem rely
// on.
StoreContent ReadStoreContent(const std::filesystem::path& inContent) {
  StoreContent content;
  // Without a content folder the store is empty but still works: lookups fail with an error answer
  // and AddStoreLogin adds no summons.
  if (inContent.empty()) return content;
  const std::filesystem::path tables = inContent / "StaticData";
  for (auto& cells : ReadContentTable(tables / "NewStore.txt")) {
    if (cells["ID"].empty()) continue;
    StoreContent::Row row;
    row.id = cells["ID"];
    row.type = ToInt(cells["Type"]);
    row.itemIDs = SplitDash(cells["ItemIDs"]);
    row.count = ToInt(cells["Count"]);
    row.dropID = cells["DropID"];
    row.priceItemID = cells["PriceItemID"];
    row.price = ToInt(cells["Price"]);
    row.priceRefrence = cells["PriceRefrence"];
    row.resetInterval = ToInt(cells["ResetInterval"]);
    row.buyLimit = ToInt(cells["BuyLimit"]);
    row.freeInterval = ToInt(cells["FreeInterval"]);
    row.freeCumulative = ToInt(cells["FreeCumulative"]);
    row.freeBuyLimit = ToInt(cells["FreeBuyLimit"]);
    row.freeExchangeItemID = cells["FreeExchangeItemID"];
    row.value = cells["Value"];
    // The later row of an id wins, in the earlier one's place.
    if (StoreContent::Row* held = const_cast<StoreContent::Row*>(content.Find(row.id)))
      *held = std::move(row);
    else
      content.rows.push_back(std::move(row));
  }
  for (auto& cells : ReadContentTable(tables / "StorePriceRefrence.txt"))
    if (!cells["ID"].empty())
      content.priceGroups[cells["ID"]].emplace_back(ToInt(cells["Count"]), ToInt(cells["Price"]));
  for (auto& cells : ReadContentTable(tables / "ShopReset.txt")) {
    StoreContent::ShopReset rule;
    rule.unlimited = ToInt(cells["ResetType"]) == 1;
    // A blank interval means daily, whereas ToInt alone would make it 0.
    rule.interval = cells["ResetInterval"].empty() ? 1 : ToInt(cells["ResetInterval"]);
    // "10-20-50" becomes three price steps. Blank parts are dropped, so an empty cell gives no
    // costs at all, not a single free refresh.
    for (const std::string& cost : SplitDash(cells["ResetCostsString"]))
      if (!cost.empty()) rule.costs.push_back(ToInt(cost));
    // A line without a shop type belongs to shop 9.
    content.shopResets[cells["ShopType"].empty() ? 9 : ToInt(cells["ShopType"])] = std::move(rule);
  }
  for (auto& cells : ReadContentTable(tables / "DropMain.txt")) {
    if (cells["DropType"] != "Item" || cells["ID"].empty() || cells["DropRefrence"].empty()) continue;
    const int least = ToInt(cells["Min"]);
    // The granted amount is the line's minimum, so the same drop gives the same counts each time.
    // Lines with a minimum of 0 or less are left out and take no turn in the picks.
    if (least > 0) content.drops[cells["ID"]].push_back({cells["DropRefrence"], least});
  }
  // What the Value cell holds depends on the type, as GiveItem reads it: the hero for type 17, the
  // skin for 13 and the equipment id for 2.
  for (auto& cells : ReadContentTable(tables / "ITEM.txt"))
    content.items[cells["ID"]] = {ToInt(cells["TYPE"]), cells["Value"], ToInt(cells["STACK_LIMIT"])};
  for (auto& cells : ReadContentTable(tables / "Fashion.txt"))
    if (!cells["ID"].empty()) content.skinHeroes[cells["ID"]] = cells["Role"];
  // At least one fragment per card, so a blank amount doesn't turn a duplicate hero card into
  // nothing.
  for (auto& cells : ReadContentTable(tables / "Character.txt"))
    if (!cells["FragmentID"].empty())
      content.heroFragments[cells["ID"]] = {cells["FragmentID"], std::max(1, ToInt(cells["FragmentRoutine"]))};
  // The login lengthens the first event with an end by two attempts a day.
  for (auto& cells : ReadContentTable(tables / "Activity.txt")) {
    if (cells["ID"].empty() || cells["EndTime"].empty()) continue;
    // A blank or zero count is taken as one attempt before the extra entries are added.
    const int count = cells["Count"].empty() || cells["Count"] == "0" ? 1 : ToInt(cells["Count"]);
    content.activityChange = {{"ID", cells["ID"]},
                              {"Count", count + kLengthenedEventEntries},
                              {"Weeks", ""},
                              {"EndTime", cells["EndTime"]},
                              {"StoreEndTime", cells["StoreEndTime"]}};
    // Only the first event that has an end is changed; the rest of the table isn't needed.
    break;
  }
  return content;
}

void RegisterStoreRoutes(DevServer& inServer, const StoreAccountAccess& inAccess,
                         std::shared_ptr<const StoreContent> inContent) {
  using Request = const ReceivedRequest&;
  // Captures the shared pointer by value, and each handler copies this function, so the content
  // lives as long as the handlers do.
  const auto content = [inContent]() -> const StoreContent& { return *inContent; };
  inServer.On("NewStoreHandler.QueryStoreProducts", inAccess([content](Request, boost::json::object& account) {
                return Reply::Json(ProductsAnswer(content(), account));
              }));
  inServer.On("NewStoreHandler.BuyItem", inAccess([content](Request request, boost::json::object& account) {
                return BuyItem(content(), request, account);
              }));
  inServer.On("NewStoreHandler.BuyMonyUseGold", inAccess([](Request request, boost::json::object& account) {
                const std::int64_t cost = RequestCountAt(request.data, "Cost").value_or(0);
                // A missing or unreadable cost has become 0 by now and stops here, and so does a
                // negative one, which must not reach SpendGold.
                if (cost < 1) return Reply::Error("ErrorNotNeedGoldToMoney", "nothing to exchange");
                if (!SpendGold(InfoOf(account), cost)) return Reply::Error("ErrorGoldNotEnough", "too few diamonds");
                boost::json::object& info = InfoOf(account);
                // Exchanging 5 diamonds adds 500 coins. The sum is formed in 64 bits before the
                // ceiling is applied.
                info["Money"] = std::min(kMaxCurrency, Number(info, "Money") + cost * kCoinsPerDiamond);
                return Reply::Json({{"NowGold", GoldOf(account)}, {"NowMoney", Number(info, "Money")}});
              }));
  inServer.On("NewStoreHandler.ResetDropByType", inAccess([content](Request request, boost::json::object& account) {
                return ResetDropByType(content(), request, account);
              }));
  // The rating prompt is offered once per account; a player who declines
  // is not asked again either.
  inServer.On("NewStoreHandler.ShowComment.", inAccess([](Request request, boost::json::object& account) {
                boost::json::object& state = RecordsOf(account).state;
                const bool asked = Number(state, "Commented") != 0;
                const bool show = !asked && Text(request.data, "Comment") == "True";
                // Set on either answer, and read just above before it is set, so only the
                // account's first request can show the prompt.
                state["Commented"] = 1;
                return Reply::Json({{"NowGold", GoldOf(account)},
                                    {"NowMoney", Number(InfoOf(account), "Money")},
                                    {"ShowComment", show ? 1 : 0}});
              }));
  // Shared, because the handlers that use it go on running after this function has returned.
  auto sessions = std::make_shared<CustomSessions>();
  // Sessions are learned from the requests that carry both.
  const auto learn = [sessions](Request request) {
    const std::string session = Text(request.data, "SessionID");
    const std::string id = Text(request.data, "AID");
    if (session.empty() || id.empty()) return;
    std::lock_guard lock(sessions->mutex);
    // A session seen again takes the latest account named with it.
    sessions->accountBySession[session] = id;
  };
  // Has to wrap the result of inAccess, not sit inside it: the account id must be in the request
  // before inAccess looks for the account.
  const auto bySession = [sessions](DevServer::Handler inHandler) -> DevServer::Handler {
    return [sessions, inHandler](Request request) {
      // The incoming request is const, so the id is added to a copy.
      ReceivedRequest named = request;
      if (!named.data.contains("AID")) {
        // The lock covers only the lookup and is released before the handler runs. An unknown
        // session passes the request on without an id and leaves the answer to inHandler.
        std::lock_guard lock(sessions->mutex);
        auto it = sessions->accountBySession.find(Text(request.data, "SessionID"));
        if (it != sessions->accountBySession.end()) named.data["AID"] = it->second;
      }
      return inHandler(named);
    };
  };
  inServer.On("NewStoreHandler.QueryShowData", inAccess([learn](Request request, boost::json::object& account) {
                learn(request);
                return Reply::Json(CustomShowData(account));
              }));
  inServer.On("NewStoreHandler.QueryStoreRecord",
              bySession(inAccess([](Request request, boost::json::object& account) {
                const CustomOffer* offer = FindCustomOffer(Text(request.data, "StoreID"));
                if (!offer) return Reply::Error("NoProductError", "no such offer");
                return Reply::Json(CustomRecordAnswer(CustomRecord(account, *offer)));
              })));
  inServer.On("NewStoreHandler.QueryCustomGiftIcon", inAccess([learn](Request request, boost::json::object&) {
                learn(request);
                const std::string gift = Text(request.data, "GiftID");
                // Must come before GiftInfo, which expects a known pack. With true as its second
                // argument, GiftInfo then includes the picture that the show-data answer withholds
                // for the welcome pack.
                if (GiftContent(gift).empty()) return Reply::Error("NoGiftError", "no such gift pack");
                return Reply::Json(GiftInfo(gift, true));
              }));
  inServer.On("NewStoreHandler.BuyCustomStoreItem",
              inAccess([content, learn](Request request, boost::json::object& account) {
                learn(request);
                return BuyCustomStoreItem(content(), request, account);
              }));
  // A shown pop-up waits a day before it may show again.
  inServer.On("NewStoreHandler.ShowProductAD", bySession(inAccess([](Request request, boost::json::object& account) {
                const CustomOffer* offer = FindCustomOffer(Text(request.data, "StoreID"));
                if (!offer) return Reply::Error("NoProductError", "no such offer");
                boost::json::object& record = CustomRecord(account, *offer);
                // Both values stay in the record across a period reset, which clears only the
                // purchase count.
                record["IsTriggerOn"] = 1;
                record["NextADTime"] = DateText(GameNow() + kDay);
                return Reply::Json(CustomRecordAnswer(record));
              })));
  inServer.On("NewStoreHandler.QueryNowStoreBuanner", inAccess([](Request request, boost::json::object&) {
                boost::json::object banner{{"_id", "banner-summon"},
                                           {"Lang", Text(request.data, "Lang")},
                                           {"Type", "Normal"},
                                           {"IsForever", 1},
                                           {"BannerBase64", kPixelPng}};
                return Reply::Json({{"List", boost::json::array{std::move(banner)}}});
              }));
  inServer.On(
      "NewStoreHandler.QueryLimitSummonIconAndName", inAccess([](Request request, boost::json::object&) {
        const std::string kind = Text(request.data, "Type");
        // Accepts exactly "Limit1" to "Limit4"; "Limit", "Limit0" and "Limit12" are refused. The
        // length test stands first so that reading the sixth character is in range.
        if (kind.size() != 6 || kind.rfind("Limit", 0) != 0 || kind[5] < '1' || kind[5] > '4')
          return Reply::Error("ErrorData", "not a limited summon");
        return Reply::Json({{"Icon", kPixelPng},
                            {"NameList", Names("Limited summon " + kind.substr(5), "限定召唤" + kind.substr(5))}});
      }));
}

void AddStoreLogin(boost::json::object& ioAnswer, const StoreContent& inContent) {
  // Done before the early return below, so the records are removed even when there is no store
  // content.
  ioAnswer.erase(kRecordsKey);
  if (inContent.rows.empty()) return;
  const std::int64_t now = GameNow();
  // The window runs from 30 days ago to 365 days ahead of each login, so the summons are open
  // whenever the player logs in.
  const std::string start = DateText(now - 30 * 86400);
  const std::string end = DateText(now + 365 * 86400);
  // The first matching row of each kind wins, the same rule OfferOf follows, so the ten summon
  // listed here is the row the discount applies to.
  std::string one, ten, friendOne;
  for (const StoreContent::Row& row : inContent.rows) {
    if (row.type == 4 && row.value == "1" && one.empty()) one = row.id;
    if (row.type == 4 && row.value == "10" && ten.empty()) ten = row.id;
    if (row.type == 13 && friendOne.empty()) friendOne = row.id;
  }
  boost::json::array summons;
  // The single summon decides whether the entry appears. If the content has no ten summon,
  // TenStoreID is sent empty.
  if (!one.empty())
    summons.push_back(boost::json::object{{"_id", "summon-normal"},
                                          {"Type", "Normal"},
                                          {"StartTime", start},
                                          {"EndTime", end},
                                          {"ShowType", 0},
                                          {"ShowID", "3"},
                                          {"OneStoreID", one},
                                          {"TenStoreID", ten},
                                          {"TenStoreTipList", Names("A hero guaranteed", "必得英雄")},
                                          {"ShowBonusPlus", 1}});
  if (!friendOne.empty())
    summons.push_back(boost::json::object{{"_id", "summon-friend"},
                                          {"Type", "Friend"},
                                          {"StartTime", start},
                                          {"EndTime", end},
                                          {"ShowType", 0},
                                          {"ShowID", ""},
                                          {"OneStoreID", friendOne},
                                          {"TenStoreID", ""}});
  ioAnswer["StoreSummonList"] = std::move(summons);
  boost::json::array specials;
  if (std::optional<SpecialOffer> offer = OfferOf(inContent))
    specials.push_back(boost::json::object{{"_id", "special-first-ten"},
                                           {"StoreID", offer->storeID},
                                           {"BuyCount", offer->buyCount},
                                           {"Discount", offer->discount},
                                           {"TipList", Names("10% off your first ten summon", "首次十连九折")},
                                           {"IsSpecialDrop", 0}});
  ioAnswer["StoreSummonSpecialList"] = std::move(specials);
  // Added only when ReadStoreContent found an event with an end; otherwise the answer's
  // "SActivity" is left as it was.
  if (!inContent.activityChange.empty())
    ioAnswer["SActivity"] = boost::json::object{{"Datas", boost::json::array{inContent.activityChange}}};
}

}  // namespace devserver
