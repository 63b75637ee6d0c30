/*
 * Sends the GM commands to the server and applies successful replies to the local account copy. A
 * command typically builds a JSON body with the account id, sends it, maps the reply to a typed
 * value, hands that to the owning manager or stores it in AccountData, and calls back last, so the
 * caller already sees the new state. A failed request leaves the local copy as it was. Managers
 * and account data may be absent; the local step is then skipped, but the result still follows the
 * server's answer. Empty callbacks are allowed throughout.
 */
#include "gm/GmManager.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "events/model/UnlimitedTowerData.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/RoleData.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "items/model/ItemData.h"
#include "pets/PetManager.h"
#include "pets/PetQuestManager.h"
#include "pets/model/PetQuest.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestData.h"
#include "startup/AccountRequest.h"
#include "startup/model/AccountData.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/model/NewStoreProducts.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kService = "GmManager";

// Serves the commands that need no typed reply: success means that there is no error and that a
// reply object is present.
bool Failed(const WWWError* inError, const boost::json::object* inReply) { return inError || !inReply; }

// A failure that the caller only hears as null still leaves its trace on
// the standard output, the way the console's developers read it.
void PrintFailure(const WWWError* inError) { std::cout << (inError ? inError->ToString() : std::string()) << std::endl; }

}  // namespace

GmManager::GmManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* GmManager::AccountData() const { return AccountManager ? AccountManager->AccountData.get() : nullptr; }

// Gives an empty string when no account is loaded. The commands do not check for that and send the
// empty id as it is.
std::string GmManager::AID() const {
  const ::AccountData* data = AccountData();
  return data && data->Info ? data->Info->ID() : std::string();
}

void GmManager::GmGetAllPet(Done inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  RequestWhileAlive(AccountManager, "GMHandler.GmGetAllPet", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<CreateItemResult> result =
                          MapReply<CreateItemResult>(inError, inReply, kService, "GMHandler.GmGetAllPet");
                      // The inventory is updated before the callback runs, so the caller can look
                      // the new pets up at once.
                      if (result && AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*result);
                      // A valid reply of {"Items": []} reports false here, just like a refused
                      // request.
                      if (inCallback) inCallback(result && !result->Items.empty());
                    });
}

void GmManager::GmOpenAllRole(Done inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  RequestWhileAlive(AccountManager, "GMHandler.GmOpenAllRole", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      // A refusal ends the command here, without a login.
                      if (Failed(inError, inReply)) {
                        if (inCallback) inCallback(false);
                        return;
                      }
                      ::AccountManager* root = AccountManager;
                      // The reload runs on the game's current account root when the game is up,
                      // and on this manager's own root otherwise.
                      if (!GameControl::IsNotInit_ForBot() && GameControl::Instance()->AccountManager)
                        root = GameControl::Instance()->AccountManager.get();
                      const ::AccountData* data = root->AccountData.get();
                      if (!data || !data->Info) {
                        // The server has already accepted the command, so this reports true
                        // although there is no account info to log in with.
                        if (inCallback) inCallback(true);
                        return;
                      }
                      // The new heroes reach the client only through the full reload.
                      root->Login(LoginInfo(*data->Info), [inCallback](const WWWError*, const AccountInfoList*) {
                        // Both login arguments are ignored: a failed login still reports true,
                        // because the result speaks for the hero command alone.
                        if (inCallback) inCallback(true);
                      });
                    });
}

void GmManager::GmGetAllPetAndSetFullFeel(Done inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  RequestWhileAlive(AccountManager, "GMHandler.GmGetAllPetAndSetFullFeel", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<CreateItemResult> result =
                          MapReply<CreateItemResult>(inError, inReply, kService, "GMHandler.GmGetAllPetAndSetFullFeel");
                      if (result && AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*result);
                      // An empty grant counts as success here, unlike in GmGetAllPet, because the
                      // command also changes pets the account already owns. {"Items": []} gives
                      // true; only a failed request or a reply that does not map gives false.
                      if (inCallback) inCallback(result.has_value());
                    });
}

void GmManager::GmSetTouchHead(Done inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  RequestWhileAlive(AccountManager, "GMHandler.GmSetTouchHead", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      // The reply's content is not read. The value written below comes from the
                      // client's own table through PetTouchHeadCheck.
                      const bool ok = !Failed(inError, inReply);
                      if (ok)
                        if (::AccountData* data = AccountData(); data && data->Info)
                          data->Info->TouchHead = PublicVariableStaticData::PetTouchHeadCheck();
                      // Reports the server's answer even when there was no account info to update.
                      if (inCallback) inCallback(ok);
                    });
}

