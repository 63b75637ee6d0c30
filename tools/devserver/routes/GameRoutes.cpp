#include "routes/GameRoutes.h"

#include "routes/AIPVPRoutes.h"
#include "rules/AccountJson.h"
#include "routes/AddGoldRoutes.h"
#include "world/AnswerMemory.h"
#include "routes/BonusRoutes.h"
#include "rules/Economy.h"
#include "routes/EventRoutes.h"
#include "world/GameClock.h"
#include "routes/AddGoldStepRoutes.h"
#include "routes/GuildRoutes.h"
#include "routes/GmRoutes.h"
#include "routes/PetRoutes.h"
#include "routes/SdkRoutes.h"
#include "routes/SignInRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// The accounts of the server's world, by account id, kept across restarts
// (World.h), each entry its own document. Handlers run on several server
// threads at once, so every use holds the lock.
struct AccountStore {
  std::mutex mutex;
  SocialAccounts accounts;
  KeptMap<std::string> accountByDevice;
  // A publisher SDK's user to the account made for them.
  KeptMap<std::string> accountByPublisherUser;
  // A Google id (of the Google sign-in or the games service) and a Facebook
  // id to the account they were first proven for.
  KeptMap<std::string> accountByGoogleUser;
  KeptMap<std::string> accountByFacebookUser;
  // Each account's login secrets, as salted hashes only, by account id.
  KeptMap<AccountLoginSecrets> loginSecrets;
  // The sign-in credentials taken, each good for one login or binding.
  UsedSignInNonces usedSignInNonces;
  // Accounts given a secret in this run whose secrets no request has yet
  // shown to have arrived: the session gate's cue to note it. Not kept: an
  // account's next login by its secret notes it after a restart. Its own
  // lock, taken alone.
  std::mutex onTheWayMutex;
  std::set<std::string, std::less<>> secretsOnTheWay;
  std::mt19937_64 random{std::random_device{}()};
  Kept<std::int64_t> nextCUID = 100001;

  std::string RandomHex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i) text += kHex[random() % 16];
    return text;
  }
};

boost::json::object& SocialOf(boost::json::object& info) {
  boost::json::value& social = info["SocialInfo"];
  if (!social.is_object()) social = boost::json::object{{"_id", Text(info, "_id")}};
  return social.as_object();
}

// A guest login brings the device's id; the trace says that it came (and
// whether an account id came with it), never the id itself.
void TraceDeviceLogin(const std::string& device, const std::string& accountID) {
  if (device.empty()) return;
  std::printf("devserver: AccountHandler.Login with the device id, %s\n",
              accountID.empty() ? "without an account id" : "with an account id");
  std::fflush(stdout);
}

// A fresh account as the client's copy has it: a header with the new
// player's wallet and energy, everything else at the client's defaults.
boost::json::object NewAccount(const std::string& id, const std::string& dbid, std::int64_t cuid) {
  boost::json::object info{{"_id", id},        {"DBID", dbid},
                           {"Name", ""},       {"Level", 1},
                           {"Exp", 0},         {"Money", 10000},
                           {"FreeGold", kNewAccountDiamonds}, {"RealGold", 0},
                           {"Energy", 60},     {"FightValue", 1},
                           {"Leader", "2"},    {"HeadPic", "5"},
                           {"HeadFrame", "1"}, {"CUID", std::to_string(cuid)},
                           // Kept for good: the publisher's role reports send it
                           // as the role's creation.
                           {"CreateTime", DateText(GameNow())}};
  // The starting hero of the sample content with its two skills, and a star
  // chart whose first node (node 1 of the heroes' role type "3", the table
  // reader keeps no node 0) is open.
  boost::json::object hero{{"_id", id + "-2"}, {"StaticID", "2"}, {"Class", 1},   {"Level", 1},
                           {"Exp", 0},         {"FV", 10},        {"SkinID", ""}, {"SkinIDs", boost::json::array{}},
                           {"Teached", 0}};
  boost::json::array skills{boost::json::object{{"Genre", "2101"}, {"Level", 1}},
                            boost::json::object{{"Genre", "2102"}, {"Level", 1}}};
  boost::json::object star{{"_id", id}, {"DKP", 30}, {"RoleStarMap", boost::json::object{{"3", "Ag=="}}}};
  return boost::json::object{
      {"Info", std::move(info)},
      {"RoleMap", boost::json::object{{"2", std::move(hero)}}},
      {"Skills", boost::json::object{{"SkillMap", boost::json::object{{"2", std::move(skills)}}}}},
      {"StarInfo", std::move(star)},
      {"Items", boost::json::array{}},
      {"Scenes", boost::json::array{}},
      {"VersionControlInfo", ""},
      {"ItemNextUID", 1}};
}

// The account's hero of that character id, or null.
boost::json::object* HeroOf(boost::json::object& account, std::string_view id) {
  boost::json::object& heroes = ObjectAt(account, "RoleMap");
  auto it = heroes.find(id);
  return it == heroes.end() || !it->value().is_object() ? nullptr : &it->value().as_object();
}

// The account's item stack of that unique id: its place in the item list.
boost::json::array::iterator ItemOf(boost::json::object& account, std::string_view uid) {
  boost::json::array& items = ArrayAt(account, "Items");
  return std::find_if(items.begin(), items.end(), [&](const boost::json::value& item) {
    return item.is_object() && Text(item.as_object(), "_id") == uid;
  });
}

// The login answer: the copy, its public code, the game clock's offset and,
// for a new session, the session that goes with the account id (which ends
// the account's earlier one).
boost::json::object LoginAnswer(SessionTable& sessions, const boost::json::object& account, bool newSession) {
  boost::json::object answer = ClientCopy(account);
  const std::string cuid = Text(InfoOf(answer), "CUID");
  const std::string id = Text(InfoOf(answer), "_id");
  answer["CUID"] = cuid;
  answer["UtcOffset"] = "8";
  AddPetLogin(answer, account);
  if (newSession) {
    answer["AID"] = id;
    answer["SessionID"] = sessions.Start(id);
  }
  return answer;
}

// Now on the clock the providers' credentials carry: seconds since the epoch.
std::int64_t UnixNow() { return GameNow() - kGameClockOffset; }

// A sign-in provider's or publisher's user named by a login or a binding:
// the id, and what the credential beside it claims when it proves that id
// and is recent. A proven credential may still have been used already.
struct ProvenUser {
  std::string id;
  std::optional<engine::SignInCredential::Claims> claims;

  bool Named() const { return !id.empty(); }
  bool Proven() const { return claims.has_value(); }
};
ProvenUser ProvenGoogleUser(const SignInVerifier& inVerifier, const boost::json::object& inData, std::int64_t inNow) {
  ProvenUser user{Text(inData, "GoogleID"), std::nullopt};
  // The Google sign-in and the games service both put their user in GoogleID.
  user.claims = inVerifier.Check(Text(inData, "GoogleToken"), user.id,
                                 {engine::SignInCredential::kGoogle, engine::SignInCredential::kGamesService}, inNow);
  return user;
}
ProvenUser ProvenFacebookUser(const SignInVerifier& inVerifier, const boost::json::object& inData, std::int64_t inNow) {
  ProvenUser user{Text(inData, "FBID"), std::nullopt};
  user.claims = inVerifier.Check(Text(inData, "FBToken"), user.id, {engine::SignInCredential::kFacebook}, inNow);
  return user;
}
// Both publishers' SDKs put their user in TaskelID and its login token in Token.
ProvenUser ProvenPublisherUser(const SignInVerifier& inVerifier, const boost::json::object& inData,
                               std::int64_t inNow) {
  ProvenUser user{Text(inData, "TaskelID"), std::nullopt};
  user.claims = inVerifier.Check(Text(inData, "Token"), user.id,
                                 {engine::SignInCredential::kTaskel, engine::SignInCredential::kSouthAsia}, inNow);
  return user;
}

// Whether a device or a provider could have issued the id: none holds a
// control character, and a NUL would end the id for a reader of C text.
bool IsIssuableID(std::string_view inID) {
  return std::none_of(inID.begin(), inID.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

// Binds a proven provider id to an account; false when it is bound to
// another one already.
bool BindUser(KeptMap<std::string>& ioBindings, const std::string& inUser, const std::string& inAccountID) {
  auto [it, added] = ioBindings.emplace(inUser, inAccountID);
  return added || it->second == inAccountID;
}

// The trace of a provider's or publisher's user at a login: whether its
// credential proves it; never the id or the credential.
void TraceProviderLogin(const char* inProvider, const ProvenUser& inUser, bool inUsed) {
  if (!inUser.Named()) return;
  const char* outcome = !inUser.Proven() ? "without a matching credential: refused"
                        : inUsed          ? "with a credential used before: refused"
                                          : "with a matching credential";
  std::printf("devserver: AccountHandler.Login for a %s user %s\n", inProvider, outcome);
  std::fflush(stdout);
}

// The account the session of a gated request belongs to has surely got
// the secret that came with that session: a device id no longer opens it.
// A unit of work of its own, once per secret on its way.
void NoteSecretHeld(World& ioWorld, AccountStore& ioStore, std::string_view inAccountID) {
  {
    std::lock_guard lock(ioStore.onTheWayMutex);
    auto it = ioStore.secretsOnTheWay.find(inAccountID);
    if (it == ioStore.secretsOnTheWay.end()) return;
    ioStore.secretsOnTheWay.erase(it);
  }
  ioWorld.Run([&] {
    std::lock_guard lock(ioStore.mutex);
    if (auto it = ioStore.loginSecrets.find(inAccountID); it != ioStore.loginSecrets.end()) it->second.held = true;
    return true;
  });
}

// The item routes. The dev server has no design tables: it keeps the items
// as the client's copy has them, takes what a request names from the list
// (refusing what is not owned, too few units or a locked item), treats an
// id it already holds as a stack, prices every sold unit at 10 coins and
// counts every unfitted item as taking a bag slot.
boost::json::array& ItemList(boost::json::object& account) {
  boost::json::value& items = account["Items"];
  if (!items.is_array()) items = boost::json::array{};
  return items.as_array();
}

boost::json::array::iterator FindItem(boost::json::array& items, std::string_view key, std::string_view value) {
  return std::find_if(items.begin(), items.end(), [&](const boost::json::value& item) {
    return item.is_object() && Text(item.as_object(), key) == value;
  });
}

std::int64_t CountOf(const boost::json::value& item) {
  const boost::json::object& object = item.as_object();
  return object.contains("Count") ? Number(object, "Count") : 1;
}


// Adds units of a table id: onto the stack of the id when the account has
// one, else as a new item. The answer is the granted entry, its Count the
// units gained.
boost::json::object GiveItem(boost::json::object& account, const std::string& inStaticID, std::int64_t inCount) {
  boost::json::array& items = ItemList(account);
  auto held = FindItem(items, "_StaticID", inStaticID);
  if (held != items.end()) {
    held->as_object()["Count"] = CountOf(*held) + inCount;
    return {{"_id", Text(held->as_object(), "_id")}, {"_StaticID", inStaticID}, {"Count", inCount}};
  }
  boost::json::object item{{"_id", NewItemUID(Text(InfoOf(account), "_id"))}, {"_StaticID", inStaticID},
                           {"Count", inCount}};
  items.push_back(item);
  return item;
}

// The six pieces the starting hero (character "2") wears: the sample
// content's ranger set at level 1, as this server rolled them. A real server
// rolls each new piece's sub attributes from the piece's pool; these values
// are one such roll, fixed so that every new account sums the same. The
// bow's first hole holds a ruby.
boost::json::array StartingHeroEquipment(const std::string& inAccountID) {
  struct Piece {
    const char* item;
    boost::json::array gems;
    boost::json::object subAttributes;
  };
  const Piece pieces[] = {
      {"5201", {"2001", ""}, {{"SA_ATK", 12.5}, {"SA_HP", 90}, {"SA_DEF", 6}}},
      {"5202", {""}, {{"SA_ATK", 9}, {"SA_HP", 100}, {"SA_CRT", 10}}},
      {"5203", {}, {{"SA_ATK", 11}, {"SA_HP", 75}, {"SA_DEF", 8}}},
      {"5204", {}, {{"SA_ATK", 10}, {"SA_HP", 110}, {"SA_DEF", 5}}},
      {"5205", {""}, {{"SA_ATK", 14}, {"SA_HP", 64}}},
      {"5206", {""}, {{"SA_ATK", 8.5}, {"SA_HP", 118}}},
  };
  boost::json::array worn;
  for (const Piece& piece : pieces) {
    const std::string item = piece.item;
    worn.push_back(boost::json::object{{"_id", NewItemUID(inAccountID)},
                                       {"_StaticID", item},
                                       {"Count", 1},
                                       {"EquipRoleID", "2"},
                                       {"EquipData", boost::json::object{{"ItemID", item},
                                                                         {"EquipID", "E" + item},
                                                                         {"Level", 1},
                                                                         {"Exp", 0},
                                                                         {"GemItemIDList", piece.gems},
                                                                         {"SubAttrMap", piece.subAttributes}}}});
  }
  return worn;
}

// The runes and pets of a new account: a rune the starting hero wears, a
// second bag rune beside the starting rune 9001, rune essence, the lobby's
// pet "12", pet 13's fragments (as many as its summon takes, so the pet
// list can summon it) and pet food. Fixed, as the hero's pieces are, so
// every new account sums the same.
boost::json::array StartingRunesAndPets(const std::string& inAccountID) {
  return boost::json::array{
      boost::json::object{{"_id", NewItemUID(inAccountID)},
                          {"_StaticID", "9101"},
                          {"Count", 1},
                          {"EquipRoleID", "2"},
                          {"RuneData", boost::json::object{{"RuneID", "R9101"},
                                                           {"Level", 3},
                                                           {"MainAttrID", "MA_ATK"},
                                                           {"SubAttrMap", {{"SUB_ATK", 8}, {"SUB_HP", 60}}},
                                                           {"Exp", 40}}}},
      boost::json::object{{"_id", NewItemUID(inAccountID)},
                          {"_StaticID", "9202"},
                          {"Count", 1},
                          {"RuneData", boost::json::object{{"RuneID", "R9202"},
                                                           {"Level", 1},
                                                           {"MainAttrID", "MA_DEF"},
                                                           {"SubAttrMap", {{"SUB_DEF", 5}}},
                                                           {"Exp", 0}}}},
      boost::json::object{{"_id", NewItemUID(inAccountID)}, {"_StaticID", "9501"}, {"Count", 10}},
      boost::json::object{{"_id", NewItemUID(inAccountID)},
                          {"_StaticID", "6012"},
                          {"Count", 1},
                          {"PetData", boost::json::object{{"PetID", "12"},
                                                          {"Class", 1},
                                                          {"FeelLevel", 3},
                                                          {"Feeling", 200},
                                                          {"Awakened", false}}}},
      boost::json::object{{"_id", NewItemUID(inAccountID)}, {"_StaticID", "6113"}, {"Count", 30}},
      boost::json::object{{"_id", NewItemUID(inAccountID)}, {"_StaticID", "6201"}, {"Count", 5}},
  };
}

// A new account's starting inventory: skill tomes, a sword, a rune and a
// chest of the sample content, the materials and gems the forge and the
// equipment upgrades use (grand tomes, whetstones, red and blue gems), the
// hero experience potions and the starting hero's fragments the training
// panel spends, the PVP entry tickets, the starting hero's equipment, and
// the runes and pets.
void GiveStartingItems(boost::json::object& account) {
  const std::string id = Text(InfoOf(account), "_id");
  ItemList(account) = boost::json::array{
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3001"}, {"Count", 5}},
      boost::json::object{{"_id", NewItemUID(id)},
                          {"_StaticID", "5001"},
                          {"Count", 1},
                          {"EquipData", boost::json::object{{"ItemID", "5001"},
                                                            {"EquipID", "E5001"},
                                                            {"Level", 1},
                                                            {"GemItemIDList", boost::json::array{""}},
                                                            {"SubAttrMap", {{"SA_ATK", 10}, {"SA_HP", 80}}}}}},
      boost::json::object{{"_id", NewItemUID(id)},
                          {"_StaticID", "9001"},
                          {"Count", 1},
                          {"RuneData", boost::json::object{{"RuneID", "R9001"}, {"Level", 1}}}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "8001"}, {"Count", 1}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3002"}, {"Count", 2}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3101"}, {"Count", 20}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "2001"}, {"Count", 6}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "2002"}, {"Count", 2}},
      // The starting hero's training: experience potions and its fragments.
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "3201"}, {"Count", 10}},
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", "4002"}, {"Count", 25}},
      // Entry tickets of the PVP modes: one per AI battle challenge.
      boost::json::object{{"_id", NewItemUID(id)}, {"_StaticID", kPVPEntryItem}, {"Count", kNewAccountPVPTickets}},
  };
  // Those tickets are the present refill hour's: the next tops them up.
  account[TicketMarkKey(kPVPEntryItem)] = TicketMark(GameNow());
  for (boost::json::value& piece : StartingHeroEquipment(id)) ItemList(account).push_back(std::move(piece));
  for (boost::json::value& piece : StartingRunesAndPets(id)) ItemList(account).push_back(std::move(piece));
  SyncBagCount(account);
}

