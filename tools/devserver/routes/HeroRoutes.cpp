/*
 * Answers the client's hero, skill and star-chart requests by reading and editing the account's
 * JSON. RegisterHeroRoutes binds each route name to a handler, and withAccount supplies the
 * handler with the request and the account. The paid upgrades share one pattern: check everything
 * against the economy content, take the money and items, then write the new state, so a refusal
 * costs the player nothing. Pointers and iterators into the account do not outlast an edit, which
 * is why ids are copied and heroes are looked up again after a payment.
 */
#include "routes/AccountItems.h"

#include "rules/AccountJson.h"
#include "rules/Economy.h"
#include "world/GameClock.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

namespace {

// The account's item stack of that unique id: its place in the item list.
boost::json::array::iterator ItemOf(boost::json::object& account, std::string_view uid) {
  // Gives the list's end when no stack has that id, and callers must test for it before reading
  // the stack. They compare with ItemList(account).end(), so both calls have to refer to the same
  // "Items" array.
  boost::json::array& items = ArrayAt(account, "Items");
  return std::find_if(items.begin(), items.end(), [&](const boost::json::value& item) {
    return item.is_object() && Text(item.as_object(), "_id") == uid;
  });
}

// The stack a price's material is taken from: the first of the item's, as
// the client's copy spends it.
boost::json::array::iterator MaterialStack(boost::json::object& account, std::string_view inItemID) {
  // Stacks of one material are not added together: with two stacks of 30, a price of 50 units
  // cannot be paid, because only the first is looked at.
  boost::json::array& items = ItemList(account);
  return FindItem(items, "_StaticID", inItemID);
}

// Whether the account holds a price: its money, and each material's units
// in the material's first stack, unlocked.
bool CanPay(boost::json::object& account, const EconomyContent::Price& inPrice) {
  if (MoneyOf(account) < inPrice.money) return false;
  for (const auto& [item, units] : inPrice.materials) {
    auto stack = MaterialStack(account, item);
    // The test for a missing stack has to come first, since reading through the end iterator is
    // undefined. A locked stack counts as not there, however many units it holds.
    if (stack == ItemList(account).end() || CountOf(*stack) < units || IsLocked(stack->as_object())) return false;
  }
  return true;
}

// Takes a price CanPay allowed.
void TakePrice(boost::json::object& account, const EconomyContent::Price& inPrice) {
  // Call this only after CanPay has agreed and with no change to the account in between. It
  // reports no failure: a material whose stack is missing is passed over.
  Pay(account, inPrice.money);
  for (const auto& [item, units] : inPrice.materials) {
    // Looked up anew for each material, because taking units edits the list and an iterator from
    // before may no longer be valid.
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
  // Comes before any item is touched, so fragments are never spent on a hero the account already
  // has.
  if (HeroOf(account, id)) return Reply::Error("Error Role Exist", "the hero is owned already");
  auto summon = inEconomy.heroSummons.find(id);
  if (summon == inEconomy.heroSummons.end() || summon->second.materials.empty())
    return Reply::Error("Error Role Data", "the hero is not summoned from fragments");
  // Only the first material of the row is asked for. The names refer to the content, not to the
  // account, so they stay valid while the account is changed below.
  const auto& [fragment, units] = summon->second.materials.front();
  auto stack = ItemOf(account, Text(inData, "ItemUID"));
  // The client picks the stack, so its item id is compared with the row's fragment; otherwise
  // units of another item could pay for the hero.
  if (stack == ItemList(account).end() || Text(stack->as_object(), "_StaticID") != fragment ||
      CountOf(*stack) < units || IsLocked(stack->as_object()))
    return Reply::Error("Error Role Data", "too few of the hero's fragments");
  TakeUnits(account, Text(stack->as_object(), "_id"), units);
  boost::json::object hero = NewHeroRecord(Text(InfoOf(account), "_id"), id);
  // Stored under the character id, the key HeroOf searches by. The reply carries the same record
  // that was stored.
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
  // Stands in for a missing MaterialMap, so that such a request ends in "nothing fed". It is a
  // named local because its address is passed on.
  const boost::json::value none = boost::json::object{};
  const auto fed = RequestCounts(materials ? materials : &none);
  if (!fed) return Reply::Error("Error Role Data", "a count is not a whole number of units");
  if (fed->empty()) return Reply::Error("Error Role Data", "nothing fed");
  // Checked once, before feeding. A hero one level below the cap may still be fed any amount.
  if (Number(*hero, "Level") >= HeroLevelCap(inEconomy, account, *hero))
    return Reply::Error("Error Role Data", "the hero is at its level cap");
  std::int64_t gained = 0;
  std::int64_t units = 0;
  // The first pass only checks and adds up, and the second takes the units. One bad material
  // therefore refuses the whole request with nothing spent. Three units worth 100 and two worth
  // 500 give 1300 experience from 5 units.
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
  // The id was copied before the units were taken, because hero points into the account's JSON,
  // which TakeUnits has edited since.
  hero = HeroOf(account, heroID);
  GiveHeroExp(inEconomy, account, *hero, gained);
  SyncBagCount(account);
  // The quest counts units drunk, not the experience gained: 5 in the example above, not 1300.
  NoteQuestProgress(account, kQuestHeroDrink, units);
  return Reply::Json(*hero);
}

// "RoleHandler.AddClass": the hero's class row prices the step to the next
// class (its money, and its fragments from the stack the request names);
// the last class row is the top.
Reply RaiseHeroClass(const EconomyContent& inEconomy, const boost::json::object& inData, boost::json::object& account) {
  boost::json::object* hero = HeroOf(account, Text(inData, "StaticID"));
  if (!hero) return Reply::Error("Error Role Data", "no such hero");
  // A hero record without a class, or with 0, is treated as class 1, so the first row prices its
  // first step.
  const std::int64_t now = std::max<std::int64_t>(Number(*hero, "Class"), 1);
  auto classes = inEconomy.heroClasses.find(Text(*hero, "StaticID"));
  // Two rows are needed: the one of the present class holds the price, and the next one proves
  // that there is a class to reach. With rows 1 to 5, class 4 pays row 4 to become 5, and class 5
  // is refused.
  if (classes == inEconomy.heroClasses.end() || !classes->second.contains(now) || !classes->second.contains(now + 1))
    return Reply::Error("Error Role Class Max", "the hero is at its top class");
  const EconomyContent::Price& price = classes->second.at(now);
  auto stack = ItemOf(account, Text(inData, "ItemUID"));
  // If the price has no materials the loop does not run, and the request need not name a stack at
  // all. Otherwise the one named stack has to satisfy each material.
  for (const auto& [fragment, units] : price.materials)
    if (stack == ItemList(account).end() || Text(stack->as_object(), "_StaticID") != fragment ||
        CountOf(*stack) < units || IsLocked(stack->as_object()))
      return Reply::Error("Error Role Data", "too few of the hero's fragments");
  if (MoneyOf(account) < price.money) return Reply::Error("Error Role Data", "too little money");
  const std::string heroID = Text(*hero, "StaticID");
  // Copied while the iterator is still valid. It stays empty only when no stack was found, and in
  // that case the price has no materials that would use it.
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
  // Read now, because the calls below may add missing objects to the account, and hero is not used
  // again after that.
  const std::int64_t heroLevel = Number(*hero, "Level");
  const std::string genre = Text(inData, "Genre");
  boost::json::array& skills = ArrayAt(ObjectAt(ObjectAt(account, "Skills"), "SkillMap"), heroID);
  auto skill = FindItem(skills, "Genre", genre);
  if (genre.empty() || skill == skills.end()) return Reply::Error("SkillNotFoundError", "the hero has no such skill");
  const std::int64_t level = Number(skill->as_object(), "Level");
  auto chain = inEconomy.skillLevels.find(genre);
  // Null when the skill has no chain or the chain has no row for the next level. A skill at level
  // 3 reads row 4, which holds both the price and the hero level needed.
  const auto next = chain == inEconomy.skillLevels.end() ? nullptr : [&]() -> const EconomyContent::SkillLevel* {
    auto row = chain->second.find(level + 1);
    return row == chain->second.end() ? nullptr : &row->second;
  }();
  if (!next) return Reply::Error("SkillMaxLevelError", "the skill is at its top level");
  if (heroLevel < next->heroLevel) return Reply::Error("RoleLevelError", "the hero's level is too low");
  // Tested apart from CanPay, which also checks the money, so that the client can tell the two
  // shortages apart: once this has passed, a refusal by CanPay is about materials.
  if (MoneyOf(account) < next->price.money) return Reply::Error("MoneyError", "too little money");
  if (!CanPay(account, next->price)) return Reply::Error("MaterialError", "too few materials");
  // Written before the payment, since skill points into the account that TakePrice edits. No check
  // follows that could still refuse the upgrade.
  skill->as_object()["Level"] = level + 1;
  TakePrice(account, next->price);
  NoteQuestProgress(account, kQuestSkillUpgradeCount, 1);
  // Progress for a particular hero is noted only if its id is a plain positive number. Turning the
  // number back into text catches the rest: "007" would come back as "7" and be left out.
  if (const std::int64_t number = ToNumber(heroID); number > 0 && std::to_string(number) == heroID)
    NoteQuestProgress(account, kQuestSkillUpgradeCountRole, number, 1);
  return Reply::Ok();
}

}  // namespace

// The account's hero of that character id, or null.
boost::json::object* HeroOf(boost::json::object& account, std::string_view id) {
  // An entry that is not an object counts as no hero. The pointer reaches into the account, so
  // look the hero up again after an edit instead of keeping it.
  boost::json::object& heroes = ObjectAt(account, "RoleMap");
  auto it = heroes.find(id);
  return it == heroes.end() || !it->value().is_object() ? nullptr : &it->value().as_object();
}

// Handlers that need prices capture the shared pointer by value, which keeps the content alive for
// as long as the server holds them. The others work on the account alone.
void RegisterHeroRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const EconomyContent> economy) {
  using Request = const ReceivedRequest&;
  // The hero, skill and star-chart routes, priced by the content's rows
  // (the rules of the hero and skill routes are above).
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
                // An empty skin id skips the ownership check and is stored as it is, so a hero can
                // be set back to having no skin chosen.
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
                // With star rows in the content, UpgradeStar decides on the node and its price.
                // Without them, the code below treats the node id as a bit number and opens it
                // free of charge.
                if (!economy->stars.empty()) {
                  const StarUpgradeResult done = UpgradeStar(*economy, account, Text(request.data, "RoleID"), node);
                  if (!done.error.empty()) return Reply::Error("StarUpgradeError", done.error);
                  return Reply::Json({{"NowDKP", done.points}});
                }
                int bit = -1;
                auto [end, ec] = std::from_chars(node.data(), node.data() + node.size(), bit);
                // The whole text has to be a number: "12a" stops before its end and is refused, as
                // is an empty id. The upper bound keeps a role's bit set within 8192 bytes.
                if (ec != std::errc() || end != node.data() + node.size() || bit < 0 || bit > 65535)
                  return Reply::Error("StarUpgradeError", "not a node");
                boost::json::object& chart = ObjectAt(account, "StarInfo");
                boost::json::object& open = ObjectAt(chart, "RoleStarMap");
                const std::string role = Text(request.data, "RoleID");
                std::vector<std::uint8_t> bytes = DecodeBase64(Text(open, role));
                // Node 19 is bit 3 of byte 2, so its mask is 0x08. A shorter set is filled up with
                // zero bytes, which leaves the nodes in between closed.
                const std::size_t index = static_cast<std::size_t>(bit / 8);
                if (bytes.size() <= index) bytes.resize(index + 1, 0);
                const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
                if (bytes[index] & mask) return Reply::Error("StarUpgradeError", "the node is open already");
                bytes[index] = static_cast<std::uint8_t>(bytes[index] | mask);
                open[role] = Base64(bytes);
                // The points are reported as they were, since opening a node this way costs none.
                return Reply::Json({{"NowDKP", Number(chart, "DKP")}});
              }));
  // A GM route: only GM accounts get this far (RegisterGameRoutes).
  inServer.On("StarHandler.GM_SetStarDKP", withAccount([](Request request, boost::json::object& account) {
                const std::optional<std::int64_t> points = RequestCountAt(request.data, "DKP");
                if (!points) return Reply::Error("StarUpgradeError", "the points are not a whole number of at least 1");
                boost::json::object& chart = ObjectAt(account, "StarInfo");
                // The points asked for are added to those held: 10 on top of 5 gives 15.
                chart["DKP"] = Number(chart, "DKP") + *points;
                return Reply::Ok();
              }));
}

}  // namespace devserver
