/*
 * Works out from the content tables which items a player can come by and how, and which currencies
 * are asked for but have no source. ItemSources starts from the grants the server pays by itself,
 * adds what stages, guild check-ins and quests drop, and then opens the store rows whose price has
 * a source. UnsourcedCurrencies holds the prices, the activities and the sweep ticket against that
 * map. The tables are read again on each call and nothing is kept between calls.
 */
#include "rules/ContentSources.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "rules/Economy.h"
#include "routes/EventRoutes.h"
#include "routes/GameRoutes.h"
#include "routes/GuildRoutes.h"
#include "routes/RoomRoutes.h"
#include "routes/SocialRoutes.h"

#include <algorithm>
#include <string_view>

namespace devserver {

namespace {

// The stage table's expedition kind: a won level pays its drop, though the
// battle reports no stars.
constexpr std::string_view kExpeditionSceneType = "16";

// Every item a drop can give: its item rows, the items of the groups it
// rolls and the items its tag rows pick.
std::set<std::string> DropItems(const EconomyContent& inContent, const std::string& inDrop) {
  // An unknown drop gives no items. So does a row that can only come out with a count of zero, or
  // a group pick without weight.
  std::set<std::string> items;
  auto drop = inContent.drops.find(inDrop);
  if (drop == inContent.drops.end()) return items;
  for (const EconomyContent::DropRow& row : drop->second) {
    using Kind = EconomyContent::DropRow::Kind;
    if (row.kind == Kind::Item) {
      if (row.most > 0) items.insert(row.reference);
    } else if (row.kind == Kind::Group) {
      if (auto group = inContent.groups.find(row.reference); group != inContent.groups.end())
        for (const EconomyContent::GroupRow& pick : group->second)
          if (pick.item != "0" && pick.weight > 0 && pick.most > 0) items.insert(pick.item);
    } else {
      // The alternatives are joined by "or", the tags within one by "and": with {a, b} and {c} an
      // item needs both a and b, or just c. A row without alternatives picks nothing.
      for (const EconomyContent::Item& item : inContent.items)
        if (std::any_of(row.alternatives.begin(), row.alternatives.end(), [&item](const auto& inNeeds) {
              return std::all_of(inNeeds.begin(), inNeeds.end(),
                                 [&item](const std::string& inTag) { return item.tags.contains(inTag); });
            }))
          items.insert(item.id);
    }
  }
  return items;
}

}  // namespace

// Items paid by the routes' code, which no table shows. The list has to follow those routes: a
// currency paid only there and left out here would be reported as unsourced.
std::vector<ServerGrant> ServerGrants() {
  return {
      {"50", "AccountHandler.Login: a new account's " + std::to_string(kNewAccountDiamonds) + " diamonds"},
      {std::string(kPVPEntryItem), "AccountHandler.Login: a new account's entry tickets, and their refill at every "
                                   "sixth hour (AccountHandler.Login, MatchRoomHandler.QueryPVP1V1RankRankDatas, "
                                   "MatchRoomHandler.MatchPVP1V1Room)"},
      {std::string(kKingTicketItem), "the King tickets' refill at every sixth hour (AccountHandler.Login, "
                                     "MatchRoomHandler.QueryWorldKingRankDatas, MatchRoomHandler.MatchPVPRoom)"},
      {std::string(kGuildPointItem), "GuildHandler.GetCheckinReward: the guild's points of a check-in"},
      {std::string(kGuildContributionItem), "GuildQuestHandler.QuestRequest: a donation's contribution"},
      {std::string(kFriendPointItem),
       "FriendHandler.SendGameFriendGift and a StageHandler.EndGame beside a friend's hero: friend points"},
      {std::string(kSlotMachineScoreItem), "LittleMaryHandler: the slot machine's score"},
      {std::string(kWelcomeChoiceCard), "MailHandler.ReceiveMail: the welcome mail's free-choice card"},
  };
}

ItemSourceMap ItemSources(const std::filesystem::path& inContent, const std::vector<ServerGrant>& inGrants) {
  ItemSourceMap sources;
  for (const ServerGrant& grant : inGrants) sources[grant.item].insert(grant.how);
  const EconomyContent economy = ReadEconomyContent(inContent);
  const std::filesystem::path tables = inContent / "StaticData";
  // Notes the source at each item of the drop. An empty column means no drop; items are kept in
  // sets, so the same source named twice counts once.
  const auto paidBy = [&](const std::string& inDrop, const std::string& inHow) {
    if (inDrop.empty()) return;
    for (const std::string& item : DropItems(economy, inDrop)) sources[item].insert(inHow);
  };

  // A stage pays its drops with the stars its clear earns; a stage without
  // star conditions earns none, and pays nothing, unless it is an
  // expedition level, which pays its own drop when won.
  std::set<std::string> starred;
  // The rows are taken as non-const references because reading a column by [] adds it as empty
  // where the table lacks it.
  for (auto& row : ReadContentTable(tables / "StarCondition.txt"))
    if (!row["SceneID"].empty()) starred.insert(row["SceneID"]);
  for (auto& row : ReadContentTable(tables / "SCENE.txt")) {
    const std::string how = "StageHandler.EndGame: stage " + row["ID"];
    // Stands before the star check, which would otherwise skip an expedition level without star
    // conditions.
    if (row["SceneType"] == kExpeditionSceneType) paidBy(row["DropID"], how + "'s expedition level");
    if (!starred.contains(row["ID"])) continue;
    for (const char* column : {"DropID", "OneStarDropID", "TwoStarDropID", "ThreeStarDropID", "FirstPassDropID"})
      paidBy(row[column], how);
  }
  for (auto& row : ReadContentTable(tables / "GuildCheckinReward.txt"))
    paidBy(row["DropID"], "GuildHandler.GetCheckinReward: guild level " + row["Level"]);
  for (auto& row : ReadContentTable(tables / "Quest.txt")) paidBy(row["Drop"], "QuestHandler: quest " + row["ID"]);

  // A store row's goods come by once its price item does (or it is free):
  // walked until nothing new comes.
  struct StoreRow {
    std::string id;
    // Empty for a free row.
    std::string price;
    std::vector<std::string> goods;
  };
  std::vector<StoreRow> rows;
  for (auto& row : ReadContentTable(tables / "NewStore.txt")) {
    StoreRow kept{row["ID"], ToNumber(row["Price"]) > 0 ? row["PriceItemID"] : std::string(), {}};
    // Splits at "-". For "10-20" end is 2 and then 5, giving "10" and "20"; start becomes 6 and
    // the loop ends. Empty parts, as in "10--20", are skipped.
    for (std::size_t start = 0; start <= row["ItemIDs"].size();) {
      const std::size_t end = std::min(row["ItemIDs"].find('-', start), row["ItemIDs"].size());
      if (end > start) kept.goods.push_back(row["ItemIDs"].substr(start, end - start));
      start = end + 1;
    }
    // What a row may roll counts as its goods just like what it names.
    if (!row["DropID"].empty())
      for (const std::string& item : DropItems(economy, row["DropID"])) kept.goods.push_back(item);
    rows.push_back(std::move(kept));
  }
  // One pass is not enough, as a row may be priced in goods of a later one. If row 1 costs item B
  // and row 2 gives B for free, the first pass opens row 2 and the second row 1. It ends because a
  // pass that adds no new source leaves grew false.
  for (bool grew = true; grew;) {
    grew = false;
    for (const StoreRow& row : rows) {
      // Asks with contains, since [] would create an entry and make the price look sourced.
      if (!row.price.empty() && !sources.contains(row.price)) continue;
      for (const std::string& item : row.goods)
        grew |= sources[item].insert("NewStoreHandler.BuyItem: store row " + row.id).second;
    }
  }
  return sources;
}

// A currency obtainable only from rows priced in itself stays unsourced, because such a row does
// not open. The result maps each one to the places that ask for it.
ItemSourceMap UnsourcedCurrencies(const std::filesystem::path& inContent, const std::vector<ServerGrant>& inGrants) {
  const ItemSourceMap sources = ItemSources(inContent, inGrants);
  ItemSourceMap unsourced;
  const std::filesystem::path tables = inContent / "StaticData";
  for (auto& row : ReadContentTable(tables / "NewStore.txt"))
    if (!row["PriceItemID"].empty() && ToNumber(row["Price"]) > 0 && !sources.contains(row["PriceItemID"]))
      unsourced[row["PriceItemID"]].insert("store row " + row["ID"]);
  for (auto& row : ReadContentTable(tables / "Activity.txt"))
    if (!row["DKPItemID"].empty() && !sources.contains(row["DKPItemID"]))
      unsourced[row["DKPItemID"]].insert("activity " + row["ID"]);
  // The sweep's ticket is known by a constant and not by a table column, so it is checked by
  // itself.
  if (!sources.contains(std::string(kSweepTicketItem)))
    unsourced[std::string(kSweepTicketItem)].insert("StageHandler.EndGame: a stage's sweep");
  return unsourced;
}

}  // namespace devserver