// The break items of the sample content (ITEM BreakItem, BreakCount and
// BreakNeed): what one break of an item grants and how many units it takes.
struct BreakItem {
  const char* id;
  std::int64_t count;
  std::int64_t need = 1;
};
const BreakItem* BreakItemOf(std::string_view inStaticID) {
  static const std::map<std::string, BreakItem, std::less<>> kBreakItems{
      {"5001", {"3001", 2}},    {"5002", {"3002", 1}}, {"5101", {"3001", 2}},    {"5201", {"3001", 2}},
      {"5202", {"3001", 2}},    {"5203", {"3001", 2}}, {"5204", {"3001", 2}},    {"5205", {"3001", 2}},
      {"5206", {"3001", 2}},    {"5211", {"3002", 1}}, {"4001", {"4100", 1, 2}}, {"4002", {"4100", 1, 2}},
      {"4003", {"4100", 1, 2}}, {"9001", {"31", 10}}};
  auto it = kBreakItems.find(inStaticID);
  return it == kBreakItems.end() ? nullptr : &it->second;
}

// The bag of the sample content's public constants: AddBagSize more slots
// per purchase, priced by AddBagSizeGold.
constexpr std::int64_t kAddBagSize = 10;
constexpr std::int64_t kAddBagSizeGold[] = {20, 40, 80, 160};

template <class WithAccount>
void RegisterBagRoutes(DevServer& inServer, WithAccount withAccount) {
  using Request = const ReceivedRequest&;
  inServer.On("AccountHandler.AddBagSize", withAccount([](Request, boost::json::object& account) {
                boost::json::object& info = InfoOf(account);
                const std::int64_t bought = Number(info, "AddBagCount") / kAddBagSize;
                if (bought < 0 || bought >= static_cast<std::int64_t>(std::size(kAddBagSizeGold)))
                  return Reply::Error("Error_BagFull", "no further expansion");
                if (!SpendGold(info, kAddBagSizeGold[bought])) return Reply::Error("Error Gold not enough", "too few diamonds");
                info["AddBagCount"] = Number(info, "AddBagCount") + kAddBagSize;
                SyncBagCount(account);
                return Reply::Json(info);
              }));
}

// The sample's equipment pieces and the stack helpers, below with the
// equipment routes; a free-choice card's choice may be a piece.
struct SamplePiece;
const SamplePiece* SamplePieceOf(std::string_view inStaticID);
boost::json::object NewPiece(boost::json::object& account, const std::string& inStaticID, const SamplePiece& inPiece);
void TakeUnits(boost::json::object& account, const std::string& inUID, std::int64_t inUnits);

template <class WithAccount>
void RegisterItemRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy) {
  using Request = const ReceivedRequest&;
  inServer.On("ItemHandler.SetItemEquipRole", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_id", Text(request.data, "ItemUID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                const std::string hero = Text(request.data, "RoleGenre");
                if (hero.empty())
                  item->as_object().erase("EquipRoleID");
                else
                  item->as_object()["EquipRoleID"] = hero;
                SyncBagCount(account);
                return Reply::Json({{"BagItemCount", BagCount(account)}});
              }));
  inServer.On("ItemHandler.SetItemLockState", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_id", Text(request.data, "UID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                const boost::json::value* lock = request.data.if_contains("IsLock");
                item->as_object()["IsLock"] = lock && lock->is_bool() && lock->get_bool() ? 1 : 0;
                return Reply::Json(item->as_object());
              }));
  inServer.On("ItemHandler.SellItems", withAccount([](Request request, boost::json::object& account) {
                const boost::json::value* sold = request.data.if_contains("SellItemInfo");
                if (!sold || !sold->is_object()) return Reply::Error("Error NoItem", "nothing to sell");
                const auto units = RequestCounts(sold);
                if (!units) return Reply::Error("Error Item count not enough", "a count is not a whole number of units");
                boost::json::array& items = ItemList(account);
                for (const auto& [uid, count] : *units) {
                  auto item = FindItem(items, "_id", uid);
                  if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                  if (CountOf(*item) < count) return Reply::Error("Error Item count not enough", "too few units");
                  if (Number(item->as_object(), "IsLock") != 0) return Reply::Error("Error Item Lock", "locked");
                }
                std::int64_t money = 0;
                boost::json::object taken;
                for (const auto& [uid, count] : *units) {
                  auto item = FindItem(items, "_id", uid);
                  const std::int64_t left = CountOf(*item) - count;
                  money += 10 * count;
                  taken[uid] = count;
                  if (left < 1)
                    items.erase(item);
                  else
                    item->as_object()["Count"] = left;
                }
                boost::json::object& info = InfoOf(account);
                info["Money"] = Number(info, "Money") + money;
                SyncBagCount(account);
                return Reply::Json({{"CostItemInfo", std::move(taken)}, {"GetMoney", money}});
              }));
  // A card buys one of the choices its window lists; without an item table
  // nothing is a card.
  inServer.On("ItemHandler.ExchangeCardUse", withAccount([economy](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto card = FindItem(items, "_id", Text(request.data, "CardUID"));
                if (card == items.end() || CountOf(*card) < 1) return Reply::Error("Error NoItem", "no such card");
                const std::string chosen = Text(request.data, "ItemID");
                if (!IsCardChoice(*economy, Text(card->as_object(), "_StaticID"), chosen,
                                  Text(account, "VersionControlInfo")))
                  return Reply::Error("Error NoItem", "not a free-choice card, or not one of its choices");
                const std::string cardUID = Text(card->as_object(), "_id");
                boost::json::object granted;
                if (ItemRowOf(*economy, chosen)->type == 4) {
                  std::optional<boost::json::object> pet = GivePet(account, chosen);
                  if (!pet) return Reply::Error("Error NoItem", "the pet is owned already, or no pet the server keeps");
                  granted = std::move(*pet);
                } else if (const SamplePiece* piece = SamplePieceOf(chosen)) {
                  granted = NewPiece(account, chosen, *piece);
                } else {
                  granted = GiveItem(account, chosen, 1);
                }
                TakeUnits(account, cardUID, 1);
                SyncBagCount(account);
                return Reply::Json({{"Items", boost::json::array{std::move(granted)}}});
              }));
  inServer.On("ItemHandler.QueryItemByID", withAccount([](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "_StaticID");
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_StaticID", id);
                if (item == items.end()) return Reply::Json({{"_StaticID", id}, {"Count", 0}});
                return Reply::Json(item->as_object());
              }));
  // One event runs all the time, from yesterday to a week ahead: every coin
  // drop counts double.
  inServer.On("ExtraDropCountHandler.QueryData", withAccount([](Request, boost::json::object&) {
                const std::int64_t now = GameNow();
                boost::json::array texts{boost::json::object{{"Lang", "ENG"}, {"Value", "Double coins today!"}},
                                         boost::json::object{{"Lang", "CHS"}, {"Value", "今日金币双倍！"}}};
                boost::json::object filter{{"_id", "coins"}, {"ItemID", "1"}, {"AddMultiple", 0}, {"AddCount", 0}};
                boost::json::object event{{"_id", "double-coins"},
                                          {"StartTime", DateText(now - 86400)},
                                          {"EndTime", DateText(now + 7 * 86400)},
                                          {"Info", boost::json::object{{"ValueList", std::move(texts)}}},
                                          {"SettingList", boost::json::array{std::move(filter)}}};
                return Reply::Json({{"List", boost::json::array{std::move(event)}}});
              }));
  inServer.On("ItemExchangeHandler.BreakItemList", withAccount([](Request request, boost::json::object& account) {
                const boost::json::value* cost = request.data.if_contains("CostItemInfo");
                if (!cost || !cost->is_object()) return Reply::Error("Error NoItem", "nothing to break");
                boost::json::array& items = ItemList(account);
                for (const auto& entry : cost->as_object()) {
                  auto item = FindItem(items, "_id", entry.key());
                  if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                  const boost::json::object& piece = item->as_object();
                  if (Number(piece, "IsLock") != 0) return Reply::Error("Error Item Lock", "locked");
                  if (!Text(piece, "EquipRoleID").empty()) return Reply::Error("Error NoItem", "fitted to a hero");
                  if (!piece.contains("EquipData")) return Reply::Error("Error NoItem", "not equipment");
                  if (!BreakItemOf(Text(piece, "_StaticID"))) return Reply::Error("Error NoItem", "cannot break");
                  if (RequestCount(entry.value()) != 1) return Reply::Error("Error Item count not enough", "one piece each");
                }
                boost::json::array granted;
                for (const auto& entry : cost->as_object()) {
                  auto item = FindItem(items, "_id", entry.key());
                  const BreakItem* gain = BreakItemOf(Text(item->as_object(), "_StaticID"));
                  items.erase(item);
                  granted.push_back(GiveItem(account, gain->id, gain->count));
                }
                SyncBagCount(account);
                return Reply::Json({{"CostItemInfo", cost->as_object()},
                                    {"CreateItemResult", boost::json::object{{"Items", std::move(granted)}}}});
              }));
  // A GM route: only GM accounts get this far (RegisterGameRoutes).
  inServer.On("GMHandler.AddItem", withAccount([](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "ItemID");
                const std::optional<std::int64_t> count = RequestCountAt(request.data, "Count");
                if (id.empty() || !count) return Reply::Error("Error NoItem", "nothing to add");
                GiveItem(account, id, *count);
                SyncBagCount(account);
                return Reply::Ok();
              }));
  inServer.On("GMHandler.GMSetItemLv", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_StaticID", Text(request.data, "ItemID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                item->as_object()["Level"] = Number(request.data, "Lv");
                return Reply::Json({{"Lv", Number(request.data, "Lv")}});
              }));
  inServer.On("GMHandler.DeleteItem", withAccount([](Request request, boost::json::object& account) {
                boost::json::array& items = ItemList(account);
                auto item = FindItem(items, "_id", Text(request.data, "UID"));
                if (item == items.end()) return Reply::Error("Error NoItem", "no such item");
                items.erase(item);
                SyncBagCount(account);
                return Reply::Ok();
              }));
}

// The equipment, gem, recipe and rune routes. Like the item routes they
// keep the items as the client's copy has them; the rules they apply are
// the sample content's, written out below (the dev server reads no design
// tables), and the items' dev-server test holds them to the shipped tables.
// Whatever a request names must be owned, in the units asked, unlocked, and
// paid for from the account's money; anything else is refused and changes
// nothing.
struct SamplePiece {
  const char* equipID;
  // One colour per gem hole.
  std::vector<int> holes;
  int subAttrCount = 0;
};
const SamplePiece* SamplePieceOf(std::string_view inStaticID) {
  static const std::map<std::string, SamplePiece, std::less<>> kPieces{
      {"5001", {"E5001", {1}, 2}},      {"5002", {"E5002", {2}, 2}}, {"5101", {"E5101", {1}, 2}},
      {"5201", {"E5201", {1, 2}, 3}},   {"5202", {"E5202", {2}, 3}}, {"5203", {"E5203", {}, 3}},
      {"5204", {"E5204", {}, 3}},       {"5205", {"E5205", {1}, 2}}, {"5206", {"E5206", {2}, 2}},
      {"5211", {"E5211", {1, 2, 1}, 4}}};
  auto it = kPieces.find(inStaticID);
  return it == kPieces.end() ? nullptr : &it->second;
}

// Sub attributes in the order this server rolls them, each at one fixed
// value inside its range: the guaranteed two first.
const std::pair<const char*, double> kSubAttributeRoll[] = {
    {"SA_ATK", 10}, {"SA_HP", 80}, {"SA_DEF", 6}, {"SA_CRT", 10}};

