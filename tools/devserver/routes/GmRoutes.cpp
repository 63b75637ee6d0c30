/*
 * Answers the GM console's requests by editing one account's JSON in place and replying with the
 * parts the request touched. ReadGmContent turns the content tables into a GmContent, which
 * RegisterGmRoutes shares among its handlers. Each handler is wrapped by the caller's inAccess and
 * passes its route name, the request data and the account to GmRoute. That function picks the
 * branch by comparing names, and leaves the pet and drop grants to GrantAllPets and GrantDrops.
 */
#include "routes/GmRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

namespace {

// Only names in this list are registered with the server, so a new branch in GmRoute also needs
// its name here, spelled exactly as the branch compares it.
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

// Returns a pointer into the account's own "Items" array, so edits through it change the account.
// Adding items can move the array's elements, so don't hold the pointer across a grant.
boost::json::object* ItemByUID(boost::json::object& account, std::string_view uid) {
  for (boost::json::value& item : ArrayAt(account, "Items"))
    if (item.is_object() && Text(item.as_object(), "_id") == uid) return &item.as_object();
  return nullptr;
}

// The whole text has to be the number: "12" gives 12, while "", "12a", " 12" and a value too large
// for 64 bits all give inOtherwise.
std::int64_t WholeNumber(const std::string& inText, std::int64_t inOtherwise) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return error == std::errc() && end == inText.data() + inText.size() ? value : inOtherwise;
}

// The pet record of an owned pet item, or null for any other item.
boost::json::object* PetRecord(boost::json::value& inItem) {
  if (!inItem.is_object()) return nullptr;
  boost::json::value* pet = inItem.as_object().if_contains("PetData");
  return pet && pet->is_object() ? &pet->as_object() : nullptr;
}

// Every content pet the account lacks, as a new pet item; the answer's
// "Items" lists them. With inFullFeel every pet, old and new, is then at the
// top affection level and the answer lists the old ones too, so the
// client's copy takes their new records.
Reply GrantAllPets(boost::json::object& ioAccount, const GmContent& inContent, bool inFullFeel) {
  boost::json::array& items = ArrayAt(ioAccount, "Items");
  boost::json::array granted;
  for (const GmContent::Pet& pet : inContent.pets) {
    // Ownership goes by the PetID inside the pet record, not by the item's "_StaticID". Pets added
    // earlier in this loop are already in the array, so a pet listed twice in the content is
    // granted once.
    const bool owned = std::any_of(items.begin(), items.end(), [&](boost::json::value& item) {
      const boost::json::object* record = PetRecord(item);
      return record && Text(*record, "PetID") == pet.id;
    });
    if (owned) continue;
    boost::json::object item{{"_id", NewItemUID(ioAccount)},
                             {"_StaticID", pet.item},
                             {"Count", 1},
                             {"PetData", boost::json::object{{"PetID", pet.id},
                                                             {"Class", pet.initialClass},
                                                             {"FeelLevel", 1},
                                                             {"Feeling", 0},
                                                             {"Awakened", false}}}};
    items.push_back(item);
    // With inFullFeel the listing is left to the pass below; adding the pet here as well would
    // list it twice, the first time still at level 1.
    if (!inFullFeel) granted.push_back(std::move(item));
  }
  if (inFullFeel && inContent.topLoveLevel > 0)
    for (boost::json::value& item : items)
      if (boost::json::object* record = PetRecord(item)) {
        (*record)["FeelLevel"] = inContent.topLoveLevel;
        (*record)["Feeling"] = inContent.topLoveValue;
        // Copied only after the two writes above, so the answer carries the new level and value.
        granted.push_back(item);
      }
  return Reply::Json(boost::json::object{{"Items", std::move(granted)}});
}

// The items of every drop the text names (ids split at commas), each drop's
// rows granted at their least counts; an unknown drop gives nothing.
Reply GrantDrops(boost::json::object& ioAccount, std::string_view inDropIDs, const GmContent& inContent,
                 const GmGrant& inGrant) {
  boost::json::array granted;
  // Without a grant function nothing is given and the answer is an empty list. For "12, 15" the
  // first pass takes "12" and leaves " 15", which the second pass trims to "15". A drop named
  // twice is granted twice.
  while (inGrant && !inDropIDs.empty()) {
    const std::size_t comma = inDropIDs.find(',');
    std::string_view id = inDropIDs.substr(0, comma);
    // The last id has no comma after it. Adding 1 to npos would wrap to 0 and keep the same text,
    // so the loop would never end.
    inDropIDs = comma == std::string_view::npos ? std::string_view() : inDropIDs.substr(comma + 1);
    while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
    while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
    auto drop = inContent.drops.find(id);
    if (drop == inContent.drops.end()) continue;
    for (const auto& [item, count] : drop->second) granted.push_back(inGrant(ioAccount, item, count));
  }
  return Reply::Json(boost::json::object{{"Items", std::move(granted)}});
}

}  // namespace

