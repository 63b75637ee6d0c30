/*
 * Answers the GM console's commands by reading or editing the account's JSON in place.
 * RegisterGmRoutes puts each name of the route table on the server, wrapped by the access callback
 * that supplies the account, and the handler passes its own name, the request's data and that
 * account on to GmRoute. GmRoute compares the name against its branches in turn; a name that has
 * no branch falls through to a plain Ok.
 */
#include "GmRoutes.h"

#include "AccountJson.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace devserver {

namespace {

constexpr const char* kRoutes[] = {
    "GMHandler.GmGetAllPet",          "GMHandler.GmGetAllPetAndSetFullFeel", "GMHandler.GmOpenAllRole",
    "GMHandler.GmSetTouchHead",       "GMHandler.GmSetRoleData",             "GMHandler.GmSetItemData",
    "GMHandler.GMTestDrop",           "ChatHandler.GmTestMsg",               "GMHandler.GMResetShop",
    "GMHandler.GMResetCustomStore",   "GMHandler.GmPassUnlimitedTower",      "GMHandler.GMAddPetFeel",
    "GMHandler.GMSetPetQuestComplate", "GMHandler.GMCreateQuest",            "AccountHandler.GmGetAccount",
    "GMHandler.GMResetCarnival",      "GMHandler.GMSetAccountCreateTime",    "GuildQuestHandler.GM_ResetQuesr",
};

// The sample content's petting cap (PUBLIC_VARIABLE PetTouchHeadCheck).
constexpr std::int64_t kTouchHeadCap = 5;

// The pointer leads into the account's own "Items" array, so edits through it are kept, and it
// holds only while that array is not resized. Null when no item carries the uid.
boost::json::object* ItemByUID(boost::json::object& account, std::string_view uid) {
  for (boost::json::value& item : ArrayAt(account, "Items"))
    if (item.is_object() && Text(item.as_object(), "_id") == uid) return &item.as_object();
  return nullptr;
}

}  // namespace

Reply GmRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount) {
  boost::json::object& info = InfoOf(ioAccount);
  if (inRoute == "GMHandler.GmGetAllPet" || inRoute == "GMHandler.GmGetAllPetAndSetFullFeel" ||
      inRoute == "GMHandler.GMTestDrop")
    return Reply::Json(boost::json::object{{"Items", boost::json::array{}}});
  if (inRoute == "GMHandler.GmSetTouchHead") {
    info["TouchHead"] = kTouchHeadCap;
    return Reply::Ok();
  }
  if (inRoute == "GMHandler.GMResetShop") return Reply::Json(ObjectAt(ioAccount, "StoreProducts"));
  if (inRoute == "GMHandler.GmPassUnlimitedTower") {
    boost::json::object& tower = ObjectAt(ioAccount, "UnlimitedTowerData");
    tower["Layer"] = Number(inData, "Layer");
    return Reply::Json(tower);
  }
  if (inRoute == "GMHandler.GMAddPetFeel") {
    boost::json::object* pet = ItemByUID(ioAccount, Text(inData, "PetID"));
    if (!pet) return Reply::Error("NoItem", "no such pet");
    boost::json::object& petData = ObjectAt(*pet, "PetData");
    // Adds to the kept value: a pet at 30 sent 20 ends at 50. No upper limit is applied here.
    petData["Feel"] = Number(petData, "Feel") + Number(inData, "Feel");
    return Reply::Json(*pet);
  }
  if (inRoute == "GMHandler.GMCreateQuest") {
    // One counter for all accounts, starting again at 1 with the process: account "a" may get
    // "a-q1", the next caller "b" then "b-q2". The quest is only answered, not stored on the
    // account.
    static std::atomic<std::int64_t> next{1};
    boost::json::object quest{{"_id", Text(info, "_id") + "-q" + std::to_string(next++)},
                              {"StaticID", Number(inData, "QuestID")}};
    return Reply::Json(quest);
  }
  if (inRoute == "AccountHandler.GmGetAccount") return Reply::Json(info);
  if (inRoute == "GMHandler.GMSetAccountCreateTime") {
    // Hours add up over calls: 24, then 48, leaves 72.
    info["CreateHoursAdded"] = Number(info, "CreateHoursAdded") + Number(inData, "AddHour");
    return Reply::Ok();
  }
  return Reply::Ok();
}

void RegisterGmRoutes(DevServer& inServer, const GmAccountAccess& inAccess) {
  // The handlers keep the bare pointer, which is fine for string literals; names built at run time
  // would need a copy.
  for (const char* route : kRoutes)
    inServer.On(route, inAccess([route](const ReceivedRequest& inRequest, boost::json::object& inAccount) {
      return GmRoute(route, inRequest.data, inAccount);
    }));
}

}  // namespace devserver