// Every piece of the sample levels by the group ELG1: the experience each
// level costs up to the top level 5, and the money per point of experience
// fed at each level.
constexpr int kTopLevel = 5;
constexpr std::int64_t kLevelCostExp[kTopLevel] = {100, 150, 200, 300, 0};
constexpr float kLevelCostMoney[kTopLevel] = {1.0f, 1.2f, 1.5f, 2.0f, 2.5f};

// The experience one unit of an equipment material gives (ITEM Exp_Lv1).
std::int64_t FeedExpOf(std::string_view inStaticID) {
  if (inStaticID == "3101") return 50;
  if (inStaticID == "3102") return 200;
  return 0;
}

// A class-up step of the sample (EquipClass): the next item, its money and
// its materials.
struct ClassStep {
  const char* next;
  std::int64_t money;
  std::vector<std::pair<const char*, std::int64_t>> materials;
};
const ClassStep* ClassStepOf(std::string_view inStaticID) {
  static const std::map<std::string, ClassStep, std::less<>> kSteps{
      {"5201", {"5211", 500, {{"3001", 3}, {"3002", 1}}}}};
  auto it = kSteps.find(inStaticID);
  return it == kSteps.end() ? nullptr : &it->second;
}

// The sample's gems (ITEM and Gem): hole colour, paid removal, the gem a
// merge of five makes and what the merge costs.
struct SampleGem {
  int color;
  std::int64_t removeCost;
  const char* upgradeItem;
  std::int64_t mergeCost;
};
const SampleGem* SampleGemOf(std::string_view inStaticID) {
  static const std::map<std::string, SampleGem, std::less<>> kGems{{"2001", {1, 100, "2004", 500}},
                                                                   {"2002", {2, 100, "", 500}},
                                                                   {"2003", {1, 0, "", 0}},
                                                                   {"2004", {1, 200, "", 1000}}};
  auto it = kGems.find(inStaticID);
  return it == kGems.end() ? nullptr : &it->second;
}
constexpr std::int64_t kGemMergeCount = 5;

// The sample's recipes (ItemExchange).
struct Recipe {
  int type;
  const char* source;
  std::int64_t sourceCount;
  const char* target;
  std::int64_t targetCount;
  std::int64_t money;
  std::int64_t levelLimit;
  // A feature bit, or -1 for none.
  int version = -1;
};
const Recipe* RecipeOf(std::string_view inID) {
  static const std::map<std::string, Recipe, std::less<>> kRecipes{
      {"IE101", {1, "3101", 5, "3102", 1, 100, 1}},  {"IE102", {1, "3001", 3, "3002", 1, 200, 3}},
      {"IE201", {2, "3001", 2, "3002", 1, 150, 1}},  {"IE202", {2, "3101", 10, "3002", 1, 300, 1, 168}},
      {"IE301", {3, "3002", 3, "5202", 1, 1000, 5}}, {"IE401", {4, "3002", 3, "5203", 1, 1000, 5}},
      {"IE501", {5, "3002", 3, "5204", 1, 1000, 5}}, {"IE601", {6, "3002", 3, "5201", 1, 1000, 5}},
      {"IE701", {7, "4100", 10, "4001", 5, 500, 1}}};
  auto it = kRecipes.find(inID);
  return it == kRecipes.end() ? nullptr : &it->second;
}

// The merge events (GemMergeEvent): merges alternate between the empty
// event and the one that gives a gem back and brings the pet P6001 (its
// item 6001) affection.
constexpr const char* kEmptyMergeEvent = "GME0";
constexpr const char* kPetMergeEvent = "GME1";
constexpr const char* kMergeEventPetItem = "6001";
constexpr double kMergeEventFeeling = 10;

// A flag the client writes as 1 or 0 (a JSON true counts too).
bool Flag(const boost::json::object& data, std::string_view key) {
  const boost::json::value* value = data.if_contains(key);
  if (!value) return false;
  if (value->is_bool()) return value->get_bool();
  return Number(data, key) != 0;
}

bool IsLocked(const boost::json::object& item) { return Number(item, "IsLock") != 0; }

// Takes units of a stack; a stack used up leaves the list.
void TakeUnits(boost::json::object& account, const std::string& inUID, std::int64_t inUnits) {
  boost::json::array& items = ItemList(account);
  auto item = FindItem(items, "_id", inUID);
  if (item == items.end()) return;
  const std::int64_t left = CountOf(*item) - inUnits;
  if (left < 1)
    items.erase(item);
  else
    item->as_object()["Count"] = left;
}

// A new piece of the sample as this server rolls one: level 1, every hole
// open, the first sub attributes of its roll.
boost::json::object NewPiece(boost::json::object& account, const std::string& inStaticID, const SamplePiece& inPiece) {
  boost::json::object subs;
  for (int i = 0; i < inPiece.subAttrCount && i < static_cast<int>(std::size(kSubAttributeRoll)); ++i)
    subs[kSubAttributeRoll[i].first] = kSubAttributeRoll[i].second;
  boost::json::array slots;
  for (std::size_t i = 0; i < inPiece.holes.size(); ++i) slots.push_back("");
  boost::json::object piece{{"_id", NewItemUID(Text(InfoOf(account), "_id"))},
                            {"_StaticID", inStaticID},
                            {"Count", 1},
                            {"IsNew", 1},
                            {"EquipData", boost::json::object{{"ItemID", inStaticID},
                                                              {"EquipID", inPiece.equipID},
                                                              {"Level", 1},
                                                              {"Exp", 0},
                                                              {"GemItemIDList", std::move(slots)},
                                                              {"SubAttrMap", std::move(subs)}}}};
  ItemList(account).push_back(piece);
  return piece;
}

// The account's piece of that unique id with its equipment part, or null.
boost::json::object* PieceOf(boost::json::object& account, std::string_view inUID) {
  boost::json::array& items = ItemList(account);
  auto item = FindItem(items, "_id", inUID);
  if (item == items.end()) return nullptr;
  boost::json::value* equip = item->as_object().if_contains("EquipData");
  return equip && equip->is_object() ? &item->as_object() : nullptr;
}

boost::json::object& EquipDataOf(boost::json::object& piece) { return piece["EquipData"].as_object(); }

// Money is checked and taken from the header.
bool Pay(boost::json::object& account, std::int64_t inMoney) {
  boost::json::object& info = InfoOf(account);
  if (inMoney < 0 || Number(info, "Money") < inMoney) return false;
  info["Money"] = Number(info, "Money") - inMoney;
  return true;
}

std::int64_t MoneyOf(boost::json::object& account) { return Number(InfoOf(account), "Money"); }

// "EquipHandler.AddExp": the whetstones of SupportItemUIDs are fed to the
// piece, which climbs the sample group's levels up to the account level's
// cap (as the client checks before it sends); money is taken per point fed
// at the piece's level.
Reply EquipAddExp(const EconomyContent& inEconomy, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "ItemUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  boost::json::object& equip = EquipDataOf(*piece);
  const std::int64_t level = std::max<std::int64_t>(1, Number(equip, "Level"));
  // The account level caps the group's top level.
  std::int64_t top = kTopLevel;
  if (const EconomyContent::Level* row = AccountLevelOf(inEconomy, account))
    top = std::clamp<std::int64_t>(row->equipLevelCap, 1, kTopLevel);
  if (level >= top) return Reply::Error("Error Level Max", "the piece is at its level cap");
  const boost::json::value* fed = inData.if_contains("SupportItemUIDs");
  if (!fed || !fed->is_object() || fed->as_object().empty())
    return Reply::Error("Error MaterialNotEnough", "nothing to feed");
  const auto materials = RequestCounts(fed);
  if (!materials) return Reply::Error("Error Item count not enough", "a count is not a whole number of units");
  boost::json::array& items = ItemList(account);
  std::int64_t exp = 0;
  for (const auto& [uid, units] : *materials) {
    auto material = FindItem(items, "_id", uid);
    if (material == items.end() || &material->as_object() == piece)
      return Reply::Error("Error NoItem", "no such material");
    if (CountOf(*material) < units) return Reply::Error("Error Item count not enough", "too few units");
    if (IsLocked(material->as_object())) return Reply::Error("Error Item Lock", "locked");
    const std::int64_t each = FeedExpOf(Text(material->as_object(), "_StaticID"));
    if (each == 0) return Reply::Error("Error ExpNotEnough", "not an equipment material");
    exp += each * units;
  }
  const auto cost = static_cast<std::int64_t>(
      std::floor(static_cast<float>(exp) * kLevelCostMoney[static_cast<std::size_t>(level - 1)]));
  if (!Pay(account, cost)) return Reply::Error("Error MoneyNotEnough", "too little money");
  for (const auto& [uid, units] : *materials) TakeUnits(account, uid, units);
  // The piece moved in the list only if a material before it left; find it again.
  piece = PieceOf(account, Text(inData, "ItemUID"));
  boost::json::object& data = EquipDataOf(*piece);
  std::int64_t now = level;
  std::int64_t total = Number(data, "Exp") + exp;
  while (now < top && total >= kLevelCostExp[static_cast<std::size_t>(now - 1)]) {
    total -= kLevelCostExp[static_cast<std::size_t>(now - 1)];
    ++now;
    if (now == top) total = 0;
  }
  data["Level"] = now;
  data["Exp"] = total;
  SyncBagCount(account);
  std::int64_t units = 0;
  for (const auto& [uid, count] : *materials) units += count;
  NoteQuestProgress(account, kQuestEquipAddExpItemCount, units);
  NoteQuestProgress(account, kQuestEquipAddExpCount, 1);
  return Reply::Json({{"NewItemData", *piece}, {"NowMoney", MoneyOf(account)}});
}

// "EquipHandler.ClassUp": the piece becomes the next step of its chain, its
// gem slots appended up to the new holes and its roll topped up; the step's
// money and materials are taken.
Reply EquipClassUp(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "ItemUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  const ClassStep* step = ClassStepOf(Text(*piece, "_StaticID"));
  const SamplePiece* next = step ? SamplePieceOf(step->next) : nullptr;
  if (!step || !next) return Reply::Error("Error Class Max", "the piece is at the top of its chain");
  boost::json::array& items = ItemList(account);
  for (const auto& [material, count] : step->materials) {
    auto stack = FindItem(items, "_StaticID", material);
    if (stack == items.end() || CountOf(*stack) < count || IsLocked(stack->as_object()))
      return Reply::Error("Error MaterialNotEnough", "too few materials");
  }
  if (!Pay(account, step->money)) return Reply::Error("Error MoneyNotEnough", "too little money");
  for (const auto& [material, count] : step->materials) {
    auto stack = FindItem(items, "_StaticID", material);
    TakeUnits(account, Text(stack->as_object(), "_id"), count);
  }
  piece = PieceOf(account, Text(inData, "ItemUID"));
  (*piece)["_StaticID"] = step->next;
  boost::json::object& equip = EquipDataOf(*piece);
  equip["ItemID"] = step->next;
  equip["EquipID"] = next->equipID;
  boost::json::array& slots = ArrayAt(equip, "GemItemIDList");
  while (slots.size() < next->holes.size()) slots.push_back("");
  boost::json::object& subs = ObjectAt(equip, "SubAttrMap");
  for (const auto& [id, value] : kSubAttributeRoll)
    if (static_cast<int>(subs.size()) < next->subAttrCount && !subs.contains(id)) subs[id] = value;
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestEquipAddClass, 1);
  return Reply::Json({{"NewItemData", *piece}, {"NowMoney", MoneyOf(account)}});
}

// "GemHandler.Mosaic": one gem of the stack goes into the piece's first
// empty hole of its colour; the answer is the piece.
Reply GemMosaic(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "EquipUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  boost::json::array& items = ItemList(account);
  auto stack = FindItem(items, "_id", Text(inData, "GemUID"));
  if (stack == items.end() || CountOf(*stack) < 1) return Reply::Error("GemNotEnough", "no such gem");
  const std::string gemID = Text(stack->as_object(), "_StaticID");
  const SampleGem* gem = SampleGemOf(gemID);
  const SamplePiece* shape = SamplePieceOf(Text(*piece, "_StaticID"));
  if (!gem || !shape) return Reply::Error("Error_GemData", "not a gem or not a piece with holes");
  boost::json::array& slots = ArrayAt(EquipDataOf(*piece), "GemItemIDList");
  std::size_t hole = shape->holes.size();
  for (std::size_t i = 0; i < shape->holes.size() && i < slots.size(); ++i) {
    if (shape->holes[i] == gem->color && slots[i].is_string() && slots[i].as_string().empty()) {
      hole = i;
      break;
    }
  }
  if (hole == shape->holes.size()) return Reply::Error("HoleNotEnough", "no open hole of the gem's colour");
  slots[hole] = gemID;
  const std::string pieceUID = Text(*piece, "_id");
  TakeUnits(account, Text(stack->as_object(), "_id"), 1);
  SyncBagCount(account);
  return Reply::Json(*PieceOf(account, pieceUID));
}

// "GemHandler.Remove": the gem leaves its hole; a paid removal gives it
// back, an unpaid one loses it.
Reply GemRemove(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* piece = PieceOf(account, Text(inData, "EquipUID"));
  if (!piece) return Reply::Error("Error NoItem", "no such piece");
  const std::string gemID = Text(inData, "GemItemID");
  boost::json::array& slots = ArrayAt(EquipDataOf(*piece), "GemItemIDList");
  auto slot = std::find_if(slots.begin(), slots.end(), [&](const boost::json::value& value) {
    return !gemID.empty() && value.is_string() && value.as_string() == gemID;
  });
  const SampleGem* gem = SampleGemOf(gemID);
  if (slot == slots.end() || !gem) return Reply::Error("Error_GemData", "the piece holds no such gem");
  const bool paid = Flag(inData, "UseGold");
  if (paid && !Pay(account, gem->removeCost)) return Reply::Error("Error Money not enough", "too little money");
  *slot = "";
  boost::json::array returned;
  const std::string pieceUID = Text(*piece, "_id");
  if (paid) returned.push_back(GiveItem(account, gemID, 1));
  SyncBagCount(account);
  return Reply::Json({{"NewEquip", *PieceOf(account, pieceUID)}, {"ReturnGem", std::move(returned)}});
}

