/*
 * Sends the gem requests and brings the client's copy of the account in line with each reply. The
 * three request methods follow one path: send, map the reply into a record, check it, change the
 * inventory, then call back. The checks stand before the first change, so a refused or incomplete
 * reply leaves items, money and quest progress alone. The handlers run later than the call that
 * made them, so they capture copies of the arguments they still need. MosaicReview sends nothing
 * and works only on the two items it is given.
 */
#include "items/GemManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/EquipStaticData.h"
#include "items/model/GemRecords.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemData.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// An item the inventory can put in place of its own: the server names it
// by unique id. One without is logged and left out.
bool NamesItem(const ItemData& inItem, std::string_view inRoute, std::string_view inWhat) {
  if (!inItem.UID().empty()) return true;
  engine::Log::Errorf("[GemManager] {}: the reply's {} has no unique id", inRoute, inWhat);
  return false;
}

}  // namespace

GemManager::GemManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

std::string GemManager::MosaicReview(ItemData& inEquipItem, const ItemData& inGemItem) {
  const ItemStaticData* gemRow = inGemItem.ItemStaticData();
  if (!inEquipItem.EquipData || !gemRow || !gemRow->IsGem()) return std::string(Error_GemData);
  EquipData& piece = *inEquipItem.EquipData;
  if (piece.EmptyHoles().empty()) return std::string(Error_HoleNotEnough);
  const EquipStaticData* row = piece.EquipStaticData();
  // A piece without an equipment row counts as having no holes. Past the size check below, one
  // index serves both the holes and the slots.
  const std::vector<int32_t> holes = row ? row->HoleList() : std::vector<int32_t>{};
  if (holes.size() != piece.GemItemIDList.size()) return std::string(Error_HoleNotEnough);
  // The gem's colour is the gem row's; a gem item without one fits no hole.
  const GemStaticData* gem = gemRow->GemStaticData();
  // The answer starts as "no hole of this colour" and changes once a matching hole is found
  // filled. With holes [1, 2] and slots ["g1", ""], a colour 1 gem meets the filled hole 0, skips
  // hole 1 and ends as HoleNotEnough; a colour 3 gem matches nothing and keeps Error_GemData.
  std::string result(Error_GemData);
  for (size_t hole = 0; hole < holes.size(); ++hole) {
    if (!gem || holes[hole] != gem->Color) continue;
    if (piece.GemItemIDList[hole].empty()) {
      piece.GemItemIDList[hole] = inGemItem.StaticID();
      return {};
    }
    result = Error_HoleNotEnough;
  }
  return result;
}

void GemManager::Mosaic(const std::string& inEquipUID, const std::string& inGemUID,
                        std::function<void(const ItemData*)> inCallback) {
  static constexpr std::string_view kRoute = "GemHandler.Mosaic";
  AccountManager->HttpManager->Request(
      std::string(kRoute), JsonSerializer::s_JsonSerializer.SerializeToJson(GemMosaicRequest{inEquipUID, inGemUID}),
      AccountManager->WhileAlive(
          [this, inGemUID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<ItemData> piece = MapReply<ItemData>(inError, inReply, "GemManager", kRoute);
            // NamesItem reads the piece, so the mapping result has to be tested first. The account
            // data is tested here, when the reply comes, not when the request is sent.
            if (!piece || !NamesItem(*piece, kRoute, "piece") || !AccountManager->AccountData) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            ::ItemManager& items = *AccountManager->ItemManager;
            // The reply holds the piece but not the gem stack, so the client takes the one gem off
            // by the unique id it sent.
            items.CostItem(inGemUID, 1);
            items.UpdateClientItem(*piece);
            // The caller gets the inventory's own item, because the mapped piece ends with this
            // handler.
            if (inCallback) inCallback(items.GetItemByUID(piece->UID()));
          }));
}

void GemManager::Remove(const std::string& inEquipUID, const std::string& inGemItemID, bool isUseGold,
                        std::function<void(const GemRemoveResult*)> inCallback) {
  static constexpr std::string_view kRoute = "GemHandler.Remove";
  AccountManager->HttpManager->Request(
      std::string(kRoute),
      JsonSerializer::s_JsonSerializer.SerializeToJson(GemRemoveRequest{inEquipUID, inGemItemID, isUseGold}),
      AccountManager->WhileAlive(
          [this, inGemItemID, isUseGold, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<GemRemoveResult> result = MapReply<GemRemoveResult>(inError, inReply, "GemManager", kRoute);
            if (!result || !NamesItem(result->NewEquip, kRoute, "piece") || !AccountManager->AccountData) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            ::ItemManager& items = *AccountManager->ItemManager;
            items.UpdateClientItem(result->NewEquip);
            items.ProcessCreateItemResult(result->ReturnGem, "");
            // The price of a paid removal is worked out here from the gem's row: a RemoveCost of
            // 100 takes 1000 down to 900. Without an item row or a gem row no money is taken.
            if (isUseGold) {
              const ItemStaticData* row = ItemStaticData::GetStaticData(inGemItemID);
              const GemStaticData* gem = row ? row->GemStaticData() : nullptr;
              if (gem) AccountManager->AddMoney(-gem->RemoveCost);
            }
            // The result lives only until this handler returns, so a caller that needs it later
            // must copy it.
            if (inCallback) inCallback(&*result);
          }));
}

void GemManager::Upgrade(const GemUpgradeRequest& inRequest, std::function<void(const GemUpgradeResult*)> inCallback) {
  static constexpr std::string_view kRoute = "GemHandler.Upgrade";
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inRequest);
  // The server gets a GemUIDs object even when the serializer wrote none for this request.
  if (!body.contains("GemUIDs")) body["GemUIDs"] = boost::json::object{};
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive(
          [this, gems = inRequest.GemUIDs, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<GemUpgradeResult> result = MapReply<GemUpgradeResult>(inError, inReply, "GemManager", kRoute);
            ::AccountData* data = AccountManager->AccountData.get();
            // Dropping the result here sends a reply without a new gem down the same failure path
            // as one that did not map.
            if (result && result->NewGemItem.StaticID().empty()) {
              engine::Log::Errorf("[GemManager] {}: the reply names no new gem", kRoute);
              result.reset();
            }
            if (!result || !data) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            ::ItemManager& items = *AccountManager->ItemManager;
            items.CostItems(gems);
            // The pet is optional: one without a unique id is logged and skipped, and the rest of
            // the merge is still applied.
            if (result->NewPetItem && NamesItem(*result->NewPetItem, kRoute, "pet"))
              items.UpdateClientItem(*result->NewPetItem);
            std::vector<ItemData> gained{result->NewGemItem};
            gained.insert(gained.end(), result->ReturnGems.begin(), result->ReturnGems.end());
            // NowMoney is the balance itself, so it is assigned and no cost is subtracted.
            if (data->Info) data->Info->Money = result->NowMoney;
            items.ProcessCreateItemResult(gained, "");
            QuestManager& quests = *AccountManager->QuestManager;
            quests.ProcessQuestProgress(QuestType::ItemExchange, 0, 1);
            quests.ProcessQuestProgress(QuestType::ItemExchange, 1, 1);
            quests.ProcessQuestProgress(QuestType::GemUpgradeTimes, 1, 0);
            if (inCallback) inCallback(&*result);
          }));
}