void GmManager::GmSetRoleData(const RoleData& inRole, std::function<void()> inCallback) {
  // The serialized role is the request body itself, not a nested field. The account id is added
  // afterwards, so it replaces any value the role may have under the same key.
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inRole);
  body[::AccountManager::AIDKey] = AID();
  // The error is dropped: the caller learns that the request has finished, not whether it worked.
  // The local role is not changed here.
  RequestDone(AccountManager, "GMHandler.GmSetRoleData", std::move(body), [inCallback](const WWWError*) {
    if (inCallback) inCallback();
  });
}

void GmManager::GmSetItemData(const ItemData& inItem, std::function<void()> inCallback) {
  // Same scheme as GmSetRoleData: the item's own fields form the body, the account id is set last,
  // and the local inventory is left alone.
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inItem);
  body[::AccountManager::AIDKey] = AID();
  RequestDone(AccountManager, "GMHandler.GmSetItemData", std::move(body), [inCallback](const WWWError*) {
    if (inCallback) inCallback();
  });
}

void GmManager::GmTestDrop(const std::string& inDropIDs,
                           std::function<void(const std::vector<ItemData>*)> inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  // The ids go out as one string exactly as given, for example "d1,d2"; nothing is split or
  // checked on this side.
  body["DropID"] = inDropIDs;
  RequestWhileAlive(AccountManager, "GMHandler.GMTestDrop", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<CreateItemResult> result =
                          MapReply<CreateItemResult>(inError, inReply, kService, "GMHandler.GMTestDrop");
                      if (!result) {
                        // Null stands for failure, while a successful drop that grants nothing
                        // passes an empty list.
                        if (inCallback) inCallback(nullptr);
                        return;
                      }
                      // Keep the granted list for the caller: entering the
                      // inventory may take the records over.
                      const std::vector<ItemData> granted(result->Items.begin(), result->Items.end());
                      if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*result);
                      // The pointer refers to a local list that ends with this handler, so a
                      // caller that needs the items later must copy them.
                      if (inCallback) inCallback(&granted);
                    });
}

// Sends the message without an account id and ignores the reply, so the caller gets no sign of
// success or failure.
void GmManager::GmTestSystemMsg(const std::string& inMessage) {
  boost::json::object body;
  body["Msg"] = inMessage;
  RequestWhileAlive(AccountManager, "ChatHandler.GmTestMsg", std::move(body),
                    [](const WWWError*, const boost::json::object*) {});
}

void GmManager::GmResetShop(Done inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  RequestWhileAlive(AccountManager, "GMHandler.GMResetShop", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<NewStoreProducts> products =
                          MapReply<NewStoreProducts>(inError, inReply, kService, "GMHandler.GMResetShop");
                      if (products)
                        if (::AccountData* data = AccountData()) data->StoreProducts = std::move(*products);
                      // Moving the products out does not empty the optional, so has_value() still
                      // tells whether the reply was mapped.
                      if (inCallback) inCallback(products.has_value());
                    });
}

void GmManager::GMResetCustomStore(Done inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  RequestWhileAlive(AccountManager, "GMHandler.GMResetCustomStore", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      const bool ok = !Failed(inError, inReply);
                      // Only the purchase records are cleared, in place; the rest of the store
                      // data stays. The manager, the store and its data may each be absent, and
                      // the result is still true.
                      if (ok && AccountManager->CustomStoreManager)
                        if (const auto& store = AccountManager->CustomStoreManager->NetCustomStore; store && store->CustomStoreData)
                          store->CustomStoreData->RecordList.clear();
                      if (inCallback) inCallback(ok);
                    });
}

void GmManager::GmPassUnlimitedTower(int inLayer, std::function<void()> inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  // The layer is only a request. What gets stored afterwards is the server's whole record, not a
  // value worked out from inLayer.
  body[UnlimitedTowerData::LayerKey] = inLayer;
  RequestWhileAlive(AccountManager, "GMHandler.GmPassUnlimitedTower", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<UnlimitedTowerData> tower =
                          MapReply<UnlimitedTowerData>(inError, inReply, kService, "GMHandler.GmPassUnlimitedTower");
                      if (tower)
                        if (::AccountData* data = AccountData()) data->UnlimitedTowerData = std::move(*tower);
                      // Runs after success and failure alike, so a caller that must tell them
                      // apart has to look at the tower record.
                      if (inCallback) inCallback();
                    });
}