// "GemHandler.Upgrade": five gems of one kind merge into one of the next
// quality for the kind's merge cost, with the next merge event.
Reply GemUpgrade(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  const boost::json::value* sent = inData.if_contains("GemUIDs");
  if (!sent || !sent->is_object()) return Reply::Error("GemNotEnough", "no gems");
  const auto gems = RequestCounts(sent);
  if (!gems) return Reply::Error("GemNotEnough", "a count is not a whole number of gems");
  boost::json::array& items = ItemList(account);
  std::int64_t total = 0;
  std::string kind;
  for (const auto& [uid, units] : *gems) {
    auto stack = FindItem(items, "_id", uid);
    if (stack == items.end() || CountOf(*stack) < units)
      return Reply::Error("GemNotEnough", "too few gems");
    const std::string id = Text(stack->as_object(), "_StaticID");
    if (!SampleGemOf(id)) return Reply::Error("Error_GemData", "not a gem");
    if (!kind.empty() && kind != id) return Reply::Error("Error_GemGenre", "gems of different kinds");
    kind = id;
    total += units;
  }
  if (total != kGemMergeCount) return Reply::Error("GemNotEnough", "a merge takes five gems");
  const SampleGem* gem = SampleGemOf(kind);
  if (std::string_view(gem->upgradeItem).empty()) return Reply::Error("Error_GemMaxLevel", "the gem merges no further");
  if (!Pay(account, gem->mergeCost)) return Reply::Error("Error Money not enough", "too little money");
  for (const auto& [uid, units] : *gems) TakeUnits(account, uid, units);
  const std::int64_t merges = Number(account, "GemMerges");
  account["GemMerges"] = merges + 1;
  const bool petEvent = merges % 2 == 1;
  boost::json::object answer{{"NewGemItem", GiveItem(account, gem->upgradeItem, 1)},
                             {"EventID", petEvent ? kPetMergeEvent : kEmptyMergeEvent},
                             {"ReturnMoney", 0}};
  boost::json::array returned;
  if (petEvent) {
    returned.push_back(GiveItem(account, kind, 1));
    auto pet = FindItem(items, "_StaticID", kMergeEventPetItem);
    boost::json::value* part = pet == items.end() ? nullptr : pet->as_object().if_contains("PetData");
    if (part && part->is_object()) {
      boost::json::object& petData = part->as_object();
      const boost::json::value* feeling = petData.if_contains("Feeling");
      const double now = feeling && feeling->is_number() ? feeling->to_number<double>() : 0.0;
      petData["Feeling"] = now + kMergeEventFeeling;
      answer["NewPetItem"] = pet->as_object();
    }
  }
  answer["ReturnGems"] = std::move(returned);
  answer["NowMoney"] = MoneyOf(account);
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestGemUpgradeTimes, 1);
  NoteQuestProgress(account, kQuestItemExchange, 0, 1);
  NoteQuestProgress(account, kQuestItemExchange, 1, 1);
  return Reply::Json(answer);
}

// "ItemExchangeHandler.ExchangeItem": Count makes of the recipe StaticID,
// at its level and feature bit, from the first stack of its source item.
Reply ExchangeItem(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  const Recipe* recipe = RecipeOf(Text(inData, "StaticID"));
  const std::int64_t makes = RequestCountAt(inData, "Count").value_or(0);
  if (!recipe || makes < 1 || makes > 999) return Reply::Error("Error_Data", "no such recipe");
  if (recipe->version >= 0) {
    const std::vector<std::uint8_t> bits = DecodeBase64(Text(account, "VersionControlInfo"));
    const auto byte = static_cast<std::size_t>(recipe->version / 8);
    if (byte >= bits.size() || (bits[byte] & (1u << (recipe->version % 8))) == 0)
      return Reply::Error("Error_Data", "the recipe is switched off");
  }
  if (Number(InfoOf(account), "Level") < recipe->levelLimit)
    return Reply::Error("Error_Level", "the account level is too low");
  boost::json::array& items = ItemList(account);
  auto source = FindItem(items, "_StaticID", recipe->source);
  if (source == items.end() || CountOf(*source) < makes * recipe->sourceCount || IsLocked(source->as_object()))
    return Reply::Error("Error_ItemCount", "too few source items");
  if (!Pay(account, makes * recipe->money)) return Reply::Error("Error Money not enough", "too little money");
  TakeUnits(account, Text(source->as_object(), "_id"), makes * recipe->sourceCount);
  boost::json::array made;
  if (const SamplePiece* piece = SamplePieceOf(recipe->target)) {
    for (std::int64_t i = 0; i < makes * recipe->targetCount; ++i)
      made.push_back(NewPiece(account, recipe->target, *piece));
  } else {
    made.push_back(GiveItem(account, recipe->target, makes * recipe->targetCount));
  }
  SyncBagCount(account);
  // What the exchange made, by the recipe's kind: equipment pieces, skill
  // materials or equipment materials.
  NoteQuestProgress(account, kQuestItemExchange, 0, makes);
  const int kind = recipe->type >= 3 && recipe->type <= 6 ? 4 : recipe->type == 2 ? 3 : recipe->type == 1 ? 2 : 0;
  if (kind != 0) NoteQuestProgress(account, kQuestItemExchange, kind, makes);
  return Reply::Json(
      {{"CreateItemResult", boost::json::object{{"Items", std::move(made)}}}, {"NowMoney", MoneyOf(account)}});
}

// "ItemExchangeHandler.BreakItem": BreakTimes breaks of the item UID (of
// table id ItemID), each taking its BreakNeed units.
Reply BreakOneItem(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::array& items = ItemList(account);
  auto item = FindItem(items, "_id", Text(inData, "UID"));
  if (item == items.end() || Text(item->as_object(), "_StaticID") != Text(inData, "ItemID"))
    return Reply::Error("Error_Data", "no such item");
  const BreakItem* gain = BreakItemOf(Text(item->as_object(), "_StaticID"));
  const std::int64_t times = RequestCountAt(inData, "BreakTimes").value_or(0);
  if (!gain || times < 1 || times > 999) return Reply::Error("Error_Data", "the item does not break");
  const boost::json::object& held = item->as_object();
  if (IsLocked(held) || !Text(held, "EquipRoleID").empty()) return Reply::Error("Error_Data", "locked or fitted");
  if (CountOf(*item) < gain->need * times) return Reply::Error("Error_ItemCount", "too few units");
  TakeUnits(account, Text(held, "_id"), gain->need * times);
  boost::json::array granted{GiveItem(account, gain->id, gain->count * times)};
  SyncBagCount(account);
  return Reply::Json({{"CreateItemResult", boost::json::object{{"Items", std::move(granted)}}}});
}

// "RuneHandler.RemoveRune": the rune goes back to the bag, free of charge.
Reply RemoveRune(const EconomyContent&, const boost::json::object& inData, boost::json::object& account) {
  boost::json::array& items = ItemList(account);
  auto rune = FindItem(items, "_id", Text(inData, "ItemUID"));
  if (rune == items.end() || !rune->as_object().contains("RuneData"))
    return Reply::Error("Error NoItem", "no such rune");
  rune->as_object().erase("EquipRoleID");
  SyncBagCount(account);
  return Reply::Json({{"NowMoney", MoneyOf(account)}});
}

// The stack a price's material is taken from: the first of the item's, as
// the client's copy spends it.
boost::json::array::iterator MaterialStack(boost::json::object& account, std::string_view inItemID) {
  boost::json::array& items = ItemList(account);
  return FindItem(items, "_StaticID", inItemID);
}

// Whether the account holds a price: its money, and each material's units
// in the material's first stack, unlocked.
bool CanPay(boost::json::object& account, const EconomyContent::Price& inPrice) {
  if (MoneyOf(account) < inPrice.money) return false;
  for (const auto& [item, units] : inPrice.materials) {
    auto stack = MaterialStack(account, item);
    if (stack == ItemList(account).end() || CountOf(*stack) < units || IsLocked(stack->as_object())) return false;
  }
  return true;
}

// Takes a price CanPay allowed.
void TakePrice(boost::json::object& account, const EconomyContent::Price& inPrice) {
  Pay(account, inPrice.money);
  for (const auto& [item, units] : inPrice.materials) {
    auto stack = MaterialStack(account, item);
    if (stack != ItemList(account).end()) TakeUnits(account, Text(stack->as_object(), "_id"), units);
  }
  SyncBagCount(account);
}

// "RoleHandler.SummonRole": the hero's fragments, as many as its character
// row asks, from the stack the request names.
Reply SummonHero(const EconomyContent& inEconomy, const boost::json::object& inData, boost::json::object& account) {
  const std::string id = Text(inData, "StaticID");
  if (id.empty()) return Reply::Error("Error Role Data", "no hero named");
  if (HeroOf(account, id)) return Reply::Error("Error Role Exist", "the hero is owned already");
  auto summon = inEconomy.heroSummons.find(id);
  if (summon == inEconomy.heroSummons.end() || summon->second.materials.empty())
    return Reply::Error("Error Role Data", "the hero is not summoned from fragments");
  const auto& [fragment, units] = summon->second.materials.front();
  auto stack = ItemOf(account, Text(inData, "ItemUID"));
  if (stack == ItemList(account).end() || Text(stack->as_object(), "_StaticID") != fragment ||
      CountOf(*stack) < units || IsLocked(stack->as_object()))
    return Reply::Error("Error Role Data", "too few of the hero's fragments");
  TakeUnits(account, Text(stack->as_object(), "_id"), units);
  boost::json::object hero = NewHeroRecord(Text(InfoOf(account), "_id"), id);
  ObjectAt(account, "RoleMap")[id] = hero;
  SyncBagCount(account);
  return Reply::Json(hero);
}

// "RoleHandler.AddExp": hero experience items (item type 3) give their
// experience; a hero at its level cap takes none.
Reply FeedHero(const EconomyContent& inEconomy, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* hero = HeroOf(account, Text(inData, "RoleID"));
  if (!hero) return Reply::Error("Error Role Data", "no such hero");
  const boost::json::value* materials = inData.if_contains("MaterialMap");
  const boost::json::value none = boost::json::object{};
  const auto fed = RequestCounts(materials ? materials : &none);
  if (!fed) return Reply::Error("Error Role Data", "a count is not a whole number of units");
  if (fed->empty()) return Reply::Error("Error Role Data", "nothing fed");
  if (Number(*hero, "Level") >= HeroLevelCap(inEconomy, account, *hero))
    return Reply::Error("Error Role Data", "the hero is at its level cap");
  std::int64_t gained = 0;
  std::int64_t units = 0;
  for (const auto& [uid, count] : *fed) {
    auto item = ItemOf(account, uid);
    if (item == ItemList(account).end() || CountOf(*item) < count || IsLocked(item->as_object()))
      return Reply::Error("Error Role Data", "not enough of a material");
    const EconomyContent::Item* row = ItemRowOf(inEconomy, Text(item->as_object(), "_StaticID"));
    if (!row || row->type != 3 || row->exp < 1) return Reply::Error("Error Role Data", "not a hero experience item");
    gained += count * row->exp;
    units += count;
  }
  const std::string heroID = Text(*hero, "StaticID");
  for (const auto& [uid, count] : *fed) TakeUnits(account, uid, count);
  hero = HeroOf(account, heroID);
  GiveHeroExp(inEconomy, account, *hero, gained);
  SyncBagCount(account);
  NoteQuestProgress(account, kQuestHeroDrink, units);
  return Reply::Json(*hero);
}

// "RoleHandler.AddClass": the hero's class row prices the step to the next
// class (its money, and its fragments from the stack the request names);
// the last class row is the top.
Reply RaiseHeroClass(const EconomyContent& inEconomy, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* hero = HeroOf(account, Text(inData, "StaticID"));
  if (!hero) return Reply::Error("Error Role Data", "no such hero");
  const std::int64_t now = std::max<std::int64_t>(Number(*hero, "Class"), 1);
  auto classes = inEconomy.heroClasses.find(Text(*hero, "StaticID"));
  if (classes == inEconomy.heroClasses.end() || !classes->second.contains(now) || !classes->second.contains(now + 1))
    return Reply::Error("Error Role Class Max", "the hero is at its top class");
  const EconomyContent::Price& price = classes->second.at(now);
  auto stack = ItemOf(account, Text(inData, "ItemUID"));
  for (const auto& [fragment, units] : price.materials)
    if (stack == ItemList(account).end() || Text(stack->as_object(), "_StaticID") != fragment ||
        CountOf(*stack) < units || IsLocked(stack->as_object()))
      return Reply::Error("Error Role Data", "too few of the hero's fragments");
  if (MoneyOf(account) < price.money) return Reply::Error("Error Role Data", "too little money");
  const std::string heroID = Text(*hero, "StaticID");
  const std::string stackUID = stack == ItemList(account).end() ? std::string() : Text(stack->as_object(), "_id");
  Pay(account, price.money);
  for (const auto& [fragment, units] : price.materials) TakeUnits(account, stackUID, units);
  SyncBagCount(account);
  hero = HeroOf(account, heroID);
  (*hero)["Class"] = now + 1;
  return Reply::Json({{"AllRole", boost::json::array{*hero}}, {"NowMoney", MoneyOf(account)}});
}

// "SkillHandler.SkillUpgrade": the chain's row of the next level prices it
// and names the hero level it needs; a chain without that row is at its top.
Reply UpgradeSkill(const EconomyContent& inEconomy, const boost::json::object& inData, boost::json::object& account) {
  const std::string heroID = Text(inData, "CharGenre");
  const boost::json::object* hero = HeroOf(account, heroID);
  if (!hero) return Reply::Error("RoleNotFoundError", "no such hero");
  const std::int64_t heroLevel = Number(*hero, "Level");
  const std::string genre = Text(inData, "Genre");
  boost::json::array& skills = ArrayAt(ObjectAt(ObjectAt(account, "Skills"), "SkillMap"), heroID);
  auto skill = FindItem(skills, "Genre", genre);
  if (genre.empty() || skill == skills.end()) return Reply::Error("SkillNotFoundError", "the hero has no such skill");
  const std::int64_t level = Number(skill->as_object(), "Level");
  auto chain = inEconomy.skillLevels.find(genre);
  const auto next = chain == inEconomy.skillLevels.end() ? nullptr : [&]() -> const EconomyContent::SkillLevel* {
    auto row = chain->second.find(level + 1);
    return row == chain->second.end() ? nullptr : &row->second;
  }();
  if (!next) return Reply::Error("SkillMaxLevelError", "the skill is at its top level");
  if (heroLevel < next->heroLevel) return Reply::Error("RoleLevelError", "the hero's level is too low");
  if (MoneyOf(account) < next->price.money) return Reply::Error("MoneyError", "too little money");
  if (!CanPay(account, next->price)) return Reply::Error("MaterialError", "too few materials");
  skill->as_object()["Level"] = level + 1;
  TakePrice(account, next->price);
  NoteQuestProgress(account, kQuestSkillUpgradeCount, 1);
  if (const std::int64_t number = ToNumber(heroID); number > 0 && std::to_string(number) == heroID)
    NoteQuestProgress(account, kQuestSkillUpgradeCountRole, number, 1);
  return Reply::Ok();
}