// An empty path gives content with no pets, heroes or drops, and the grants then find nothing to
// give.
GmContent ReadGmContent(const std::filesystem::path& inContent) {
  GmContent content;
  if (inContent.empty()) return content;
  const std::filesystem::path tables = inContent / "StaticData";
  for (auto& row : ReadContentTable(tables / "Pet.txt"))
    if (!row["ID"].empty() && !row["SummonItem"].empty())
      content.pets.push_back({row["ID"], row["SummonItem"], WholeNumber(row["InitialClass"], 0)});
  // Character type 3: the heroes a player can own.
  for (auto& row : ReadContentTable(tables / "Character.txt"))
    if (!row["ID"].empty() && WholeNumber(row["TYPE"], 0) == 3) content.heroes.push_back(row["ID"]);
  // Rows sharing an ID add up to one drop: two item rows of the same ID with Min 2 and 1 become
  // two entries, granted as 2 and 1. Rows whose Min is missing, not a number or below 1 are left
  // out, so a stored count is at least 1.
  for (auto& row : ReadContentTable(tables / "DropMain.txt")) {
    const std::int64_t least = WholeNumber(row["Min"], 0);
    if (row["DropType"] != "Item" || row["ID"].empty() || row["DropRefrence"].empty() || least <= 0) continue;
    content.drops[row["ID"]].emplace_back(row["DropRefrence"], least);
  }
  // Keeps the highest level together with the value from its own row, whatever the row order:
  // levels 1, 3, 2 end with level 3 and its value.
  for (auto& row : ReadContentTable(tables / "PetLoveLevel.txt")) {
    const std::int64_t level = WholeNumber(row["LoveLevel"], 0);
    if (level > content.topLoveLevel) {
      content.topLoveLevel = level;
      content.topLoveValue = WholeNumber(row["LoveValue"], 0);
    }
  }
  return content;
}

Reply GmRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
              const GmContent& inContent, const GmGrant& inGrant) {
  boost::json::object& info = InfoOf(ioAccount);
  if (inRoute == "GMHandler.GmGetAllPet") return GrantAllPets(ioAccount, inContent, false);
  if (inRoute == "GMHandler.GmGetAllPetAndSetFullFeel") return GrantAllPets(ioAccount, inContent, true);
  if (inRoute == "GMHandler.GMTestDrop") return GrantDrops(ioAccount, Text(inData, "DropID"), inContent, inGrant);
  if (inRoute == "GMHandler.GmOpenAllRole") {
    // The client sees the new heroes through its next login's copy.
    boost::json::object& heroes = ObjectAt(ioAccount, "RoleMap");
    // Heroes already in the map keep their records and progress, so repeating the request adds
    // nothing.
    for (const std::string& id : inContent.heroes)
      if (!heroes.contains(id)) heroes[id] = NewHeroRecord(Text(info, "_id"), id);
    return Reply::Ok();
  }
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
    // The request's "PetID" is matched against the item's "_id", the one owned piece, unlike the
    // "PetID" inside "PetData", which is the content's id for the kind of pet.
    boost::json::object* pet = ItemByUID(ioAccount, Text(inData, "PetID"));
    if (!pet) return Reply::Error("NoItem", "no such pet");
    // Both refusals come before the first write to the pet, so a refused request adds no love.
    const std::optional<std::int64_t> love = RequestCountAt(inData, "Feel");
    if (!love) return Reply::Error("NoItem", "the love is not a whole number of at least 1");
    boost::json::object& petData = ObjectAt(*pet, "PetData");
    petData["Feel"] = Number(petData, "Feel") + *love;
    return Reply::Json(*pet);
  }
  if (inRoute == "GMHandler.GMCreateQuest") {
    // The id joins the account's id and a serial: account "a1" with serial 4 gives "a1-q4".
    boost::json::object quest{{"_id", Text(info, "_id") + "-q" + std::to_string(NextSerial("gm-quest"))},
                              {"StaticID", Number(inData, "QuestID")}};
    return Reply::Json(quest);
  }
  if (inRoute == "AccountHandler.GmGetAccount") return Reply::Json(info);
  if (inRoute == "GMHandler.GMSetAccountCreateTime") {
    // The hours add up over requests, so 24 and then 48 leave 72.
    info["CreateHoursAdded"] = Number(info, "CreateHoursAdded") + Number(inData, "AddHour");
    return Reply::Ok();
  }
  // Registered names without a branch above, such as "GMHandler.GMResetCarnival", end here and are
  // answered with a plain success.
  return Reply::Ok();
}

void RegisterGmRoutes(DevServer& inServer, const GmAccountAccess& inAccess, std::shared_ptr<const GmContent> inContent,
                      GmGrant inGrant) {
  // The handlers dereference the content unchecked, so a null pointer is replaced by empty content
  // first. Each handler keeps its own shared pointer and copy of inGrant, which lets it run after
  // this function has returned.
  if (!inContent) inContent = std::make_shared<const GmContent>();
  for (const char* route : kRoutes)
    inServer.On(route, inAccess([route, inContent, inGrant](const ReceivedRequest& inRequest,
                                                            boost::json::object& inAccount) {
      return GmRoute(route, inRequest.data, inAccount, *inContent, inGrant);
    }));
}

}  // namespace devserver