void GmManager::GMAddPetFeel(const std::string& inPetID, int inFeel, Done inCallback) {
  boost::json::object body;
  // The body names just the pet and the amount; no account id is added.
  body[PetManager::PetIDKey] = inPetID;
  body["Feel"] = inFeel;
  RequestWhileAlive(AccountManager, "GMHandler.GMAddPetFeel", std::move(body),
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<ItemData> pet = MapReply<ItemData>(inError, inReply, kService, "GMHandler.GMAddPetFeel");
                      // The reply is a single item, the pet's updated record, so it goes in as an
                      // update and not as a grant list.
                      if (pet && AccountManager->ItemManager) AccountManager->ItemManager->UpdateClientItem(*pet);
                      if (inCallback) inCallback(pet.has_value());
                    });
}

void GmManager::GMSetPetQuestComplate(Done inCallback) {
  RequestWhileAlive(AccountManager, "GMHandler.GMSetPetQuestComplate", boost::json::object{},
                    [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<PetQuest> board =
                          MapReply<PetQuest>(inError, inReply, kService, "GMHandler.GMSetPetQuestComplate");
                      // The whole quest board is replaced by the one in the reply. The shared
                      // pointer takes over the mapped value, and the optional still counts as
                      // filled for the result below.
                      if (board && AccountManager->PetQuestManager)
                        AccountManager->PetQuestManager->PetQuest(std::make_shared<PetQuest>(std::move(*board)));
                      if (inCallback) inCallback(board.has_value());
                    });
}

void GmManager::GMCreateQuest(int inQuestID, std::function<void(const QuestData*)> inCallback) {
  boost::json::object body;
  body["QuestID"] = inQuestID;
  RequestWhileAlive(AccountManager, "GMHandler.GMCreateQuest", std::move(body),
                    [this, inQuestID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<QuestData> quest =
                          MapReply<QuestData>(inError, inReply, kService, "GMHandler.GMCreateQuest");
                      if (!quest || !AccountManager->QuestManager) {
                        // Without a quest manager the quest is not stored. The caller then gets a
                        // pointer into the reply's own value, which lasts only for this call.
                        if (inCallback) inCallback(quest ? &*quest : nullptr);
                        return;
                      }
                      std::vector<QuestData>& quests = AccountManager->QuestManager->Quests;
                      // The old quests must go before the new one is added, or the new one would
                      // be erased with them. With ids 7, 8, 7 and a new 7, the list becomes 8, 7.
                      std::erase_if(quests, [&](const QuestData& held) { return held.StaticID == inQuestID; });
                      quests.push_back(std::move(*quest));
                      // This points into the quest list, so a later insertion or removal can
                      // invalidate it. Copy the quest to keep it beyond the callback.
                      if (inCallback) inCallback(&quests.back());
                    });
}

void GmManager::GMGetAccount(std::function<void(const AccountInfo*)> inCallback) {
  RequestWhileAlive(AccountManager, "AccountHandler.GmGetAccount", boost::json::object{},
                    [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<AccountInfo> info =
                          MapReply<AccountInfo>(inError, inReply, kService, "AccountHandler.GmGetAccount");
                      // When the reply arrived but could not be mapped there is no error object,
                      // and an empty line is printed.
                      if (!info) PrintFailure(inError);
                      // The account info is only handed to the caller for the length of the call;
                      // the local account copy is not updated from it.
                      if (inCallback) inCallback(info ? &*info : nullptr);
                    });
}

void GmManager::GMGetBulletin(std::function<void(const LoginBulletinData*)> inCallback) {
  // This goes to the account handler and not to a GM handler, with an empty body. The bulletin is
  // passed on and not stored.
  RequestWhileAlive(AccountManager, "AccountHandler.LoginBulletin", boost::json::object{},
                    [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                      std::optional<LoginBulletinData> bulletin =
                          MapReply<LoginBulletinData>(inError, inReply, kService, "AccountHandler.LoginBulletin");
                      if (!bulletin) PrintFailure(inError);
                      if (inCallback) inCallback(bulletin ? &*bulletin : nullptr);
                    });
}

void GmManager::GMResetCarnival(Done inCallback) {
  boost::json::object body;
  body[::AccountManager::AIDKey] = AID();
  RequestDone(AccountManager, "GMHandler.GMResetCarnival", std::move(body),
              [inCallback](const WWWError* inError) {
                // Success is simply the absence of an error. No local data is changed here.
                if (inCallback) inCallback(inError == nullptr);
              });
}