using EquipmentHandler = Reply (*)(const EconomyContent&, const boost::json::object&, boost::json::object&);
const std::map<std::string, EquipmentHandler, std::less<>>& EquipmentHandlers() {
  static const std::map<std::string, EquipmentHandler, std::less<>> kHandlers{
      {"EquipHandler.AddExp", &EquipAddExp},
      {"EquipHandler.ClassUp", &EquipClassUp},
      {"GemHandler.Mosaic", &GemMosaic},
      {"GemHandler.Remove", &GemRemove},
      {"GemHandler.Upgrade", &GemUpgrade},
      {"ItemExchangeHandler.ExchangeItem", &ExchangeItem},
      {"ItemExchangeHandler.BreakItem", &BreakOneItem},
      {"RuneHandler.RemoveRune", &RemoveRune}};
  return kHandlers;
}

template <class WithAccount>
void RegisterEquipmentRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy) {
  using Request = const ReceivedRequest&;
  for (const auto& [route, handler] : EquipmentHandlers())
    inServer.On(route, withAccount([handler = handler, economy](Request request, boost::json::object& account) {
                  return handler(*economy, request.data, account);
                }));
}

// The stage routes. The server keeps each account's stage records: a report
// keeps the better star string and counts one more entry today (the account
// access starts each game day's entries from none, GameDays.h); a rewarded
// clear grants coins and one skill tome, and the first clear a chest on top.
// Stage ids are those of the content the server was given; without content
// every id is taken.
struct StageRecordsConfig {
  StageRules rules;
  FirstClearRewards firstClear;
  // The content's drops, levels and energy; without content a clear pays
  // the fixed coins and tome.
  EconomyContent economy;
  bool Knows(std::string_view inID) const { return rules.stageIDs.empty() || rules.stageIDs.count(inID) > 0; }
};

boost::json::array& ScenesOf(boost::json::object& account) { return ArrayAt(account, "Scenes"); }

boost::json::object* SceneOf(boost::json::object& account, std::string_view inID) {
  boost::json::array& scenes = ScenesOf(account);
  auto it = FindItem(scenes, "SceneID", inID);
  return it == scenes.end() ? nullptr : &it->as_object();
}

boost::json::object& NewScene(boost::json::object& account, std::string_view inID) {
  ScenesOf(account).push_back(boost::json::object{
      {"SceneID", inID}, {"StarString", "000"}, {"ToDayTimes", 0}, {"ResetTimes", 0}, {"PveDmgRate", 0}});
  return ScenesOf(account).back().as_object();
}

// A new account has the stages the table opens from the start; nothing is
// earned on them yet.
void OpenDefaultStages(boost::json::object& account, const StageRules& inRules) {
  for (const std::string& id : inRules.defaultOpen)
    if (!SceneOf(account, id)) NewScene(account, id);
}

// The chapters' stages (types 1 to 4 and 101 to 103) and the tutorial
// open by the account's records: from the start, or by the clear before
// them, as the stage list shows them open. Other stages open by their own
// rules (level, activity, tower floor).
bool OpensByRecord(std::int64_t inType) {
  return (inType >= 1 && inType <= 4) || (inType >= 101 && inType <= 103) || inType == 8;
}

// Whether the account has the stage open; a stage the content does not
// describe is taken as open.
bool IsOpen(const StageRecordsConfig& inConfig, boost::json::object& account, std::string_view inID) {
  auto row = inConfig.economy.stages.find(inID);
  return row == inConfig.economy.stages.end() || !OpensByRecord(row->second.type) || SceneOf(account, inID);
}

// The expedition's levels, which its own panel sweeps.
constexpr std::int64_t kExpeditionStageType = 16;

// The quest reports of a stage result: the count of its stage type's
// difficulty (types 1 to 3 and 101 to 103) and of all of them, and the
// stage's own count.
void NoteStageQuests(const EconomyContent& inEconomy, boost::json::object& account, const std::string& inStageID) {
  if (auto row = inEconomy.stages.find(inStageID); row != inEconomy.stages.end()) {
    const std::int64_t type = row->second.type > 100 ? row->second.type - 100 : row->second.type;
    if (type >= 1 && type <= 3) {
      NoteQuestProgress(account, kQuestStageCountEasy + static_cast<int>(type) - 1, 1);
      NoteQuestProgress(account, kQuestStageCountAll, 1);
    }
  }
  if (const std::int64_t number = ToNumber(inStageID); number > 0 && std::to_string(number) == inStageID)
    NoteQuestProgress(account, kQuestStageCount, number, 1);
}

// A stage route's refusal: the client's screens read its message, one of
// the stage manager's error texts ("Stage no open", "Energy not enough"...).
Reply StageError(std::string_view inText) { return Reply::Error(inText, inText); }

// A cleared stage opens the stages that follow it: each gets its record,
// which the answer carries after the played stage's.
void OpenNextStages(boost::json::object& account, const StageRules& inRules, std::string_view inClearedID,
                    boost::json::array& outScenes) {
  auto next = inRules.nextStages.find(inClearedID);
  if (next == inRules.nextStages.end()) return;
  for (const std::string& id : next->second) {
    if (SceneOf(account, id)) continue;
    outScenes.push_back(NewScene(account, id));
  }
}

// Coins go to the header's wallet; the answer lists them as the coin item.
boost::json::object GiveCoins(boost::json::object& account, std::int64_t inAmount) {
  boost::json::object& info = InfoOf(account);
  info["Money"] = Number(info, "Money") + inAmount;
  return {{"_id", ""}, {"_StaticID", "1"}, {"Count", inAmount}};
}

// A dropped item onto the account: coins, diamonds, energy and account
// experience go to the header (experience with its level-ups), the rest
// into the bag. The answer lists each as an item.
boost::json::object GiveStageItem(const EconomyContent& inEconomy, boost::json::object& account, const DroppedItem& inItem) {
  boost::json::object& info = InfoOf(account);
  if (inItem.itemID == "1") return GiveCoins(account, inItem.count);
  if (inItem.itemID == "50" || inItem.itemID == "11" || inItem.itemID == "12") {
    if (inItem.itemID == "50") info["FreeGold"] = Number(info, "FreeGold") + inItem.count;
    if (inItem.itemID == "11") info["Energy"] = Number(info, "Energy") + inItem.count;
    if (inItem.itemID == "12") AddAccountExp(inEconomy, info, inItem.count);
    return {{"_id", ""}, {"_StaticID", inItem.itemID}, {"Count", inItem.count}};
  }
  boost::json::object entry = GiveItem(account, inItem.itemID, inItem.count);
  SyncBagCount(account);
  return entry;
}

// Equipment comes as pieces of its own, one entry each: a stack would add to
// a piece a hero already wears.
void GiveStageItems(const EconomyContent& inEconomy, boost::json::object& account, const DroppedItem& inItem,
                    boost::json::array& outList) {
  if (const SamplePiece* piece = SamplePieceOf(inItem.itemID)) {
    for (std::int64_t n = 0; n < inItem.count; ++n) outList.push_back(NewPiece(account, inItem.itemID, *piece));
    SyncBagCount(account);
    return;
  }
  outList.push_back(GiveStageItem(inEconomy, account, inItem));
}

// A chapter star step is paid once, to an account that holds the step's
// stars in the chapter's stages of the ladder's type: the ladder row's drops
// (the items the star panel previews). The account keeps the steps it took,
// and its login answer carries them back.
Reply ClaimClassStar(const StageRecordsConfig& inConfig, const boost::json::object& inData, boost::json::object& account) {
  const EconomyContent& economy = inConfig.economy;
  const std::string classID = Text(inData, "ClassID");
  const std::int64_t type = Number(inData, "Type");
  const std::int64_t step = RequestCountAt(inData, "Step").value_or(0);
  if (step < 1 || step > 3) return StageError("Data error");
  // The story stages share the normal stages' ladder.
  const std::int64_t ladderType = type == 4 ? 1 : type;
  auto ladder = economy.starLadders.find({classID == "0" ? std::string() : classID, ladderType});
  if (ladder == economy.starLadders.end()) return StageError("StaticData not found");
  // The account's record of the chapter and type; null while it has none.
  auto recordOf = [&]() -> boost::json::object* {
    boost::json::value* records = account.if_contains("ClassStarList");
    if (!records || !records->is_array()) return nullptr;
    for (boost::json::value& value : records->as_array())
      if (boost::json::object* candidate = value.if_object();
          candidate && Text(*candidate, "ClassID") == classID && Number(*candidate, "Type") == type)
        return candidate;
    return nullptr;
  };
  if (boost::json::object* record = recordOf())
    for (const boost::json::value& done : ArrayAt(*record, "GetRewards"))
      if (done.is_int64() && done.as_int64() == step) return StageError("Reward has been get");
  if (ChapterStars(economy, account, classID, ladderType) < ladder->second.stars[step - 1])
    return StageError("Star not enough");
  boost::json::object* record = recordOf();
  if (!record) {
    boost::json::array& records = ArrayAt(account, "ClassStarList");
    records.push_back(boost::json::object{{"ClassID", classID}, {"Type", type}, {"GetRewards", boost::json::array{}}});
    record = &records.back().as_object();
  }
  ArrayAt(*record, "GetRewards").push_back(step);
  // Rolled from the account's code and the step, as a clear rolls its drops.
  std::mt19937_64 dice(std::hash<std::string>{}(Text(InfoOf(account), "CUID") + "/class/" + classID + "/" +
                                                std::to_string(type) + "/" + std::to_string(step)));
  boost::json::array granted;
  for (const std::string& drop : ladder->second.drops[step - 1])
    for (const DroppedItem& item : RollDrop(economy, drop, dice, Text(account, "VersionControlInfo")))
      GiveStageItems(economy, account, item, granted);
  SyncBagCount(account);
  return Reply::Json({{"Items", std::move(granted)}});
}

template <class WithAccount>
void RegisterStageRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const StageRecordsConfig> config) {
  using Request = const ReceivedRequest&;
  const auto unknown = [] { return StageError("StaticData not found"); };

  inServer.On("StageHandler.EndGame", withAccount([config, unknown](Request request, boost::json::object& account) {
                const boost::json::value* sent = request.data.if_contains("SceneData");
                const boost::json::object none;
                const boost::json::object& scene = sent && sent->is_object() ? sent->as_object() : none;
                const std::string id = Text(scene, "SceneID");
                if (id.empty() || !config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                std::string stars = Text(scene, "StarString");
                if (stars.empty()) stars = "000";
                // A room's win, paid by the room server: the activity's
                // attempt was checked and counted when the player took its
                // seat.
                const bool seated = IsRoomServerKey(Text(request.data, "RoomKey"));
                // The entry is paid by the day's entry number before anything
                // of it counts.
                const EconomyContent& economy = config->economy;
                // A sweep clears a stage the record holds three stars of, for
                // one sweep ticket, and pays as a clear at those stars. The
                // expedition sweeps its levels by its own rules (TrialRoutes).
                bool ticketed = false;
                if (Flag(request.data, "IsMopUp") && Number(request.data, "GetReward") == 1 && !seated) {
                  auto row = economy.stages.find(id);
                  if (row != economy.stages.end() && row->second.canSweep) {
                    const boost::json::object* held = SceneOf(account, id);
                    if (!held || StarsOf(Text(*held, "StarString")) < 3) return StageError("Data error");
                    if (HeldUnits(account, kSweepTicketItem) < 1) return StageError("Item not enough");
                    stars = Text(*held, "StarString");
                    ticketed = true;
                  } else if (row != economy.stages.end() && row->second.type != kExpeditionStageType) {
                    return StageError("Data error");
                  }
                }
                {
                  const boost::json::object* held = SceneOf(account, id);
                  const std::int64_t entry = (held ? Number(*held, "ToDayTimes") : 0) + 1;
                  auto row = economy.stages.find(id);
                  if (row != economy.stages.end() && Number(InfoOf(account), "Level") < row->second.minLevel)
                    return StageError("Stage no open");
                  // A room's stage is won in its room alone: the room server
                  // reports the win, never the player.
                  if (row != economy.stages.end() && IsRoomStageType(row->second.type) && !seated)
                    return StageError("Data error");
                  if (Number(request.data, "GetReward") == 1 && row != economy.stages.end() && !seated) {
                    bool preSceneCleared = false;
                    if (auto activity = economy.activities.find(row->second.activity);
                        activity != economy.activities.end() && !activity->second.preScene.empty())
                      if (const boost::json::object* before = SceneOf(account, activity->second.preScene))
                        preSceneCleared = StarsOf(Text(*before, "StarString")) > 0;
                    if (const std::string refusal = ActivityRefusal(economy, account, id, preSceneCleared, GameNow());
                        !refusal.empty())
                      return StageError(refusal);
                  }
                  // A booking without the reward (an expedition battle) is
                  // the activity's to count.
                  if (row != economy.stages.end() && row->second.passLimit >= 1 &&
                                                          entry > row->second.passLimit &&
                                                          Number(request.data, "GetReward") == 1)
                    return StageError("Times not enough");
                  if (!ChargeEnergy(economy, InfoOf(account), EntryEnergy(economy, id, entry), GameNow()))
                    return StageError("Energy not enough");
                }
                if (ticketed) TakeOneUnit(account, kSweepTicketItem);
                boost::json::object* record = SceneOf(account, id);
                const bool firstClear = !record || StarsOf(Text(*record, "StarString")) == 0;
                if (!record) record = &NewScene(account, id);
                if (StarsOf(stars) > StarsOf(Text(*record, "StarString"))) (*record)["StarString"] = stars;
                (*record)["ToDayTimes"] = Number(*record, "ToDayTimes") + 1;
                (*record)["DevDay"] = DayOf(GameNow());
                if (Number(request.data, "GetReward") == 1 && !seated) CountActivityEntry(economy, account, id, GameNow());
                boost::json::array scenes{*record};
                if (StarsOf(stars) > 0) OpenNextStages(account, config->rules, id, scenes);
                boost::json::array items;
                boost::json::array firstPass;
                boost::json::array threeStars;
                boost::json::array heroes;
                boost::json::array pets;
                auto stage = economy.stages.find(id);
                if (Number(request.data, "GetReward") == 1 && stage != economy.stages.end()) {
                  const EconomyContent::Stage& row = stage->second;
                  const int earned = StarsOf(stars);
                  // Each rewarded clear rolls from its own seed (the account's
                  // code, the stage and the account's clear count), so one
                  // account's drops never depend on what others played
                  // meanwhile and a replayed history drops the same.
                  const std::int64_t clears = Number(account, "DevRewardedClears");
                  account["DevRewardedClears"] = clears + 1;
                  std::mt19937_64 dice(std::hash<std::string>{}(Text(InfoOf(account), "CUID") + "/" + id + "/" +
                                                                std::to_string(clears)));
                  auto roll = [&](const std::string& inDrop, boost::json::array& outList) {
                    for (const DroppedItem& item : RollDrop(economy, inDrop, dice, Text(account, "VersionControlInfo")))
                      GiveStageItems(economy, account, item, outList);
                  };
                  if (earned > 0) {
                    roll(row.drop, items);
                    for (int star = 1; star <= std::min(earned, 2); ++star) roll(row.starDrops[star - 1], items);
                    if (earned >= 3) roll(row.starDrops[2], threeStars);
                    if (firstClear) roll(row.firstPassDrop, firstPass);
                    // The team's heroes learn from the clear, and the pets
                    // that follow them grow fonder.
                    std::set<std::string> team;
                    if (const boost::json::value* genres = request.data.if_contains("CharacterGenres"); genres && genres->is_array())
                      for (const boost::json::value& genre : genres->as_array())
                        if (genre.is_string() && !genre.as_string().empty()) team.emplace(genre.as_string());
                    for (const std::string& heroID : team)
                      if (boost::json::object* hero = HeroOf(account, heroID); hero && row.heroExp > 0) {
                        GiveHeroExp(economy, account, *hero, row.heroExp);
                        heroes.push_back(*hero);
                      }
                    const EconomyContent::Level* level = AccountLevelOf(economy, account);
                    const std::int64_t loveCap = level ? level->petLevelCap : INT64_MAX;
                    for (boost::json::value& item : ItemList(account)) {
                      boost::json::object& held = item.as_object();
                      boost::json::value* pet = held.if_contains("PetData");
                      if (!pet || !pet->is_object() || !team.contains(Text(held, "EquipRoleID")) || row.petLove <= 0) continue;
                      GivePetLove(pet->as_object(), row.petLove, loveCap);
                      pets.push_back(held);
                    }
                  }
                } else if (Number(request.data, "GetReward") == 1) {
                  items.push_back(GiveCoins(account, 100));
                  items.push_back(GiveItem(account, "3001", 1));
                  // The stage's own first-clear items where the content
                  // names them, else the plain chest.
                  if (firstClear && StarsOf(stars) > 0) {
                    auto own = config->firstClear.find(id);
                    if (own == config->firstClear.end()) {
                      firstPass.push_back(GiveItem(account, "8001", 1));
                    } else {
                      for (const StageReward& reward : own->second)
                        firstPass.push_back(reward.itemID == "1" ? GiveCoins(account, reward.count)
                                                                 : GiveItem(account, reward.itemID, reward.count));
                    }
                  }
                }
                SyncBagCount(account);
                // Every stage result the player reports counts for quests,
                // as the client counts it: a room's win the room reports.
                if (!seated) NoteStageQuests(economy, account, id);
                boost::json::object answer{{"Scenes", std::move(scenes)}, {"AccountInfo", InfoOf(account)}};
                if (!items.empty()) answer["ItemList"] = std::move(items);
                if (!firstPass.empty()) answer["FirstPassItemList"] = std::move(firstPass);
                if (!threeStars.empty()) answer["ThreeStarItemList"] = std::move(threeStars);
                if (!heroes.empty()) answer["RoleDataList"] = std::move(heroes);
                if (!pets.empty()) answer["PetItemList"] = std::move(pets);
                return Reply::Json(answer);
              }));
  // A lost battle was entered all the same: its energy is paid, and its
  // entry counts for the day.
  inServer.On("StageHandler.FailGameLog", withAccount([config](Request request, boost::json::object& account) {
                const boost::json::value* sent = request.data.if_contains("SceneData");
                const std::string id = sent && sent->is_object() ? Text(sent->as_object(), "SceneID") : "";
                if (id.empty() || !config->Knows(id) || config->economy.stages.empty()) return Reply::Ok();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                boost::json::object* record = SceneOf(account, id);
                const std::int64_t entry = (record ? Number(*record, "ToDayTimes") : 0) + 1;
                if (ChargeEnergy(config->economy, InfoOf(account), EntryEnergy(config->economy, id, entry), GameNow()) &&
                    record) {
                  (*record)["ToDayTimes"] = entry;
                  (*record)["DevDay"] = DayOf(GameNow());
                }
                return Reply::Ok();
              }));
  inServer.On("StageHandler.EndStory", withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "SceneID");
                if (id.empty() || !config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                boost::json::object* record = SceneOf(account, id);
                const bool first = !record || StarsOf(Text(*record, "StarString")) == 0;
                if (!record) record = &NewScene(account, id);
                (*record)["StarString"] = "111";
                boost::json::array scenes{*record};
                OpenNextStages(account, config->rules, id, scenes);
                boost::json::object answer{{"Scenes", std::move(scenes)}};
                if (first) answer["FirstPassItemList"] = boost::json::array{GiveItem(account, "8001", 1)};
                SyncBagCount(account);
                return Reply::Json(answer);
              }));
  // A revive costs the stage row's diamonds, as the client takes them from
  // its copy.
  inServer.On("StageHandler.Revive", withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "SceneID");
                if (!config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                auto row = config->economy.stages.find(id);
                if (row == config->economy.stages.end()) return Reply::Ok();
                if (row->second.reviveCost < 1) return StageError("Can't revive");
                if (!SpendGold(InfoOf(account), row->second.reviveCost)) return StageError("Gold not enough");
                return Reply::Ok();
              }));
  // A reset of the day's entries costs the next price of the stage row's
  // list, and the day has no more resets than prices.
  inServer.On("StageHandler.ResetPassLimit",
              withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "SceneID");
                if (id.empty() || !config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                boost::json::object* record = SceneOf(account, id);
                auto row = config->economy.stages.find(id);
                if (row != config->economy.stages.end()) {
                  const std::vector<std::int64_t>& prices = row->second.resetCosts;
                  // A stage without a day's limit has nothing to reset.
                  if (row->second.passLimit < 1) return StageError("Data error");
                  const std::int64_t resets = record ? std::max<std::int64_t>(Number(*record, "ResetTimes"), 0) : 0;
                  if (resets >= static_cast<std::int64_t>(prices.size())) return StageError("Times not enough");
                  if (!SpendGold(InfoOf(account), prices[static_cast<std::size_t>(resets)]))
                    return StageError("Gold not enough");
                }
                if (!record) record = &NewScene(account, id);
                (*record)["DevDay"] = DayOf(GameNow());
                (*record)["ToDayTimes"] = 0;
                (*record)["ResetTimes"] = Number(*record, "ResetTimes") + 1;
                return Reply::Json(*record);
              }));
  inServer.On("StageHandler.ClassStarReward", withAccount([config](Request request, boost::json::object& account) {
                return ClaimClassStar(*config, request.data, account);
              }));
  inServer.On("StageHandler.QueryAllRecord", withAccount([](Request, boost::json::object& account) {
                return Reply::Json({{"Scenes", ScenesOf(account)}});
              }));
  inServer.On("StageHandler.RandomBuff", withAccount([](Request request, boost::json::object& account) {
                boost::json::object buff = request.data;
                buff.erase("AID");
                buff["DEF"] = 0.05;
                buff["NowGold"] = Number(InfoOf(account), "FreeGold");
                buff["NowMoney"] = Number(InfoOf(account), "Money");
                return Reply::Json(buff);
              }));
  // A GM route: only GM accounts get this far (RegisterGameRoutes).
  inServer.On("GMHandler.GmOpenAllScene", withAccount([config](Request, boost::json::object& account) {
                for (const std::string& id : config->rules.stageIDs) {
                  boost::json::object* record = SceneOf(account, id);
                  if (!record) record = &NewScene(account, id);
                  (*record)["StarString"] = "111";
                }
                return Reply::Json(ClientCopy(account));
              }));
  inServer.On("GMHandler.GmResetSceneLimitCount", withAccount([](Request, boost::json::object& account) {
                for (boost::json::value& scene : ScenesOf(account))
                  if (scene.is_object()) scene.as_object()["ToDayTimes"] = 0;
                return Reply::Json({{"Scenes", ScenesOf(account)}});
              }));
  inServer.On("GMHandler.GMOpenScene", withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string to = Text(request.data, "ToSceneID");
                if (to.empty() || !config->Knows(to)) return unknown();
                boost::json::object* record = SceneOf(account, to);
                if (!record) record = &NewScene(account, to);
                (*record)["StarString"] = "111";
                return Reply::Json(ClientCopy(account));
              }));
}

}  // namespace

void AddServerTime(Reply& ioReply, std::int64_t inUtcSeconds) {
  if (ioReply.contentType.rfind("application/json", 0) != 0 || ioReply.body.size() < 2 || ioReply.body.front() != '{')
    return;
  const std::string member = "\"Utc\":" + std::to_string(inUtcSeconds);
  ioReply.body.insert(1, ioReply.body[1] == '}' ? member : member + ",");
}

Reply EquipmentRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount) {
  static const EconomyContent kNoContent;
  return EquipmentRoute(inRoute, kNoContent, inData, ioAccount);
}

Reply EquipmentRoute(std::string_view inRoute, const EconomyContent& inEconomy, const boost::json::object& inData,
                     boost::json::object& ioAccount) {
  auto handler = EquipmentHandlers().find(inRoute);
  if (handler == EquipmentHandlers().end()) return Reply::Error("NoRoute", "not an equipment route");
  return handler->second(inEconomy, inData, ioAccount);
}

void RegisterGameRoutes(DevServer& inServer) { RegisterGameRoutes(inServer, GameRoutesOptions{}); }

void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs) {
  RegisterGameRoutes(inServer, std::move(inStageIDs), {});
}

void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs,
                        FirstClearRewards inFirstClearRewards) {
  GameRoutesOptions options;
  options.stages.stageIDs = std::move(inStageIDs);
  options.firstClear = std::move(inFirstClearRewards);
  RegisterGameRoutes(inServer, std::move(options));
}

GameRoutesOptions ReadGameRoutesOptions(const std::filesystem::path& inContent) {
  GameRoutesOptions options;
  options.stages = ReadStageRules(inContent);
  options.firstClear = ReadFirstClearRewards(inContent);
  options.featureSwitches = ReadFeatureSwitches(inContent);
  options.stores = ReadStoreContent(inContent);
  options.social = ReadSocialContent(inContent);
  options.quests = ReadQuestContent(inContent);
  options.guilds = ReadGuildContent(inContent);
  options.roomContent = ReadRoomContent(inContent);
  options.activities = ReadActivityContent(inContent);
  options.roomRecords = ReadRoomRecordContent(inContent);
  options.trials = ReadTrialContent(inContent);
  options.normalSkills = ReadNormalSkills(inContent);
  options.gm = ReadGmContent(inContent);
  options.economy = ReadEconomyContent(inContent);
  options.days = ReadGameDaysContent(inContent);
  return options;
}

void RegisterGameRoutes(DevServer& inServer, GameRoutesOptions inOptions) {
  auto store = std::make_shared<AccountStore>();
  // What the accounts keep across restarts; a lasting map the store gains
  // is one more line here.
  World& world = inServer.world();
  world.Keep("accounts", store, store->accounts);
  world.Keep("device-accounts", store, store->accountByDevice);
  world.Keep("publisher-accounts", store, store->accountByPublisherUser);
  world.Keep("google-accounts", store, store->accountByGoogleUser);
  world.Keep("facebook-accounts", store, store->accountByFacebookUser);
  world.Keep("login-secrets", store, store->loginSecrets);
  world.Keep("used-sign-in-nonces", store, store->usedSignInNonces.issuedAt);
  world.KeepOne("account-serial", store, store->nextCUID);
  auto stores = std::make_shared<const StoreContent>(std::move(inOptions.stores));
  using Request = const ReceivedRequest&;
  std::shared_ptr<GmAccounts> gm = inOptions.gmAccounts ? inOptions.gmAccounts : std::make_shared<GmAccounts>();
  auto stageRules = std::make_shared<const StageRules>(inOptions.stages);
  auto economy = std::make_shared<const EconomyContent>(inOptions.economy);
  // Days and weeks turn over in one place every account route shares.
  inOptions.days.economy = economy;
  auto days = std::make_shared<GameDays>(std::move(inOptions.days));
  GameDays::Keep(world, days);
  // Every account's feature switches, and a GM account's.
  inOptions.featureSwitches.insert(kEventFeatureSwitches.begin(), kEventFeatureSwitches.end());
  inOptions.featureSwitches.insert(kAddGoldStepFeatureSwitches.begin(), kAddGoldStepFeatureSwitches.end());
  inOptions.featureSwitches.insert(kAddGoldFeatureSwitches.begin(), kAddGoldFeatureSwitches.end());
  inOptions.featureSwitches.insert(kSocialFeatureSwitches.begin(), kSocialFeatureSwitches.end());
  inOptions.featureSwitches.insert(kGuildFeatureSwitches.begin(), kGuildFeatureSwitches.end());
  inOptions.featureSwitches.insert(kBonusFeatureSwitches.begin(), kBonusFeatureSwitches.end());
  inOptions.featureSwitches.insert(kSignInFeatureSwitches.begin(), kSignInFeatureSwitches.end());
  inOptions.featureSwitches.insert(kLobbyFeatureSwitches.begin(), kLobbyFeatureSwitches.end());
  const std::string playerBits = FeatureBits(inOptions.featureSwitches);
  std::set<int> gmSwitches = inOptions.featureSwitches;
  gmSwitches.insert(kGmFeatureSwitches.begin(), kGmFeatureSwitches.end());
  const std::string gmBits = FeatureBits(gmSwitches);

  // Every request but those before a session exists must carry its
  // account's live session, so the account a route reads from "AID" is the
  // one that signed in, and GM rights follow it.
  auto sessions = std::make_shared<SessionTable>();
  inServer.SetGate([sessions, store, &world](Request request) -> std::optional<Reply> {
    if (std::optional<Reply> refused = sessions->Check(request)) return refused;
    if (!SessionTable::IsOpenRoute(request)) NoteSecretHeld(world, *store, Text(request.data, "AID"));
    return std::nullopt;
  });
  // Every answer object carries the server's time, which the client keeps
  // for its reports.
  inServer.SetReplyFilter([](Request, Reply& reply) { AddServerTime(reply, GameNow() - kGameClockOffset); });
  auto signIn = std::make_shared<const SignInVerifier>(std::move(inOptions.signIn));

  // Runs the handler on the account the request names, under the lock,
  // the account brought up to the game clock's day and week first. A GM
  // route stops here for every account that is not a GM.
  // What a request did to the account counts toward its quests; set once
  // the quest routes are in.
  auto questCounter = std::make_shared<QuestCounter>();
  auto withAccount = [store, gm, questCounter, days](auto handler) {
    return [store, gm, questCounter, days, handler](Request request) {
      std::lock_guard lock(store->mutex);
      auto it = store->accounts.find(Text(request.data, "AID"));
      if (it == store->accounts.end()) return Reply::Error("NoAccount", "no such account");
      if (GmAccounts::IsGmRoute(request.route) && !gm->IsGM(it->second))
        return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
      days->BringUpToDate(it->second, GameNow());
      OpenQuestNotes(it->second);
      const std::int64_t coins = Number(InfoOf(it->second), "Money");
      const std::int64_t diamonds = GoldOf(it->second);
      const std::int64_t energy = Number(InfoOf(it->second), kEnergySpentKey);
      Reply reply = handler(request, it->second);
      if ((it = store->accounts.find(Text(request.data, "AID"))) == store->accounts.end()) return reply;
      if (*questCounter) {
        boost::json::object& info = InfoOf(it->second);
        const RequestGains gains{Number(info, "Money") - coins, GoldOf(it->second) - diamonds,
                                 Number(info, kEnergySpentKey) - energy};
        (*questCounter)(it->second, gains, IsDone(reply));
      }
      // What other players are shown of it follows what the request changed.
      InfoOf(it->second)["FightValue"] = ReckonedFightValue(it->second);
      return reply;
    };
  };

  // The client's start-up progress report; nothing to answer but "received".
  inServer.On("AccountHandler.LoginLog", [](Request) { return Reply::Ok(); });
  for (const char* report : {"AccountHandler.DeviceInfo", "AccountHandler.DataAnalysis", "AccountHandler.GetCNQbid"})
    inServer.On(report, [](Request) { return Reply::Ok(); });
  inServer.On("AccountHandler.RemoveSession", [sessions](Request request) {
    sessions->End(Text(request.data, "AID"));
    return Reply::Ok();
  });

  inServer.On("AccountHandler.LoginBulletin", [bulletin = inOptions.bulletinURL, &inServer](Request) {
    // A page of its own is named on the game's web host, where the game's
    // web view reaches the server.
    const std::string page = bulletin.starts_with("/") ? "http://" + inServer.address() + bulletin : bulletin;
    return Reply::Json({{"Title", "Dev server"},
                        {"Content", "Welcome to the local game server."},
                        {"WebBulletinURL", page},
                        {"CustomerServiceURL", ""},
                        {"FansClubURL", ""},
                        {"IsTestServer", 1}});
  });
  inServer.On("AccountHandler.ServerStatus", [](Request) {
    return Reply::Json({{"ServerIsOn", "TRUE"}, {"Title", ""}, {"Content", ""}, {"IsTestServer", 1}});
  });
  // The sample content's own release (content/Version.txt) and nothing to
  // patch, so the start-up passes its patch stage. The patch routes, when
  // registered after these, answer with their releases instead.
  inServer.On("ServerSettingsHandler.GamePatchList", [](Request) {
    return Reply::Json(
        {{"List", boost::json::array{boost::json::object{{"Platform", "Android"}, {"Version", "1.0.3"}}}}});
  });
  // Two game servers, so the client shows its server list; the newer one
  // first, as live servers list them, which leaves the older one as the
  // client's choice on a first start.
  inServer.On("AccountHandler.GetDBList", [](Request) {
    return Reply::Json({{"Infos", boost::json::array{
                                      boost::json::object{{"_id", "2"},
                                                          {"Name", "Dev server 2"},
                                                          {"Status", "UI_ServerStatus_New"},
                                                          {"IsOn", 1}},
                                      boost::json::object{{"_id", "1"},
                                                          {"Name", "Dev server 1"},
                                                          {"Status", "UI_ServerStatus_Good"},
                                                          {"IsOn", 1}}}}});
  });

  inServer.On("AccountHandler.CheckAccountExist", [store](Request request) {
    std::lock_guard lock(store->mutex);
    const bool known = store->accounts.count(Text(request.data, "AID")) > 0 ||
                       store->accountByDevice.count(Text(request.data, "DeviceID")) > 0;
    return known ? Reply::Ok() : Reply::Error("NoAccount", "no such account");
  });

  // A login that asks for a session proves the account it gets one for:
  // by a login secret the server gave that account, or by a provider's or
  // publisher's credential whose user is bound to it. A login naming no
  // account finds the account of its proven user, or makes a new one; a
  // guest's device id finds the device's account only until the account's
  // first secret has surely reached the device (the first answer may have
  // been lost; a device id is no secret), and afterwards makes the device a
  // new guest account. A refused login changes nothing, and the account's
  // live session lives on. A login without "NSession" is a signed-in client
  // reading its account again: the session gate has proven it.
  inServer.On("AccountHandler.Login", [store, stores, gm, stageRules, economy, days, playerBits, gmBits, sessions,
                                       signIn](Request request) {
    std::lock_guard lock(store->mutex);
    const std::int64_t now = UnixNow();
    const bool newSession = request.data.contains("NSession");
    std::string id = Text(request.data, "AID");
    const std::string device = Text(request.data, "DeviceID");
    for (const char* field : {"DeviceID", "GoogleID", "FBID", "TaskelID"})
      if (!IsIssuableID(Text(request.data, field)))
        return Reply::Error("LoginError", "an id holds a control character");
    TraceDeviceLogin(device, id);
    // A provider's or publisher's user signs in by its credential, never by
    // the bare id: a live server asks the provider, this one checks the
    // stand-ins' signature, its time and that it was not taken before.
    const ProvenUser google = ProvenGoogleUser(*signIn, request.data, now);
    const ProvenUser facebook = ProvenFacebookUser(*signIn, request.data, now);
    const ProvenUser publisher = ProvenPublisherUser(*signIn, request.data, now);
    bool refusedCredential = false;
    for (const auto& [provider, user] : {std::pair{"Google", &google}, std::pair{"Facebook", &facebook},
                                         std::pair{"publisher", &publisher}}) {
      const bool used = user->Proven() && store->usedSignInNonces.IsUsed(*user->claims);
      TraceProviderLogin(provider, *user, used);
      refusedCredential |= user->Named() && (!user->Proven() || used);
    }
    if (refusedCredential)
      return Reply::Error("LoginError", "the sign-in's credential does not match its id, is out of date or was used");

    auto boundTo = [&](const ProvenUser& user, const KeptMap<std::string>& bindings) {
      if (!user.Proven()) return std::string();
      auto known = bindings.find(user.id);
      return known == bindings.end() ? std::string() : known->second;
    };
    const std::string publisherAccount = boundTo(publisher, store->accountByPublisherUser);
    const std::string googleAccount = boundTo(google, store->accountByGoogleUser);
    const std::string facebookAccount = boundTo(facebook, store->accountByFacebookUser);
    auto deviceAccount = [&]() -> std::string {
      auto known = store->accountByDevice.find(device);
      if (device.empty() || known == store->accountByDevice.end()) return {};
      auto secrets = store->loginSecrets.find(known->second);
      return secrets != store->loginSecrets.end() && secrets->second.held ? std::string() : known->second;
    };
    bool bySecret = false;
    if (!id.empty()) {
      if (!store->accounts.contains(id)) return Reply::Error("NoAccount", "no such account");
      auto secrets = store->loginSecrets.find(id);
      bySecret = newSession && secrets != store->loginSecrets.end() &&
                 secrets->second.Matches(Text(request.data, "LoginSecret"));
      const bool proven = !newSession || bySecret || id == publisherAccount || id == googleAccount ||
                          id == facebookAccount || id == deviceAccount();
      std::printf("devserver: AccountHandler.Login for an account %s\n",
                  !newSession ? "already signed in"
                  : bySecret  ? "proven by its login secret"
                  : proven    ? "proven by its sign-in"
                              : "it does not prove: refused");
      std::fflush(stdout);
      if (!proven) return Reply::Error("LoginError", "the login does not prove the account it names");
    } else {
      for (const std::string* found : {&publisherAccount, &googleAccount, &facebookAccount})
        if (id.empty()) id = *found;
      if (id.empty()) id = deviceAccount();
    }
    if (id.empty()) {
      id = store->RandomHex(24);
      std::string dbid = Text(request.data, "DBID");
      auto made = store->accounts.emplace(id, NewAccount(id, dbid.empty() ? "1" : dbid, store->nextCUID++)).first;
      GiveStartingItems(made->second);
      OpenDefaultStages(made->second, *stageRules);
      if (!publisher.Proven() && !google.Proven() && !facebook.Proven() && !device.empty())
        store->accountByDevice[device] = id;
    }
    auto it = store->accounts.find(id);
    if (it == store->accounts.end()) return Reply::Error("NoAccount", "no such account");
    if (it->second.contains("Locked")) return Reply::Error("RemoveAccountError ", "SelfLock");
    for (const ProvenUser* user : {&google, &facebook, &publisher})
      if (user->Proven()) store->usedSignInNonces.Take(*user->claims, now);
    boost::json::object& info = InfoOf(it->second);
    if (!device.empty()) SocialOf(info)["DeviceID"] = device;
    if (publisher.Proven() && BindUser(store->accountByPublisherUser, publisher.id, id))
      SocialOf(info)["TaskelID"] = publisher.id;
    // A provider's user is bound to the account of its first login; one
    // bound to another account already stays there.
    if (google.Proven() && BindUser(store->accountByGoogleUser, google.id, id)) SocialOf(info)["GoogleID"] = google.id;
    if (facebook.Proven() && BindUser(store->accountByFacebookUser, facebook.id, id)) {
      SocialOf(info)["FBID"] = facebook.id;
      SocialOf(info)["FBName"] = Text(request.data, "FBName");
    }
    it->second["VersionControlInfo"] = gm->IsGM(it->second) ? gmBits : playerBits;
    // The energy that came back while the player was away.
    if (!economy->levels.empty()) RefillEnergy(*economy, InfoOf(it->second), GameNow());
    // An account kept from before creation times were kept starts its own
    // now, and keeps it.
    if (boost::json::object& header = InfoOf(it->second); !header.contains("CreateTime"))
      header["CreateTime"] = DateText(GameNow());
    // Today's entries, tickets, quests and ladders, whatever came to pass
    // while the player was away.
    days->BringUpToDate(it->second, GameNow());
    InfoOf(it->second)["LastLogin"] = DateText(GameNow());
    InfoOf(it->second)["FightValue"] = ReckonedFightValue(it->second);
    boost::json::object answer = LoginAnswer(*sessions, it->second, newSession);
    if (newSession) {
      AccountLoginSecrets& secrets = store->loginSecrets[id];
      if (bySecret) {
        secrets.held = true;
      } else {
        answer["LoginSecret"] = secrets.Issue();
        if (!secrets.held) {
          std::lock_guard onTheWay(store->onTheWayMutex);
          store->secretsOnTheWay.insert(id);
        }
      }
    }
    AddStoreLogin(answer, *stores);
    AddSocialLogin(it->second, answer);
    return Reply::Json(answer);
  });

  inServer.On("AccountHandler.SetName", [store, withAccount, gm, playerBits, gmBits](Request request) {
    const std::string name = Text(request.data, "Name");
    if (name.empty()) return Reply::Error("NameFilter", "the name is empty");
    return withAccount([&](Request, boost::json::object& account) {
      for (const std::string& holder : store->accounts.KeysBy(SocialAccounts::kByName, name))
        if (&std::as_const(store->accounts).at(holder) != &account)
          return Reply::Error("NameDuplicate", "the name is taken");
      InfoOf(account)["Name"] = name;
      // A name the GM list names makes a GM at once, in the session that
      // gave it: the answer carries the switches that come with it.
      account["VersionControlInfo"] = gm->IsGM(account) ? gmBits : playerBits;
      boost::json::object answer = InfoOf(account);
      answer["VersionControlInfo"] = account["VersionControlInfo"];
      return Reply::Json(answer);
    })(request);
  });

  inServer.On("AccountHandler.SetHeadPic", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["HeadPic"] = Text(request.data, "HeadPic");
                return Reply::Json({{"HeadPic", Text(request.data, "HeadPic")}});
              }));
  inServer.On("AccountHandler.SetHeadFrame", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["HeadFrame"] = Text(request.data, "HeadFrame");
                return Reply::Json({{"HeadFrame", Text(request.data, "HeadFrame")}});
              }));
  inServer.On("AccountHandler.SetLeader", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["Leader"] = Text(request.data, "Leader");
                return Reply::Json(InfoOf(account));
              }));

  // Binding, as signing in, takes a provider's id only with its credential,
  // and only while no other account holds it.
  inServer.On("AccountHandler.BindGoogleID", withAccount([store, signIn](Request request, boost::json::object& account) {
                const std::int64_t now = UnixNow();
                const ProvenUser google = ProvenGoogleUser(*signIn, request.data, now);
                if (!IsIssuableID(google.id)) return Reply::Error("BindError", "the Google id holds a control character");
                if (!google.Proven() || store->usedSignInNonces.IsUsed(*google.claims))
                  return Reply::Error("BindError", "the credential does not match the Google id or was used");
                if (!BindUser(store->accountByGoogleUser, google.id, Text(InfoOf(account), "_id")))
                  return Reply::Error("BindError", "the Google id is bound to another account");
                store->usedSignInNonces.Take(*google.claims, now);
                SocialOf(InfoOf(account))["GoogleID"] = google.id;
                return Reply::Ok();
              }));
  inServer.On("AccountHandler.BindAppleID", withAccount([](Request request, boost::json::object& account) {
                SocialOf(InfoOf(account))["AppleID"] = Text(request.data, "AppleID");
                return Reply::Ok();
              }));
  inServer.On("AccountHandler.BindFBID", withAccount([store, signIn](Request request, boost::json::object& account) {
                const std::int64_t now = UnixNow();
                const ProvenUser facebook = ProvenFacebookUser(*signIn, request.data, now);
                if (!IsIssuableID(facebook.id))
                  return Reply::Error("BindError", "the Facebook id holds a control character");
                if (!facebook.Proven() || store->usedSignInNonces.IsUsed(*facebook.claims))
                  return Reply::Error("BindError", "the credential does not match the Facebook id or was used");
                store->usedSignInNonces.Take(*facebook.claims, now);
                // An id another account holds binds nothing: the answer lists
                // both accounts for the player to choose from.
                if (!BindUser(store->accountByFacebookUser, facebook.id, Text(InfoOf(account), "_id"))) {
                  const auto bound = store->accounts.find(store->accountByFacebookUser[facebook.id]);
                  boost::json::array both{InfoOf(account)};
                  if (bound != store->accounts.end()) both.push_back(PublicInfo(InfoOf(bound->second)));
                  return Reply::Json({{"Accounts", std::move(both)}});
                }
                boost::json::object& social = SocialOf(InfoOf(account));
                social["FBID"] = facebook.id;
                social["FBName"] = Text(request.data, "FBName");
                return Reply::Json({{"Accounts", boost::json::array{InfoOf(account)}}});
              }));

  inServer.On("AccountHandler.GetPlayerCard", [store](Request request) {
    std::lock_guard lock(store->mutex);
    auto it = std::as_const(store->accounts).find(Text(request.data, "CardID"));
    if (it == store->accounts.end()) return Reply::Error("NoAccount", "no such account");
    return Reply::Json({{"Info", PublicSubInfo(InfoOf(it->second))}, {"Roles", boost::json::array{}}});
  });

  inServer.On("AccountHandler.LockSelfAccount", withAccount([](Request, boost::json::object& account) {
                account["Locked"] = true;
                return Reply::Ok();
              }));

  // One route for both GM currencies: "Gold" adds free diamonds, "Money" coins.
  inServer.On("AccountHandler.GMAddMoney", withAccount([](Request request, boost::json::object& account) {
                const std::optional<std::int64_t> gold = RequestCountAt(request.data, "Gold");
                const std::optional<std::int64_t> money = RequestCountAt(request.data, "Money");
                if ((request.data.contains("Gold") && !gold) || (request.data.contains("Money") && !money))
                  return Reply::Error("Error_Data", "an amount is not a whole number of at least 1");
                boost::json::object& info = InfoOf(account);
                boost::json::object answer;
                if (gold) {
                  info["FreeGold"] = Number(info, "FreeGold") + *gold;
                  answer["Gold"] = Number(info, "FreeGold") + Number(info, "RealGold");
                }
                if (money) {
                  info["Money"] = Number(info, "Money") + *money;
                  answer["Money"] = Number(info, "Money");
                }
                return Reply::Json(answer);
              }));
  inServer.On("AccountHandler.GMSetEnergy", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["Energy"] = Number(request.data, "Energy");
                return Reply::Json(InfoOf(account));
              }));

  // The hero, skill and star-chart routes, priced by the content's rows
  // (the hero and skill routes are with the equipment routes, above).
  inServer.On("RoleHandler.QueryRole", withAccount([](Request request, boost::json::object& account) {
                boost::json::object* hero = HeroOf(account, Text(request.data, "StaticID"));
                return hero ? Reply::Json(*hero) : Reply::Error("Error Role Data", "no such hero");
              }));
  inServer.On("RoleHandler.QueryAllRole", withAccount([](Request, boost::json::object& account) {
                boost::json::array roles;
                for (const auto& entry : ObjectAt(account, "RoleMap")) roles.push_back(entry.value());
                return Reply::Json({{"Roles", std::move(roles)}});
              }));
  inServer.On("RoleHandler.ChangeSkin", withAccount([](Request request, boost::json::object& account) {
                boost::json::object* hero = HeroOf(account, Text(request.data, "StaticID"));
                if (!hero) return Reply::Error("Error Role Data", "no such hero");
                const std::string skin = Text(request.data, "SkinID");
                if (!skin.empty()) {
                  const boost::json::array& owned = ArrayAt(*hero, "SkinIDs");
                  if (std::find(owned.begin(), owned.end(), boost::json::value(skin)) == owned.end())
                    return Reply::Error("Error No Skin", "the hero does not own the skin");
                }
                (*hero)["SkinID"] = skin;
                return Reply::Json(*hero);
              }));
  inServer.On("RoleHandler.SummonRole", withAccount([economy](Request request, boost::json::object& account) {
                return SummonHero(*economy, request.data, account);
              }));
  inServer.On("RoleHandler.AddExp", withAccount([economy](Request request, boost::json::object& account) {
                return FeedHero(*economy, request.data, account);
              }));
  inServer.On("RoleHandler.AddClass", withAccount([economy](Request request, boost::json::object& account) {
                return RaiseHeroClass(*economy, request.data, account);
              }));
  inServer.On("RoleHandler.SetTeached", withAccount([](Request request, boost::json::object& account) {
                boost::json::object* hero = HeroOf(account, Text(request.data, "StaticID"));
                if (!hero) return Reply::Error("Error Role Data", "no such hero");
                (*hero)["Teached"] = 1;
                return Reply::Ok();
              }));

  inServer.On("SkillHandler.QuerySkillList", withAccount([](Request, boost::json::object& account) {
                return Reply::Json(ObjectAt(account, "Skills"));
              }));
  inServer.On("SkillHandler.SkillUpgrade", withAccount([economy](Request request, boost::json::object& account) {
                return UpgradeSkill(*economy, request.data, account);
              }));

  inServer.On("StarHandler.QueryStarInfo", withAccount([](Request, boost::json::object& account) {
                return Reply::Json(ObjectAt(account, "StarInfo"));
              }));
  inServer.On("StarHandler.StarUpgrade", withAccount([economy](Request request, boost::json::object& account) {
                const std::string node = Text(request.data, "StraID");
                if (!economy->stars.empty()) {
                  const StarUpgradeResult done = UpgradeStar(*economy, account, Text(request.data, "RoleID"), node);
                  if (!done.error.empty()) return Reply::Error("StarUpgradeError", done.error);
                  return Reply::Json({{"NowDKP", done.points}});
                }
                int bit = -1;
                auto [end, ec] = std::from_chars(node.data(), node.data() + node.size(), bit);
                if (ec != std::errc() || end != node.data() + node.size() || bit < 0 || bit > 65535)
                  return Reply::Error("StarUpgradeError", "not a node");
                boost::json::object& chart = ObjectAt(account, "StarInfo");
                boost::json::object& open = ObjectAt(chart, "RoleStarMap");
                const std::string role = Text(request.data, "RoleID");
                std::vector<std::uint8_t> bytes = DecodeBase64(Text(open, role));
                const std::size_t index = static_cast<std::size_t>(bit / 8);
                if (bytes.size() <= index) bytes.resize(index + 1, 0);
                const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
                if (bytes[index] & mask) return Reply::Error("StarUpgradeError", "the node is open already");
                bytes[index] = static_cast<std::uint8_t>(bytes[index] | mask);
                open[role] = Base64(bytes);
                return Reply::Json({{"NowDKP", Number(chart, "DKP")}});
              }));
  // A GM route: only GM accounts get this far (RegisterGameRoutes).
  inServer.On("StarHandler.GM_SetStarDKP", withAccount([](Request request, boost::json::object& account) {
                const std::optional<std::int64_t> points = RequestCountAt(request.data, "DKP");
                if (!points) return Reply::Error("StarUpgradeError", "the points are not a whole number of at least 1");
                boost::json::object& chart = ObjectAt(account, "StarInfo");
                chart["DKP"] = Number(chart, "DKP") + *points;
                return Reply::Ok();
              }));
  RegisterItemRoutes(inServer, withAccount, economy);
  RegisterBagRoutes(inServer, withAccount);
  RegisterEquipmentRoutes(inServer, withAccount, economy);
  RegisterPetRoutes(
      inServer, [withAccount](PetAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      economy);
  auto stages = std::make_shared<StageRecordsConfig>();
  stages->rules = *stageRules;
  stages->firstClear = std::move(inOptions.firstClear);
  stages->economy = *economy;
  RegisterStageRoutes(inServer, withAccount, stages);
  RegisterStoreRoutes(
      inServer, [withAccount](StoreAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      stores);
  const ServerMailer mailer = RegisterSocialRoutes(
      inServer,
      [withAccount, store](SocialAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([store, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, store->accounts);
        });
      },
      std::make_shared<const SocialContent>(std::move(inOptions.social)));
  // Units of an item onto the account: coins, diamonds or a bag stack; a
  // ticket never past its stack.
  const auto grant = [days](boost::json::object& account, const std::string& inItemID, std::int64_t inCount) {
    if (const std::optional<std::int64_t> room = days->TicketRoom(account, inItemID)) inCount = std::min(inCount, *room);
    if (inCount <= 0) return boost::json::object{{"_id", ""}, {"_StaticID", inItemID}, {"Count", 0}};
    if (inItemID == "1") return GiveCoins(account, inCount);
    if (inItemID == "50") {
      boost::json::object& info = InfoOf(account);
      info["FreeGold"] = Number(info, "FreeGold") + inCount;
      return boost::json::object{{"_id", ""}, {"_StaticID", inItemID}, {"Count", inCount}};
    }
    boost::json::object entry = GiveItem(account, inItemID, inCount);
    SyncBagCount(account);
    return entry;
  };
  RegisterGmRoutes(
      inServer, [withAccount](GmAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::make_shared<const GmContent>(std::move(inOptions.gm)), grant);
  auto questContent = std::make_shared<const QuestContent>(std::move(inOptions.quests));
  *questCounter = RegisterQuestRoutes(
      inServer, [withAccount](QuestAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      questContent, grant, days.get());
  inOptions.guilds.drops = economy;
  inOptions.guilds.quests = questContent;
  RegisterGuildRoutes(
      inServer,
      [withAccount, store](GuildAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([store, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, store->accounts);
        });
      },
      std::make_shared<const GuildContent>(std::move(inOptions.guilds)), grant);
  RegisterEventRoutes(
      inServer,
      [withAccount, gm](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([gm, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, gm->IsGM(account));
        });
      },
      grant);
  RegisterSignInRoutes(
      inServer,
      [withAccount](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount(
            [inHandler](Request request, boost::json::object& account) { return inHandler(request, account, false); });
      },
      grant, mailer);
  RegisterAddGoldStepRoutes(
      inServer, [withAccount](AddGoldStepAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      grant);
  RegisterAddGoldRoutes(
      inServer,
      [withAccount, gm](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([gm, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, gm->IsGM(account));
        });
      },
      grant);
  RegisterAIPVPRoutes(
      inServer,
      [withAccount, gm](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([gm, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, gm->IsGM(account));
        });
      },
      grant, std::move(inOptions.normalSkills));
  // One world boss for every account: the activity routes show it, the room
  // results drain it.
  auto worldBoss = std::make_shared<WorldBossStore>(WorldBossStore::Settings{inOptions.activities.worldBossScenes});
  WorldBossStore::Keep(inServer.world(), worldBoss);
  RegisterActivityRoutes(
      inServer, [withAccount](ActivityAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::make_shared<const ActivityContent>(std::move(inOptions.activities)), grant, worldBoss);
  RegisterSdkRoutes(
      inServer, [withAccount](SdkAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      grant);
  RegisterBonusRoutes(
      inServer, [withAccount](BonusAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      grant);
  inOptions.trials.drops = economy;
  RegisterTrialRoutes(
      inServer, [withAccount](TrialAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::make_shared<const TrialContent>(std::move(inOptions.trials)), grant);
  inOptions.roomRecords.economy = economy;
  RegisterRoomRecordRoutes(
      inServer, [withAccount](RoomAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::move(inOptions.roomRecords), worldBoss, grant);
  if (inOptions.rooms) {
    inOptions.roomContent.economy = economy;
    inOptions.roomContent.days = days;
    RegisterRoomRoutes(
        inServer, std::move(*inOptions.rooms),
        [withAccount](RoomAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
        std::move(inOptions.roomContent), sessions, [store](const auto& inVisit) {
          for (const auto& [id, account] : store->accounts) inVisit(account);
        });
  } else {
    // No room server runs beside this one: the room-server lists are empty,
    // as a server with none up gives them, and the online list's ping test
    // has nothing to ping.
    for (const char* route : {"MatchRoomHandler.QueryRegionsInfo", "MatchRoomHandler.GetRoomServerInfo"})
      inServer.On(route, [](Request) { return Reply::Json({{"InfoList", boost::json::array{}}}); });
  }
  AnswerRequestsOnce(inServer, [store](std::string_view inAccountID,
                                      const std::function<void(boost::json::object&)>& inVisit) {
    std::lock_guard lock(store->mutex);
    auto account = store->accounts.find(inAccountID);
    if (account == store->accounts.end()) return false;
    inVisit(account->second);
    return true;
  });
}

FirstClearRewards ReadFirstClearRewards(const std::filesystem::path& inContent) {
  FirstClearRewards rewards;
  if (inContent.empty()) return rewards;
  std::map<std::string, std::vector<StageReward>> drops;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "DropMain.txt")) {
    if (row["DropType"] != "Item" || row["ID"].empty() || row["DropRefrence"].empty()) continue;
    std::int64_t count = 0;
    const std::string& least = row["Min"];
    auto [end, ec] = std::from_chars(least.data(), least.data() + least.size(), count);
    if (ec != std::errc() || end != least.data() + least.size() || count <= 0) continue;
    drops[row["ID"]].push_back({row["DropRefrence"], count});
  }
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    auto drop = drops.find(row["FirstPassDropID"]);
    if (row["ID"].empty() || drop == drops.end()) continue;
    rewards[row["ID"]] = drop->second;
  }
  return rewards;
}

}  // namespace devserver
