/*
 * Answers the guild routes by changing JSON objects in place and returning a Reply.
 * RegisterGuildRoutes ties each route name to one of three dispatchers: GuildRoute for the guild
 * itself, GuildQuestRoute for donations, GuildActivityRoute for the boss, the activity quests and
 * their skills. Membership is held twice, in the guild's Members list and in the account's Guild
 * and GName, so a change to one side has to be matched on the other. The rules mostly check first
 * and change last, so that a refusal leaves balances, items and lists as they were. The numbers
 * behind the rules come from ReadGuildContent, and the current time is passed in or read from the
 * game clock by the registered handlers.
 */
#include "routes/GuildRoutes.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "world/GameClock.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// Paid for each check-in as item "1", whatever the guild's level; the level's own reward comes on
// top.
constexpr std::int64_t kCheckinCoins = 1000;

// Reads a table cell as a whole number, trying an integer first and a real number second. "12"
// gives 12, "12.7" is cut to 12 and "1e3" gives 1000. Text that is empty or has anything left
// over, such as "12x", gives the default.
std::int64_t ParseNumber(const std::string& inText, std::int64_t inDefault) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  // Both parses have to reach the end of the text. from_chars stops quietly at the first character
  // it can't use, so without the end test "1e3" would pass as 1 and "12x" as 12.
  if (ec != std::errc() || end != inText.data() + inText.size()) {
    double real = 0;
    auto [realEnd, realEc] = std::from_chars(inText.data(), inText.data() + inText.size(), real);
    if (realEc != std::errc() || realEnd != inText.data() + inText.size()) return inDefault;
    return static_cast<std::int64_t>(real);
  }
  return value;
}

// Entries that are not strings are passed over instead of throwing, so a mixed list is still
// searched to its end.
bool Has(const boost::json::array& inList, std::string_view inText) {
  return std::any_of(inList.begin(), inList.end(),
                     [&](const boost::json::value& v) { return v.is_string() && v.as_string() == inText; });
}

// Removes each copy of the text, not just the first. The loop goes on from the iterator erase
// returns, because the entries behind the removed one move down and the old iterator is no longer
// valid.
void Erase(boost::json::array& ioList, std::string_view inText) {
  for (auto it = ioList.begin(); it != ioList.end();)
    it = it->is_string() && it->as_string() == inText ? ioList.erase(it) : it + 1;
}

// What one request works on. It holds references and owns nothing, so it must not outlive the call
// that built it, and the pointers from Guild and Account lead straight into the stores: a write
// through them changes the kept data.
struct Context {
  const boost::json::object& data;
  boost::json::object& account;
  SocialAccounts& accounts;
  GuildStore& store;
  const GuildContent& content;
  std::int64_t now;
  const GuildGrant& grant;

  boost::json::object& Info() { return InfoOf(account); }
  std::string ID() { return Text(Info(), "_id"); }
  // Null both for an account without a guild and for one whose guild id is no longer in the store,
  // so callers treat the two alike.
  boost::json::object* Guild() {
    auto it = store.guilds.find(Text(Info(), "Guild"));
    return it == store.guilds.end() ? nullptr : &it->second;
  }
  boost::json::object* Account(std::string_view inID) {
    auto it = accounts.find(inID);
    return it == accounts.end() ? nullptr : &it->second;
  }
  // True for the leader and the vice leader alike; the steps meant for the leader alone compare
  // Leader themselves. An account without an id leads nothing, even where the ViceLeader field is
  // empty.
  bool IsLeaders(const boost::json::object& guild) {
    const std::string id = ID();
    return !id.empty() && (Text(guild, "Leader") == id || Text(guild, "ViceLeader") == id);
  }
  // A level the table lacks gets a default-built Level instead of an error, so the callers need no
  // test of their own.
  GuildContent::Level LevelOf(std::int64_t inLevel) const {
    auto it = content.levels.find(inLevel);
    return it == content.levels.end() ? GuildContent::Level{} : it->second;
  }
};

// The guild as the client reads it: its own fields, the server's lists
// left out.
boost::json::object GuildJson(const boost::json::object& guild) {
  boost::json::object out = guild;
  for (std::string_view key : {"Members", "Requests", "Checkins"}) out.erase(key);
  // Counted on the original guild, since the copy has just lost its Members list.
  out["Count"] = static_cast<std::int64_t>(guild.at("Members").as_array().size());
  return out;
}

// Writes the account's side of a membership, and a null guild clears it. The guild's Members list
// is left to the caller, which has to add or remove the id itself.
void SetMembership(boost::json::object& account, const boost::json::object* guild) {
  boost::json::object& info = InfoOf(account);
  info["Guild"] = guild ? Text(*guild, "_id") : std::string();
  info["GName"] = guild ? Text(*guild, "GuildName") : std::string();
}

// The members or the players asking to join, as the other players see them.
boost::json::object Infos(Context& ctx, const boost::json::array& inIDs) {
  boost::json::array list;
  for (const boost::json::value& id : inIDs) {
    // An id whose account can't be found is left out, so the answer may be shorter than the list
    // of ids handed in.
    auto other = id.is_string() ? std::as_const(ctx.accounts).find(id.get_string()) : ctx.accounts.end();
    if (other != ctx.accounts.end()) list.push_back(PublicInfo(InfoOf(other->second)));
  }
  return {{"Accounts", std::move(list)}};
}

// The id comes first in the reply's body, which is how JoinTargetAccountGuild recognises a refusal
// from Join.
Reply Refuse(std::string_view inID) { return Reply::Error(inID, "refused"); }

// Adds the account to the guild; false when the guild is full.
bool AddMember(Context& ctx, boost::json::object& guild, boost::json::object& member) {
  boost::json::array& members = guild.at("Members").as_array();
  // The room is tested before anything is touched, so false means that neither the guild nor the
  // account has changed. A guild with 30 places and 30 members refuses the next one.
  if (static_cast<std::int64_t>(members.size()) >= ctx.LevelOf(Number(guild, "Level")).memberCount) return false;
  members.push_back(boost::json::value(Text(InfoOf(member), "_id")));
  SetMembership(member, &guild);
  // A member asks no other guild any more.
  const std::string memberID = Text(InfoOf(member), "_id");
  // The guild just joined is among these when the member had asked it, so its own request goes
  // here as well and ConfirmJoin needs no clean-up afterwards.
  for (const std::string& id : ctx.store.guilds.KeysBy(GuildStore::kByAsker, memberID))
    Erase(ArrayAt(ctx.store.guilds.at(id), "Requests"), memberID);
  return true;
}

// A member's check-in days as the guild keeps them: the last and the one
// before, so the day before's count stays whole while the members check
// in today (an older record is the last day alone).
std::pair<std::int64_t, std::int64_t> CheckinDays(const boost::json::value& inEntry) {
  // A plain number is one day with nothing before it: 99 reads as 99 and -1. This is the form
  // GM_CreateLastDayCheckin writes, while Checkin writes the pair.
  if (inEntry.is_int64()) return {inEntry.as_int64(), -1};
  const boost::json::array* days = inEntry.if_array();
  // Anything missing or of the wrong type becomes -1, which stands for no check-in.
  const auto at = [days](std::size_t i) {
    return days && i < days->size() && (*days)[i].is_int64() ? (*days)[i].as_int64() : std::int64_t{-1};
  };
  return {at(0), at(1)};
}

// Works out today's list and yesterday's count from the same entries. It is called after Checkin
// has written the caller's entry, so the caller already appears in today's list there.
boost::json::object CheckinResult(Context& ctx, const boost::json::object& guild) {
  boost::json::array today;
  std::int64_t yesterday = 0;
  const std::int64_t day = DayOf(ctx.now);
  for (const auto& entry : guild.at("Checkins").as_object()) {
    const auto [last, before] = CheckinDays(entry.value());
    if (last == day) today.push_back(boost::json::value(entry.key()));
    // On day 100 the entry [99, 97] counts for yesterday, [100, 99] counts for both days and [100,
    // 98] for today alone. Without the second half of the test, yesterday's count would shrink as
    // members check in today.
    if (last == day - 1 || (last == day && before == day - 1)) ++yesterday;
  }
  const bool done = Has(today, ctx.ID());
  // Checked in and rewarded carry the same flag because Checkin pays in the same call that records
  // the day.
  return {{"CheckinData", {{"AID", ctx.ID()}, {"Guild", Text(guild, "_id")}, {"Day", day}, {"Checkined", done ? 1 : 0},
                           {"Rewarded", done ? 1 : 0}}},
          {"AllCheckinList", std::move(today)},
          {"AllLastdayCheckinCount", yesterday}};
}

// Founds a guild with the caller as leader and first member. The refusals about the caller's guild
// and the name come before the diamonds are spent, so a bad or taken name costs nothing.
Reply Create(Context& ctx) {
  if (ctx.Guild()) return Refuse("HaveGuildError");
  const std::string name = Text(ctx.data, "GuildName");
  if (name.empty()) return Refuse("NameFilterError");
  // Guild names are unique by exact match, which GM_DeleteGuildByName relies on when it looks a
  // guild up by name alone.
  if (std::as_const(ctx.store.guilds).FindBy(GuildStore::kByName, name) != ctx.store.guilds.end())
    return Refuse("GuildError");
  boost::json::object& info = ctx.Info();
  // Paid diamonds first, as the server takes them for a guild.
  if (!SpendGold(info, ctx.content.createGold, true)) return Refuse("GuildError");
  // The serial moves on with each founding, so the id of a deleted guild is not handed to the next
  // one and a stale id in some account doesn't point at a stranger's guild.
  const std::string id = "guild-" + std::to_string(ctx.store.next++);
  // The leader is listed in Members too, since the member count, the kick check and the disbanding
  // all work from that list. Skills starts with four zeros, which makes 0 to 3 the indexes
  // SkillLevelUp accepts.
  boost::json::object guild{{"_id", id},
                            {"GuildName", name},
                            {"LeaderName", Text(info, "Name")},
                            {"Leader", ctx.ID()},
                            {"ViceLeader", ""},
                            {"ExamineType", Number(ctx.data, "ExamineType")},
                            {"Description", Text(ctx.data, "Description")},
                            {"Announce", Text(ctx.data, "Announce")},
                            {"Icon", Text(ctx.data, "Icon")},
                            {"Point", 0},
                            {"Level", 1},
                            {"Skills", boost::json::array{0, 0, 0, 0}},
                            {"Members", boost::json::array{boost::json::value(ctx.ID())}},
                            {"Requests", boost::json::array()},
                            {"Checkins", boost::json::object()}};
  // From here on the stored guild is used, because the local object has been moved from and later
  // changes must reach the store.
  boost::json::object& stored = ctx.store.guilds.emplace(id, std::move(guild)).first->second;
  SetMembership(ctx.account, &stored);
  // The account info goes back as well, as the payment and the new membership have both changed
  // it.
  return Reply::Json({{"Account", ctx.Info()}, {"Guild", GuildJson(stored)}});
}

Reply Join(Context& ctx) {
  if (ctx.Guild()) return Refuse("HaveGuildError");
  auto it = ctx.store.guilds.find(Text(ctx.data, "_id"));
  if (it == ctx.store.guilds.end()) return Refuse("GuildError");
  boost::json::object& guild = it->second;
  // The guild's own setting decides: 1 lets the player in at once, 2 turns everyone away, and any
  // other value, 0 included, files a request for the leaders.
  switch (Number(guild, "ExamineType")) {
    case 1:
      if (!AddMember(ctx, guild, ctx.account)) return Refuse("GuildError");
      return Reply::Json(GuildJson(guild));
    case 2:
      // The space at the end is part of the reply id. JoinTargetAccountGuild compares by prefix,
      // so it matches with or without it.
      return Refuse("GuildJoinNotAllowError ");
    default: {
      boost::json::array& requests = guild.at("Requests").as_array();
      // Asking the same guild again changes nothing and is still answered with Ok, so the leaders
      // see one request per player.
      if (!Has(requests, ctx.ID())) requests.push_back(boost::json::value(ctx.ID()));
      return Reply::Ok();
    }
  }
}

// A join from another player's chat line or card, which names the player
// by display name: a request in that player's guild, with the checks of a
// join by the guild's id. Refusals carry the text key the client shows.
Reply JoinTargetAccountGuild(Context& ctx) {
  const auto refuse = [](std::string_view inKey) { return Reply::Error("GuildError", inKey); };
  const std::string name = Text(ctx.data, "TargetAID");
  // An empty name is not looked up at all, so it ends in the target-not-found refusal. When
  // several accounts share the name, the last key found is taken.
  const std::vector<std::string> named =
      name.empty() ? std::vector<std::string>() : ctx.accounts.KeysBy(SocialAccounts::kByName, name);
  const boost::json::object* other = named.empty() ? nullptr : &std::as_const(ctx.accounts).at(named.back());
  // Naming oneself is answered like an unknown player.
  if (!other || other == &ctx.account) return refuse("ErrorTargetNotFound");
  if (ctx.Guild()) return refuse("ErrorAlreadyInGuild");
  auto guild = ctx.store.guilds.find(Text(InfoOf(*other), "Guild"));
  if (guild == ctx.store.guilds.end()) return refuse("ErrorTargetNoGuild");
  // Join reads the guild's id from the request data, while this request carries a player's name,
  // so a small request is built in its place. It has to stay alive as long as the second context,
  // which refers to it.
  const boost::json::object byID{{"_id", guild->first}};
  Context join{byID, ctx.account, ctx.accounts, ctx.store, ctx.content, ctx.now, ctx.grant};
  Reply reply = Join(join);
  // Join's own refusals are ids; the card shows a text key.
  if (reply.body.starts_with("GuildJoinNotAllowError")) return refuse("UI_GuildError_GuildJoinNotAllowError");
  if (reply.body.starts_with("GuildError")) return refuse("UI_GuildError_GuildError");
  // What is left is a success: the guild when the player was let in, or a plain Ok when a request
  // was filed.
  return reply;
}

// The client's page of the guild list, and its step between pages (one
// less, so pages overlap by a guild).
constexpr std::size_t kGuildPage = 100;

// The guilds offered to join: the page from the step, or (with a text
// searched) a page of the guilds whose name holds it, in id order; and
// those the player asked.
Reply GuildsToJoin(Context& ctx, std::string_view inNamePart) {
  const KeptMap<boost::json::object>& guilds = ctx.store.guilds;
  boost::json::array offered;
  if (inNamePart.empty()) {
    // A negative step becomes 0; cast to an unsigned size as it stands, it would be an enormous
    // offset.
    const std::size_t from = static_cast<std::size_t>(std::max<std::int64_t>(0, Number(ctx.data, "QueryStep")));
    for (const auto& entry : ctx.store.listed->Page(from, kGuildPage)) offered.push_back(GuildJson(guilds.at(entry.key)));
  } else {
    // The names' pieces narrow the guilds read to those holding the
    // search's rarest piece.
    std::string_view piece = inNamePart.substr(0, GuildStore::kNamePiece);
    // Slides over the search text and keeps the piece that the fewest names contain. If pieces
    // were three bytes long, "wolves" would be tried as "wol", "olv", "lve" and "ves". A text no
    // longer than one piece skips the loop and is looked up whole, which works because the index
    // holds the shorter pieces too.
    for (std::size_t at = 1; at + GuildStore::kNamePiece <= inNamePart.size(); ++at) {
      const std::string_view other = inNamePart.substr(at, GuildStore::kNamePiece);
      if (guilds.CountBy(GuildStore::kByNamePiece, other) < guilds.CountBy(GuildStore::kByNamePiece, piece)) piece = other;
    }
    guilds.VisitBy(GuildStore::kByNamePiece, piece, [&](const std::string&, const boost::json::object& inGuild) {
      // Holding the piece does not mean holding the whole text, so each candidate's name is
      // searched in full before it is offered.
      if (Text(inGuild, "GuildName").find(inNamePart) != std::string::npos) offered.push_back(GuildJson(inGuild));
      // Returning false ends the visit, so the search stops as soon as one page is full.
      return offered.size() < kGuildPage;
    });
  }
  boost::json::array asked;
  // The player's own requests follow the same name filter but are not cut to a page.
  for (const std::string& id : guilds.KeysBy(GuildStore::kByAsker, ctx.ID()))
    if (inNamePart.empty() || Text(guilds.at(id), "GuildName").find(inNamePart) != std::string::npos)
      asked.push_back(GuildJson(guilds.at(id)));
  return Reply::Json({{"Guilds", std::move(offered)}, {"Requests", std::move(asked)}});
}

// A leaders' route on the account's guild.
template <class F>
Reply AsLeaders(Context& ctx, F&& inAction) {
  // Runs the action only after the guild is found and the caller is its leader or vice leader, so
  // the actions may use the guild without testing it again.
  boost::json::object* guild = ctx.Guild();
  if (!guild) return Refuse("GuildError");
  if (!ctx.IsLeaders(*guild)) return Refuse("PermissionCheckError");
  return inAction(*guild);
}

Reply Members(Context& ctx) {
  boost::json::object* guild = ctx.Guild();
  // A player without a guild gets an empty list here and not a refusal, unlike the routes that
  // change a guild.
  if (!guild) return Reply::Json({{"Members", boost::json::array()}});
  return Reply::Json({{"Guild", GuildJson(*guild)},
                      {"Members", Infos(ctx, guild->at("Members").as_array()).at("Accounts")},
                      {"CheckinResult", CheckinResult(ctx, *guild)}});
}

Reply Leave(Context& ctx) {
  boost::json::object* guild = ctx.Guild();
  if (!guild) return Refuse("GuildError");
  boost::json::array& members = guild->at("Members").as_array();
  // A leader may go only as the last member, so a guild with members left keeps a leader. The
  // others have to be handed the post through Appoint first.
  if (Text(*guild, "Leader") == ctx.ID() && members.size() > 1) return Refuse("LeaderError");
  Erase(members, ctx.ID());
  if (Text(*guild, "ViceLeader") == ctx.ID()) (*guild)["ViceLeader"] = "";
  // The last one out takes the guild along. Both guild and members point into the erased entry, so
  // nothing below may read them; clearing the account's side needs neither.
  if (members.empty()) ctx.store.guilds.erase(Text(*guild, "_id"));
  SetMembership(ctx.account, nullptr);
  return Reply::Ok();
}

// Records the day, then pays three things: coins to the member, points to the guild, and the
// reward row for yesterday's turnout. It expects ctx.grant to hold a function.
Reply Checkin(Context& ctx) {
  boost::json::object* guild = ctx.Guild();
  if (!guild) return Refuse("GuildError");
  boost::json::object& checkins = guild->at("Checkins").as_object();
  const std::int64_t day = DayOf(ctx.now);
  std::int64_t last = -1;
  // Read before the entry is overwritten, since this day becomes the second half of the new pair.
  // A member who checked in on day 99 holds [100, 99] after day 100.
  if (const boost::json::value* held = checkins.if_contains(ctx.ID())) last = CheckinDays(*held).first;
  if (last == day) return Refuse("Checked Error");
  checkins[ctx.ID()] = boost::json::array{day, last};
  // Taken after the entry is written, so the answer shows the caller as checked in. Today's
  // check-in doesn't alter yesterday's count, which the reward below is based on.
  boost::json::object result = CheckinResult(ctx, *guild);
  boost::json::array items{ctx.grant(ctx.account, "1", kCheckinCoins)};
  (*guild)["Point"] = Number(*guild, "Point") + kCheckinGuildPoints;
  // The points went to the guild and not to the account, so this line is made by hand with an
  // empty id, just to be shown among the rewards.
  items.push_back(boost::json::object{{"_id", ""}, {"_StaticID", kGuildPointItem}, {"Count", kCheckinGuildPoints}});
  // The reward row of the guild's level that the day before's check-ins
  // reach, rolled from a seed of the member and the day.
  const std::int64_t yesterday = Number(result, "AllLastdayCheckinCount");
  // The last row whose count is reached wins, so the rows have to stand in rising order in the
  // table. With rows for 0, 5 and 10 check-ins and 7 yesterday, the row for 5 is paid. No matching
  // row leaves the text empty and nothing is rolled.
  std::string drop;
  if (auto rows = ctx.content.checkinRewards.find(Number(*guild, "Level")); rows != ctx.content.checkinRewards.end())
    for (const auto& [count, id] : rows->second)
      if (count <= yesterday) drop = id;
  if (!drop.empty() && ctx.content.drops) {
    std::mt19937_64 dice(std::hash<std::string>{}(ctx.ID() + "/checkin/" + std::to_string(day)));
    for (const DroppedItem& item :
         RollDrop(*ctx.content.drops, drop, dice, Text(ctx.account, "VersionControlInfo")))
      items.push_back(ctx.grant(ctx.account, item.itemID, item.count));
  }
  result["Items"] = std::move(items);
  return Reply::Json(result);
}

// The first stack of the item: its count, and taking from it (a stack run
// out is removed).
boost::json::object* StackOf(boost::json::object& ioAccount, std::string_view inItemID) {
  // The pointer leads into the Items array and holds only until that array gains or loses an
  // entry.
  for (boost::json::value& item : ArrayAt(ioAccount, "Items"))
    if (item.is_object() && Text(item.as_object(), "_StaticID") == inItemID) return &item.as_object();
  return nullptr;
}

// Shows the skill levels for the query route and raises one skill for any other route name that
// gets here. Id, top level and price are all checked before points are taken and the level is
// written.
Reply ActivitySkillRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                         const GuildContent& inContent) {
  boost::json::object& skills = ObjectAt(ObjectAt(ioAccount, "GuildActivityQuestSkillData"), "SkillLv");
  if (inRoute == "GuildActivitySkillHandler.QueryData") return Reply::Json({{"SkillLv", skills}});
  const std::string id = Text(inData, "Skill");
  auto row = inContent.activitySkillMaxLv.find(id);
  if (row == inContent.activitySkillMaxLv.end()) return Refuse("Error_SkillID");
  const boost::json::value* held = skills.if_contains(id);
  // A skill not raised yet, or stored as something other than a number, counts as level 0.
  const std::int64_t level = held && held->is_number() ? held->to_number<std::int64_t>() : 0;
  if (level >= row->second) return Refuse("Error_MaxLv");
  // Prices are listed under the level being reached: going from 2 to 3 reads the row for 3. A
  // level without a row is free.
  auto price = inContent.activitySkillCosts.find(level + 1);
  const std::int64_t cost = price == inContent.activitySkillCosts.end() ? 0 : price->second;
  boost::json::object* points = StackOf(ioAccount, kGuildContributionItem);
  // A free step works even for an account that holds no contribution item at all.
  if (cost > 0 && (!points || Number(*points, "Count") < cost)) return Refuse("Error_PointNotEnough");
  if (points && cost > 0) {
    (*points)["Count"] = Number(*points, "Count") - cost;
    if (Number(*points, "Count") <= 0) {
      boost::json::array& items = ArrayAt(ioAccount, "Items");
      // The stack is found again by its address, not by its item id, because another stack of the
      // same item could match the id.
      for (auto it = items.begin(); it != items.end(); ++it)
        if (it->is_object() && &it->as_object() == points) {
          items.erase(it);
          // The loop has to stop here: erasing has made the iterator and the points pointer
          // invalid.
          break;
        }
    }
  }
  skills[id] = level + 1;
  return Reply::Json({{"SkillLv", skills}});
}


// A bit set by quest id as the account copy's Base64 text.
struct QuestBits {
  // Eight quests to a byte, the lowest id in the lowest bit. Quest 10 is in byte 1 (10 / 8) as bit
  // 2 (10 % 8), so its mask is 4.
  std::vector<std::uint8_t> bytes;
  explicit QuestBits(std::string_view inText) : bytes(DecodeBase64(inText)) {}
  // A negative id, or one past the end of the bytes, reads as not set, so a short text needs no
  // padding.
  bool Has(std::int64_t inID) const {
    const auto byte = static_cast<std::size_t>(inID / 8);
    return inID >= 0 && byte < bytes.size() && (bytes[byte] & (1u << (inID % 8)));
  }
  // Expects an id of 0 or more. The ids set here come from the donation table, where
  // ReadGuildContent skips ids of 0 or less.
  void Set(std::int64_t inID) {
    const auto byte = static_cast<std::size_t>(inID / 8);
    // The set grows as far as needed: setting quest 10 in an empty set makes two bytes, 0 and 4.
    if (bytes.size() <= byte) bytes.resize(byte + 1, 0);
    bytes[byte] = static_cast<std::uint8_t>(bytes[byte] | (1u << (inID % 8)));
  }
  std::string Text() const { return Base64(bytes); }
};

// The member's donation state, rolled for the day when it is from an
// earlier game day or offers nothing: two quests of each level group (all
// when fewer) among the rows the account level may take.
boost::json::object& DonationState(boost::json::object& ioAccount, const GuildContent& inContent, std::int64_t inNow,
                                   bool inForceRoll) {
  boost::json::object& state = ObjectAt(ioAccount, "GuildAccountInfo");
  const std::int64_t day = DayOf(inNow);
  // Today's state is handed back untouched, which keeps the finished quests. A forced roll goes
  // past this test and clears them.
  if (!inForceRoll && Number(ioAccount, "GuildQuestDay") == day && !Text(state, "OpenQuests").empty()) return state;
  const std::int64_t level = Number(InfoOf(ioAccount), "Level");
  std::map<std::int64_t, std::vector<std::int64_t>> groups;
  for (const auto& [id, quest] : inContent.donations)
    if (quest.minLevel <= level && level <= quest.maxLevel) groups[quest.level].push_back(id);
  // The seed is made of the day and the member, so rolling again on the same day from the same
  // rows gives the same offers, while another member or another day gets a different shuffle.
  std::mt19937_64 random(static_cast<std::uint64_t>(day) * 7919u + std::hash<std::string>{}(Text(InfoOf(ioAccount), "_id")));
  QuestBits open("");
  // The groups are walked in rising level order, which keeps the random draws in the same sequence
  // each time. After the shuffle, the first two ids are opened: two out of a group of five, or the
  // single one of a group of one.
  for (auto& [group, ids] : groups) {
    std::shuffle(ids.begin(), ids.end(), random);
    for (std::size_t i = 0; i < ids.size() && i < 2; ++i) open.Set(ids[i]);
  }
  state["_id"] = Text(InfoOf(ioAccount), "_id");
  // The contribution total carries over from day to day; the finished quests and the offers start
  // anew.
  state["Contribute"] = Number(state, "Contribute");
  state["QuestTime"] = DateText(inNow);
  state["Quests"] = "";
  state["OpenQuests"] = open.Text();
  // The day is kept on the account beside the state and not in it, so the state sent to the client
  // doesn't carry it.
  ioAccount["GuildQuestDay"] = day;
  return state;
}

// Takes units from the stack of that unique id; a stack run out leaves.
void TakeStack(boost::json::object& ioAccount, std::string_view inUID, std::int64_t inCount) {
  boost::json::array& items = ArrayAt(ioAccount, "Items");
  for (auto it = items.begin(); it != items.end(); ++it) {
    // Matches the stack's own id, not its item id. An id that isn't held falls through the loop
    // and nothing is taken.
    if (!it->is_object() || Text(it->as_object(), "_id") != inUID) continue;
    const std::int64_t left = Number(it->as_object(), "Count") - inCount;
    // A stack of 5 with 3 taken keeps 2; taking 5 or more removes the entry. The return right
    // after matters, since erasing invalidates the iterator.
    if (left <= 0) items.erase(it);
    else it->as_object()["Count"] = left;
    return;
  }
}

// Finds one particular stack by its own id, where StackOf finds the first stack of an item.
boost::json::object* StackByUID(boost::json::object& ioAccount, std::string_view inUID) {
  for (boost::json::value& item : ArrayAt(ioAccount, "Items"))
    if (item.is_object() && Text(item.as_object(), "_id") == inUID) return &item.as_object();
  return nullptr;
}

}  // namespace

// Shows, resets or completes a member's daily donation quests. For a completion, the quest, the
// ids handed in and the amounts are all checked before the first item is taken, so a refusal costs
// the member nothing.
Reply GuildQuestRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                      const GuildContent& inContent, std::int64_t inNow, const GuildGrant& inGrant) {
  if (Text(InfoOf(ioAccount), "Guild").empty()) return Refuse("GuildError");
  if (inRoute == "GuildQuestHandler.QueryQuest") return Reply::Json(DonationState(ioAccount, inContent, inNow, false));
  if (inRoute == "GuildQuestHandler.GM_ResetQuesr") return Reply::Json(DonationState(ioAccount, inContent, inNow, true));
  if (inRoute != "GuildQuestHandler.QuestRequest") return Reply::Error("NoRoute", std::string(inRoute));
  // Rolled over first, so a request sent after the day has changed is judged by today's offers and
  // not by yesterday's.
  boost::json::object& state = DonationState(ioAccount, inContent, inNow, false);
  const std::int64_t id = Number(inData, "QuestID");
  auto quest = inContent.donations.find(id);
  QuestBits done(Text(state, "Quests"));
  // An unknown quest, one not offered today and one already finished all get the same answer.
  if (quest == inContent.donations.end() || !QuestBits(Text(state, "OpenQuests")).Has(id) || done.Has(id))
    return Refuse("Completed");
  // The unique ids handed in, each once and each held.
  std::vector<std::string> uids;
  if (const boost::json::value* items = inData.if_contains("Items"); items && items->is_array())
    for (const boost::json::value& uid : items->as_array())
      if (uid.is_string() && std::find(uids.begin(), uids.end(), std::string(uid.as_string())) == uids.end())
        uids.emplace_back(uid.as_string());
  // Each id is confirmed here, which is why the lookup below may use its result without a null
  // test.
  for (const std::string& uid : uids)
    if (!StackByUID(ioAccount, uid)) return Refuse("ItemError");
  boost::json::object cost;
  const GuildContent::Donation& row = quest->second;
  // One id for a row that names an item means paying from a stack: a row asking for 20 takes 20
  // units from that single stack, which must hold the right item and enough of it.
  if (!row.itemID.empty() && uids.size() == 1) {
    const boost::json::object& stack = *StackByUID(ioAccount, uids.front());
    if (Text(stack, "_StaticID") != row.itemID || Number(stack, "Count") < row.count) return Refuse("ItemError");
    cost[uids.front()] = row.count;
  } else {
    // Pieces handed in separately cost one unit each, so a row of 3 needs three different ids. The
    // list has no doubles by now, so repeating an id doesn't help to reach the count.
    if (static_cast<std::int64_t>(uids.size()) < row.count) return Refuse("ItemError");
    for (const std::string& uid : uids) cost[uid] = 1;
  }
  for (const auto& [uid, count] : cost) TakeStack(ioAccount, uid, count.as_int64());
  done.Set(id);
  // The bit set is a decoded copy, so the new bit counts only once its text is written back to the
  // state.
  state["Quests"] = done.Text();
  state["Contribute"] = Number(state, "Contribute") + inContent.donationContribution;
  boost::json::array granted;
  // Without a grant function the quest still completes and the contribution total still grows;
  // just the items are left out.
  if (inGrant) {
    granted.push_back(inGrant(ioAccount, std::string(kGuildContributionItem), inContent.donationContribution));
    // The row's reward, rolled from a seed of the member, the quest and the
    // day, so a replayed request pays what the first did.
    if (!row.dropID.empty() && inContent.drops) {
      std::mt19937_64 dice(std::hash<std::string>{}(Text(InfoOf(ioAccount), "_id") + "/donation/" +
                                                    std::to_string(id) + "/" + std::to_string(DayOf(inNow))));
      for (const DroppedItem& item :
           RollDrop(*inContent.drops, row.dropID, dice, Text(ioAccount, "VersionControlInfo")))
        granted.push_back(inGrant(ioAccount, item.itemID, item.count));
    }
  }
  return Reply::Json({{"Info", state}, {"Items", std::move(granted)}, {"CostItems", std::move(cost)}});
}

namespace {

// 0001-01-01 to the epoch in 100-nanosecond ticks.
constexpr std::int64_t kEpochTicks = 621355968000000000;
// The guilds the world's ranking lists.
constexpr std::size_t kGuildRankRows = 50;

// The week's boss stage of every guild; empty without one.
std::string GuildBossScene(const GuildContent& inContent) {
  return inContent.bossScenes.empty() ? std::string() : inContent.bossScenes.front();
}

// The guild's own side of the guild boss week: the members' damage on its
// boss, with what the GM routes set.
boost::json::object GuildBossOwn(boost::json::object& ioAccount, const GuildContent& inContent,
                                 std::int64_t inGuildDamage) {
  // The guild's damage is handed in because the caller may have summed it over the members. The
  // week, the points and the end time are read from the asking account's own record.
  boost::json::object& boss = ObjectAt(ioAccount, "DevGuildBoss");
  boost::json::object own{{"Guild", Text(InfoOf(ioAccount), "Guild")},
                          {"GuildName", Text(InfoOf(ioAccount), "GName")},
                          {"Scene", GuildBossScene(inContent)},
                          {"IsOpen", true},
                          {"Week", Number(boss, "Week")},
                          {"NowScore", Number(boss, "BPoint")},
                          {"Damage", inGuildDamage}};
  // Sent only after GM_SetEndTime has set one; otherwise the field is missing from the answer.
  if (boss.contains("EndTime")) own["EndTime"] = Text(boss, "EndTime");
  return own;
}

// A member's record of the guild boss week; empty before its first.
const boost::json::object& GuildBossOf(const boost::json::object& inMember) {
  // Static, because the function returns a reference and the empty object has to outlive the call.
  static const boost::json::object kNone;
  const boost::json::value* boss = inMember.if_contains("DevGuildBoss");
  return boss && boss->is_object() ? boss->get_object() : kNone;
}

// A member's damage on its guild's boss: what it dealt for another guild
// it has left counts for none.
std::int64_t GuildBossDamageOf(const boost::json::object& inMember) {
  const boost::json::object& boss = GuildBossOf(inMember);
  // A record without a guild name, such as one started by GM_GuildBossDamage, counts for the
  // member's present guild.
  if (boss.contains("Guild") && Text(boss, "Guild") != Text(InfoOf(inMember), "Guild")) return 0;
  return Number(boss, "Damage");
}

// A member's line of the week: its damage on the boss (its whole week's
// too, one boss a week) and its best battle.
boost::json::object GuildBossLine(const boost::json::object& inMember, const GuildContent& inContent) {
  const boost::json::object& info = InfoOf(inMember);
  // Goes through the guild check, so a member who has changed guilds shows 0 here, in line with
  // the total the caller adds up. The best battle below then falls to 0 as well, whatever the old
  // record says.
  const std::int64_t damage = GuildBossDamageOf(inMember);
  const boost::json::object& boss = GuildBossOf(inMember);
  return {{"_id", "gboss-" + Text(info, "_id")},
          {"AID", Text(info, "_id")},
          {"Name", Text(info, "Name")},
          {"GName", Text(info, "GName")},
          {"Level", Number(info, "Level")},
          {"HeadPic", Text(info, "HeadPic")},
          {"HeadFrame", Text(info, "HeadFrame")},
          {"GBossID", GuildBossScene(inContent)},
          {"Week", Number(boss, "Week")},
          {"Damage", damage},
          // The GM's damage is no battle: until one comes, the best is the whole.
          {"MaxDamage", damage > 0 && boss.contains("MaxDamage") ? Number(boss, "MaxDamage") : damage},
          {"AllDamage", damage}};
}

}  // namespace

// Tries the route names in blocks: skills, boss queries, the boss's GM routes, then the activity
// quests. A null inAccounts is allowed and means the answers are built from the asking account
// alone.
Reply GuildActivityRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                         const GuildContent& inContent, SocialAccounts* inAccounts, const GuildGrant& inGrant) {
  if (inRoute.starts_with("GuildActivitySkillHandler.")) return ActivitySkillRoute(inRoute, inData, ioAccount, inContent);
  if (inRoute == "GuildBossHandler.QueryGuildBossDatas") {
    // The guild's week: its members' battles on its boss, against a fixed
    // sample rival.
    const std::string guild = Text(InfoOf(ioAccount), "Guild");
    // Without a guild or a boss stage the answer is an empty object and not a refusal.
    if (guild.empty() || GuildBossScene(inContent).empty()) return Reply::Json(boost::json::object());
    auto damage = [](const char* inID, std::int64_t inTotal) {
      return boost::json::object{{"_id", inID}, {"Name", inID}, {"AllDamage", inTotal}, {"Damage", inTotal}};
    };
    // The asker's line first, then every other member who has fought.
    boost::json::array lines{GuildBossLine(ioAccount, inContent)};
    // Starts from the asker's own damage and grows in the loop, so it equals the sum of the lines
    // sent. With 50 for the asker and others at 30 and 0, the guild has 80 and two lines.
    std::int64_t guildDamage = GuildBossDamageOf(ioAccount);
    if (inAccounts)
      for (const std::string& id : inAccounts->KeysBy(SocialAccounts::kByGuild, guild)) {
        const boost::json::object& other = std::as_const(*inAccounts).at(id);
        if (&other == &ioAccount) continue;
        // The address test above misses an asker whose object is not the one in the store;
        // comparing ids keeps such an account from being counted twice.
        if (Text(InfoOf(other), "_id") == Text(InfoOf(ioAccount), "_id")) continue;
        const std::int64_t theirs = GuildBossDamageOf(other);
        if (theirs <= 0) continue;
        guildDamage += theirs;
        lines.push_back(GuildBossLine(other, inContent));
      }
    boost::json::object own = GuildBossOwn(ioAccount, inContent, guildDamage);
    // The rival's total of 120 is the sum of its two sample lines below, 80 and 40, so a change to
    // one needs a change to the other.
    boost::json::object rival{{"Guild", "rival"}, {"GuildName", "Rivals"}, {"Icon", "SignWolf-FrameSilver-BGRed"},
                              {"Scene", GuildBossScene(inContent)}, {"IsOpen", true}, {"NowScore", 120}, {"Damage", 120}};
    return Reply::Json({{"Data", boost::json::object{{"Info", own}, {"Enemy", rival}, {"Damages", std::move(lines)},
                                                      {"EnemyDamages", boost::json::array{damage("r1", 80), damage("r2", 40)}}}}});
  }
  if (inRoute == "GuildBossHandler.QueryGuildBossRanking") return Reply::Json({{"Guilds", boost::json::array()}});
  // The GM routes of the guild boss (only GM accounts get this far): the
  // guild's points, a battle's damage, the end of the week and a new week.
  if (inRoute.starts_with("GuildBossHandler.GM_")) {
    if (Text(InfoOf(ioAccount), "Guild").empty()) return Refuse("GuildError");
    boost::json::object& boss = ObjectAt(ioAccount, "DevGuildBoss");
    if (inRoute == "GuildBossHandler.GM_SetGildBPoint") {
      // A negative number is stored as 0.
      boss["BPoint"] = std::max<std::int64_t>(0, Number(inData, "BPoint"));
      return Reply::Ok();
    }
    if (inRoute == "GuildBossHandler.GM_GuildBossDamage") {
      // Adds to what is there, and a negative amount adds nothing. No best battle is written,
      // which GuildBossLine allows for.
      boss["Damage"] = Number(boss, "Damage") + std::max<std::int64_t>(0, Number(inData, "Damage"));
      return Reply::Json(GuildBossOwn(ioAccount, inContent, Number(boss, "Damage")));
    }
    if (inRoute == "GuildBossHandler.GM_SetEndTime") {
      // 100-nanosecond ticks since 0001-01-01, on the game clock.
      const std::int64_t ticks = Number(inData, "EndTime");
      // The epoch itself and anything earlier is refused, so the seconds worked out below can't be
      // negative.
      if (ticks <= kEpochTicks) return Refuse("Data error");
      // Ten million ticks make a second: 621355968600000000 less the epoch's ticks is 600000000,
      // which is 60 seconds after the epoch.
      boss["EndTime"] = DateText((ticks - kEpochTicks) / 10000000);
      return Reply::Ok();
    }
    if (inRoute == "GuildBossHandler.GM_ChangeGuildBossToNextWeek") {
      const std::int64_t week = Number(boss, "Week") + 1;
      // The record is replaced by one holding just the new week, which drops the damage, the best
      // battle, the points and the end time together.
      boss = boost::json::object{{"Week", week}};
      return Reply::Ok();
    }
    return Reply::Error("NoRoute", std::string(inRoute));
  }
  const std::string guild = Text(InfoOf(ioAccount), "Guild");
  // Two different ids are nested here: the outer one is the activity row and the inner one the
  // quest it stands for. ResolveQuest uses the inner id to test completion and the outer one to
  // find the score.
  auto slot = [](std::int64_t inID, std::int64_t inQuest) {
    return boost::json::object{{"StaticID", inID}, {"QuestData", boost::json::object{{"StaticID", inQuest}, {"Value", 0}}}};
  };
  // The week's state of a member: taken quests and the one in hand.
  boost::json::object& member = ObjectAt(ioAccount, "GuildActivityQuestMember");
  // Written again on each call, so the record follows the account into a new guild while its quest
  // and score stay.
  member["AID"] = Text(InfoOf(ioAccount), "_id");
  member["Guild"] = guild;
  if (inRoute.starts_with("GuildActivityQuestHandler.") && guild.empty()) return Reply::Json({{"GuildError", true}});
  if (inRoute == "GuildActivityQuestHandler.QueryMemberActivityQuest") return Reply::Json(member);
  // The GM's reset (only GM accounts get this far): the member's week
  // starts over and the guild's quests are dealt again.
  if (inRoute == "GuildActivityQuestHandler.GMResetQeust") {
    // Drops the quest in hand, the count and the score, then goes on into the next block, which
    // answers with the quest list.
    member = boost::json::object{{"AID", Text(InfoOf(ioAccount), "_id")}, {"Guild", guild}};
  }
  if (inRoute == "GuildActivityQuestHandler.QueryGuildActivityQuest" || inRoute == "GuildActivityQuestHandler.ResetQeust" ||
      inRoute == "GuildActivityQuestHandler.GMResetQeust") {
    boost::json::array pool;
    // Every member quest of the table is offered, each starting at value 0. The guild's own quest
    // is the first of its table, and the field is left out when there is none.
    for (const auto& [id, quest] : inContent.memberQuests) pool.push_back(slot(id, quest));
    boost::json::object info{{"Guild", guild}, {"Quests", pool}};
    if (!inContent.guildQuests.empty())
      info["NowQuest"] = slot(inContent.guildQuests.begin()->first, inContent.guildQuests.begin()->second);
    return Reply::Json(info);
  }
  if (inRoute == "GuildActivityQuestHandler.MemberGetQeust") {
    const std::int64_t id = Number(inData, "StaticID");
    auto row = inContent.memberQuests.find(id);
    if (row == inContent.memberQuests.end()) return Refuse("Error_QuestID");
    // One quest at a time: the one in hand has to be given up or resolved before another is taken.
    if (member.contains("NowQuest")) return Refuse("HasQuest");
    member["QuestCount"] = Number(member, "QuestCount") + 1;
    member["NowQuest"] = slot(id, row->second);
    return Reply::Json({{"MInfo", member}});
  }
  if (inRoute == "GuildActivityQuestHandler.GiveUpQuest") {
    // Does nothing when no quest is in hand. The count of quests taken isn't given back.
    member.erase("NowQuest");
    return Reply::Json(member);
  }
  if (inRoute == "GuildActivityQuestHandler.ResolveQuest") {
    const boost::json::value* now = member.if_contains("NowQuest");
    if (!now || !now->is_object()) return Refuse("ErrorNoQuest");
    // The quest's value is what the quest routes counted while it was held.
    const boost::json::value* quest = now->as_object().if_contains("QuestData");
    // Without a loaded quest table nothing can be shown to be complete, so that case is refused
    // like an unfinished quest.
    if (!quest || !quest->is_object() || !inContent.quests ||
        !IsQuestComplete(*inContent.quests, static_cast<int>(Number(quest->as_object(), "StaticID")),
                         Number(quest->as_object(), "Value")))
      return Refuse("ErrorNotComplate");
    // Looked up before the quest is erased, because now points into the member's record and is
    // gone after the next step. A row without a score is worth 0 points.
    auto score = inContent.questScores.find(Number(now->as_object(), "StaticID"));
    const std::int64_t points = score == inContent.questScores.end() ? 0 : score->second;
    member.erase("NowQuest");
    member["Score"] = Number(member, "Score") + points;
    boost::json::array paid;
    if (inGrant && points > 0) paid.push_back(inGrant(ioAccount, std::string(kGuildContributionItem), points));
    return Reply::Json({{"MInfo", member}, {"Items", std::move(paid)}});
  }
  if (inRoute == "GuildActivityQuestHandler.QueryMemberGuildRank") {
    // The guild's members' records; this account's own as it stands now.
    auto row = [](const boost::json::object& inAccount, const boost::json::object& inMember) {
      // Starts from a copy of the record and then sets the id and the score, so a member who has
      // no record yet still gets a usable line.
      boost::json::object out = inMember;
      out["AID"] = Text(InfoOf(inAccount), "_id");
      out["Score"] = Number(inMember, "Score");
      return out;
    };
    boost::json::array list{row(ioAccount, member)};
    if (inAccounts)
      for (const std::string& id : inAccounts->KeysBy(SocialAccounts::kByGuild, guild)) {
        const boost::json::object& other = std::as_const(*inAccounts).at(id);
        // The asker's line is already first in the list.
        if (&other == &ioAccount) continue;
        const boost::json::value* record = other.if_contains("GuildActivityQuestMember");
        list.push_back(row(other, record && record->is_object() ? record->as_object() : boost::json::object()));
      }
    return Reply::Json({{"List", std::move(list)}});
  }
  if (inRoute == "GuildActivityQuestHandler.QueryGuildWorldRank") {
    // The guilds by their members' sum, the best first; the asker's guild's
    // place whatever it is. A guild's name is its first member's view of it.
    boost::json::array list;
    // Stays 1 when the totals have no entry for the asker's guild, or when there are no other
    // accounts to compare with.
    std::int64_t myRank = 1;
    if (inAccounts) {
      const SocialAccounts& accounts = *inAccounts;
      const auto nameOf = [&](const std::string& inGuild) {
        auto first = accounts.FindBy(SocialAccounts::kByGuild, inGuild);
        return first != accounts.end() ? Text(InfoOf(first->second), "GName") : std::string();
      };
      const KeptTotals<boost::json::object>& scores = accounts.GuildScores();
      // The totals are kept per guild and read a page at a time, so the list is cut at its limit
      // without adding up the accounts here.
      for (const auto& total : scores.Page(0, kGuildRankRows))
        list.push_back(boost::json::object{{"Guild", total.text}, {"GName", nameOf(total.text)}, {"Score", total.sum}});
      // Places count from 0 and ranks from 1, so the best guild's place 0 is shown as rank 1.
      if (const auto own = scores.Of(guild)) myRank = static_cast<std::int64_t>(own->place) + 1;
    } else {
      list.push_back(boost::json::object{{"Guild", guild}, {"GName", Text(InfoOf(ioAccount), "GName")},
                                         {"Score", Number(member, "Score")}});
    }
    return Reply::Json({{"List", std::move(list)}, {"MyRank", myRank}});
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

// Loads the guild tables from the content folder. An empty path gives the defaults of
// GuildContent, and a row that lacks what it needs is skipped or filled with a fallback, so one
// bad row doesn't stop the load.
GuildContent ReadGuildContent(const std::filesystem::path& inContent) {
  GuildContent content;
  if (inContent.empty()) return content;
  for (const auto& row : ReadContentTable(inContent / "StaticData" / "Guild.txt")) {
    // The fallback covers three cases: a missing column, an empty cell and text that is no number.
    const auto cell = [&](const char* key, std::int64_t fallback) {
      auto it = row.find(key);
      return it == row.end() || it->second.empty() ? fallback : ParseNumber(it->second, fallback);
    };
    const std::int64_t level = cell("Level", 0);
    // The values go in the order cost, skill cost, member count. A level that doesn't state its
    // places gets 30.
    if (level > 0) content.levels[level] = {cell("Cost", 0), cell("SkillCost", 0), cell("MemberCount", 30)};
  }
  for (const auto& row : ReadContentTable(inContent / "StaticData" / "GuildActivityQuest.txt")) {
    const auto cell = [&](const char* key) {
      auto it = row.find(key);
      return it == row.end() || it->second.empty() ? std::int64_t{0} : ParseNumber(it->second, 0);
    };
    if (cell("ID") <= 0) continue;
    (cell("Type") == 1 ? content.guildQuests : content.memberQuests)[cell("ID")] = cell("QuestID");
    content.questScores[cell("ID")] = cell("Score");
  }
  for (const auto& row : ReadContentTable(inContent / "StaticData" / "GuildCheckinReward.txt")) {
    const auto level = row.find("Level");
    const auto count = row.find("Count");
    const auto drop = row.find("DropID");
    if (level == row.end() || count == row.end() || drop == row.end() || drop->second.empty()) continue;
    // Appended in table order, which Checkin depends on when it takes the last row that is
    // reached.
    content.checkinRewards[ParseNumber(level->second, 0)].emplace_back(ParseNumber(count->second, 0), drop->second);
  }
  for (const auto& row : ReadContentTable(inContent / "StaticData" / "GuildQuest.txt")) {
    const auto cell = [&](const char* key, std::int64_t fallback) {
      auto it = row.find(key);
      return it == row.end() || it->second.empty() ? fallback : ParseNumber(it->second, fallback);
    };
    const std::int64_t id = cell("ID", 0);
    if (id <= 0) continue;
    auto item = row.find("ItemID");
    auto drop = row.find("DropID");
    // A row without limits is open to account levels 1 to 999 and belongs to level group 1.
    content.donations[id] = {item == row.end() ? std::string() : item->second, cell("Count", 0), cell("Level", 1),
                             cell("AccountMinLevel", 1), cell("AccountMaxLevel", 999),
                             drop == row.end() ? std::string() : drop->second};
  }
  for (const auto& row : ReadContentTable(inContent / "StaticData" / "GuildActivityQuestSkill.txt")) {
    auto id = row.find("ID");
    auto top = row.find("MaxLv");
    if (id != row.end() && !id->second.empty() && top != row.end())
      content.activitySkillMaxLv[id->second] = ParseNumber(top->second, 0);
  }
  for (const auto& row : ReadContentTable(inContent / "StaticData" / "GuildActivityQuestSkillLevel.txt")) {
    auto level = row.find("Level");
    auto cost = row.find("Cost");
    // Stored under the level being reached, which is how ActivitySkillRoute looks it up.
    if (level != row.end() && cost != row.end())
      content.activitySkillCosts[ParseNumber(level->second, 0)] = ParseNumber(cost->second, 0);
  }
  for (const auto& row : ReadContentTable(inContent / "StaticData" / "PUBLIC_VARIABLE.txt")) {
    auto name = row.find("VARIABLE");
    auto value = row.find("VALUE");
    // An unreadable value keeps the price that is already set instead of making a guild free.
    if (name != row.end() && value != row.end() && name->second == "CreateGuildGold")
      content.createGold = ParseNumber(value->second, content.createGold);
  }
  content.bossScenes = GuildBossScenes(inContent);
  return content;
}

// Two passes: the first gathers the activities of type Gboss, the second the scenes that name one
// of them. The scenes keep their table order, and the first of them becomes the boss stage in
// GuildBossScene.
std::vector<std::string> GuildBossScenes(const std::filesystem::path& inContent) {
  std::vector<std::string> scenes;
  if (inContent.empty()) return scenes;
  std::set<std::string> activities;
  // The rows are taken as changeable references because the bracket lookup adds a missing column
  // as empty text. Activities without an id stay out of the set, so a scene without an activity
  // can't match.
  for (auto& row : ReadContentTable(inContent / "StaticData" / "Activity.txt"))
    if (row["Type"] == "Gboss" && !row["ID"].empty()) activities.insert(row["ID"]);
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt"))
    if (!row["ID"].empty() && activities.contains(row["Activity"])) scenes.push_back(row["ID"]);
  return scenes;
}

// Adds a finished battle to the member's boss record and returns the damage that counted. The
// result is 0 for a player without a guild and for a battle on any other stage.
std::int64_t KeepGuildBossDamage(boost::json::object& ioAccount, const GuildContent& inContent, std::string_view inScene,
                                 std::int64_t inDamage) {
  // The test for an empty scene is needed because GuildBossScene is empty when no boss is set, and
  // two empty texts would otherwise match.
  if (Text(InfoOf(ioAccount), "Guild").empty() || inScene.empty() || inScene != GuildBossScene(inContent)) return 0;
  const std::int64_t counted = std::max<std::int64_t>(0, inDamage);
  const std::string guild = Text(InfoOf(ioAccount), "Guild");
  boost::json::object& boss = ObjectAt(ioAccount, "DevGuildBoss");
  // A new guild's boss starts the member's line afresh.
  if (boss.contains("Guild") && Text(boss, "Guild") != guild) boss = boost::json::object{{"Week", Number(boss, "Week")}};
  boss["Guild"] = guild;
  boss["Damage"] = Number(boss, "Damage") + counted;
  // The sum and the best are kept apart: battles of 50 and then 80 give a damage of 130 and a best
  // of 80.
  boss["MaxDamage"] = std::max(Number(boss, "MaxDamage"), counted);
  return counted;
}

// Picks the rule for one guild route by name and hands back its reply. The shared context refers
// to the arguments, and the lambdas run before this function returns, so their captured references
// stay valid.
Reply GuildRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount,
                 SocialAccounts& ioAccounts, GuildStore& ioStore, const GuildContent& inContent, std::int64_t inNow,
                 const GuildGrant& inGrant) {
  Context ctx{inData, ioAccount, ioAccounts, ioStore, inContent, inNow, inGrant};
  const std::string member = Text(inData, "MemberID");
  const std::string join = Text(inData, "JoinID");
  if (inRoute == "GuildHandler.Create") return Create(ctx);
  if (inRoute == "GuildHandler.Join") return Join(ctx);
  if (inRoute == "GuildHandler.QueryAccountJoinRequest") return GuildsToJoin(ctx, "");
  if (inRoute == "GuildHandler.QueryAccountJoinRequestByName") {
    const std::string name = Text(inData, "GuildName");
    // Refused here because GuildsToJoin takes an empty name as a request for the plain list.
    if (name.empty()) return Refuse("GuildError");
    return GuildsToJoin(ctx, name);
  }
  if (inRoute == "GuildHandler.DeleteAccountJoinRequest") {
    auto it = ioStore.guilds.find(Text(inData, "Guild"));
    // The player's own request is withdrawn, so the caller's id is checked and no right in the
    // guild is needed.
    if (it == ioStore.guilds.end() || !Has(it->second.at("Requests").as_array(), ctx.ID()))
      return Refuse("JoinNotExist");
    Erase(it->second.at("Requests").as_array(), ctx.ID());
    return Reply::Ok();
  }
  if (inRoute == "GuildHandler.QueryAllMember") return Members(ctx);
  if (inRoute == "GuildHandler.LeaveGuild") return Leave(ctx);
  if (inRoute == "GuildHandler.GetCheckinReward") return Checkin(ctx);
  if (inRoute == "GuildHandler.QueryGuildJoinRequest") {
    // Only the leaders see who asks; a member's guild reminder asks too and
    // is told of nobody.
    boost::json::object* guild = ctx.Guild();
    if (!guild) return Refuse("GuildError");
    if (!ctx.IsLeaders(*guild)) return Reply::Json(Infos(ctx, boost::json::array()));
    return Reply::Json(Infos(ctx, guild->at("Requests").as_array()));
  }
  if (inRoute == "GuildHandler.JoinTargetAccountGuild") return JoinTargetAccountGuild(ctx);
  // Turns down one request or all of them and answers with those that are left. Clearing an empty
  // list succeeds, while naming a player who hasn't asked is refused.
  if (inRoute == "GuildHandler.DeleteGuildJoinRequest" || inRoute == "GuildHandler.DeleteGuildJoinRequestAll")
    return AsLeaders(ctx, [&](boost::json::object& g) {
      boost::json::array& requests = g.at("Requests").as_array();
      if (inRoute == "GuildHandler.DeleteGuildJoinRequestAll")
        requests.clear();
      else if (!Has(requests, join))
        return Refuse("JoinNotExist");
      else
        Erase(requests, join);
      return Reply::Json(Infos(ctx, requests));
    });
  if (inRoute == "GuildHandler.ConfirmJoin" || inRoute == "GuildHandler.ConfirmJoinAll")
    return AsLeaders(ctx, [&](boost::json::object& g) {
      const bool all = inRoute == "GuildHandler.ConfirmJoinAll";
      // A copy on purpose: AddMember and Erase take entries out of the live list while this loop
      // runs.
      boost::json::array asking = g.at("Requests").as_array();
      if (!all && !Has(asking, join)) return Refuse("JoinNotExist");
      for (const boost::json::value& id : asking) {
        if (!all && id.as_string() != join) continue;
        boost::json::object* other = ctx.Account(id.as_string());
        // The player is gone or has found another guild since asking, so the stale request is
        // removed. A single confirmation reports it, while confirming all goes on to the next.
        if (!other || !Text(InfoOf(*other), "Guild").empty()) {
          Erase(g.at("Requests").as_array(), id.as_string());
          if (!all) return Refuse("HaveGuildError");
          continue;
        }
        // A full guild ends the loop. Those let in before stay members, and the remaining requests
        // are kept.
        if (!AddMember(ctx, g, *other)) return Refuse("GuildError");
      }
      return all ? Reply::Json(Infos(ctx, g.at("Requests").as_array())) : Reply::Ok();
    });
  if (inRoute == "GuildHandler.Promotion" || inRoute == "GuildHandler.Appoint" ||
      inRoute == "GuildHandler.KickMember" || inRoute == "GuildHandler.Inherit") {
    boost::json::object* guild = ctx.Guild();
    if (!guild) return Refuse("GuildError");
    // All four routes need a target who is in the caller's guild, which is tested before any
    // question of rights.
    if (!Has(guild->at("Members").as_array(), member)) return Refuse("GuildError");
    if (inRoute == "GuildHandler.Inherit") {
      // A take-over needs a leader away for seven days; the dev server's
      // leaders are never away that long.
      return Refuse("InheritDaysError");
    }
    // The leader can be neither kicked, made vice leader nor appointed again, so the steps below
    // may assume an ordinary member or the vice leader.
    if (Text(*guild, "Leader") == member) return Refuse(inRoute == "GuildHandler.Appoint" ? "AppointIsLeaderError" : "LeaderError");
    if (inRoute == "GuildHandler.KickMember") {
      // Kicking is open to the vice leader as well; the two promotions further down are for the
      // leader alone.
      if (!ctx.IsLeaders(*guild)) return Refuse("PermissionCheckError");
      Erase(guild->at("Members").as_array(), member);
      if (Text(*guild, "ViceLeader") == member) (*guild)["ViceLeader"] = "";
      // Both sides are cleared: the id has left Members above and the account forgets the guild
      // here. An account that can't be found is passed over.
      if (boost::json::object* other = ctx.Account(member)) SetMembership(*other, nullptr);
      return Reply::Json(GuildJson(*guild));
    }
    if (Text(*guild, "Leader") != ctx.ID()) return Refuse("PermissionCheckError");
    if (inRoute == "GuildHandler.Promotion") {
      (*guild)["ViceLeader"] = member;
    } else {
      boost::json::object* other = ctx.Account(member);
      (*guild)["Leader"] = member;
      (*guild)["LeaderName"] = other ? Text(InfoOf(*other), "Name") : std::string();
      // A vice leader who takes over gives up the old post, so nobody holds both. The former
      // leader stays on as an ordinary member.
      if (Text(*guild, "ViceLeader") == member) (*guild)["ViceLeader"] = "";
    }
    return Reply::Json(GuildJson(*guild));
  }
  if (inRoute == "GuildHandler.UpdateGuildInfo")
    return AsLeaders(ctx, [&](boost::json::object& g) {
      // Only the fields sent are changed, so a client can update one of them without repeating the
      // others.
      for (std::string_view key : {"Description", "Announce", "Icon"})
        if (inData.contains(key)) g[key] = Text(inData, key);
      return Reply::Json(GuildJson(g));
    });
  if (inRoute == "GuildHandler.UpdateGuildExamineType")
    return AsLeaders(ctx, [&](boost::json::object& g) {
      const std::int64_t type = Number(inData, "ExamineType");
      // The same values Join tells apart: 0 files a request, 1 lets in at once and 2 refuses.
      if (type < 0 || type > 2) return Refuse("GuildError");
      g["ExamineType"] = type;
      return Reply::Json(GuildJson(g));
    });
  if (inRoute == "GuildHandler.LevelUp")
    return AsLeaders(ctx, [&](boost::json::object& g) {
      const std::int64_t level = Number(g, "Level");
      // The price is on the row of the present level, but the next level's row must exist too.
      // Going from 3 to 4 costs what row 3 says and is refused when there is no row 4.
      const std::int64_t cost = ctx.LevelOf(level).cost;
      if (!inContent.levels.contains(level + 1) || Number(g, "Point") < cost) return Refuse("GuildError");
      g["Point"] = Number(g, "Point") - cost;
      g["Level"] = level + 1;
      return Reply::Json(GuildJson(g));
    });
  if (inRoute == "GuildHandler.SkillLevelUp")
    return AsLeaders(ctx, [&](boost::json::object& g) {
      const std::int64_t index = Number(inData, "SkillIndex");
      boost::json::array& skills = g.at("Skills").as_array();
      // Checked before the cast to an unsigned index, which would turn a negative number into a
      // huge one.
      if (index < 0 || index >= static_cast<std::int64_t>(skills.size())) return Refuse("GuildError");
      const std::int64_t skill = skills[static_cast<std::size_t>(index)].to_number<std::int64_t>();
      // A skill can't pass the guild's own level: in a level 2 guild a skill at 1 may rise to 2
      // but no further.
      if (skill >= Number(g, "Level")) return Refuse("GuildError");
      // Read from the row of the level being reached, unlike LevelUp, which reads the row of the
      // level being left.
      const std::int64_t cost = ctx.LevelOf(skill + 1).skillCost;
      if (Number(g, "Point") < cost) return Refuse("GuildError");
      g["Point"] = Number(g, "Point") - cost;
      skills[static_cast<std::size_t>(index)] = skill + 1;
      return Reply::Json({{"AccountInfo", ctx.Info()}, {"GuildData", GuildJson(g)}, {"StoreProducts", boost::json::object()}});
    });
  if (inRoute == "GuildHandler.DeleteGuild") {
    boost::json::object* guild = ctx.Guild();
    if (!guild) return Refuse("GuildError");
    if (Text(*guild, "Leader") != ctx.ID()) return Refuse("PermissionCheckError");
    // The members are freed before the guild is erased, since the list of who they are goes with
    // it.
    for (const boost::json::value& id : guild->at("Members").as_array())
      if (boost::json::object* other = ctx.Account(id.as_string())) SetMembership(*other, nullptr);
    ioStore.guilds.erase(Text(*guild, "_id"));
    return Reply::Ok();
  }
  if (inRoute == "GuildHandler.GM_AddPoint") {
    boost::json::object* guild = ctx.Guild();
    if (!guild) return Refuse("GuildError");
    const std::optional<std::int64_t> points = RequestCountAt(inData, "Point");
    // Without a usable number the guild's points are left alone.
    if (!points) return Refuse("Data error");
    (*guild)["Point"] = Number(*guild, "Point") + *points;
    return Reply::Ok();
  }
  if (inRoute == "GuildHandler.GM_DeleteGuildByName") {
    // Looks through all guilds and not just the caller's own, so the GM need not be a member.
    auto it = ioStore.guilds.FindBy(GuildStore::kByName, Text(inData, "GuildName"));
    if (it == ioStore.guilds.end()) return Refuse("GuildError");
    for (const boost::json::value& id : it->second.at("Members").as_array())
      if (boost::json::object* other = ctx.Account(id.as_string())) SetMembership(*other, nullptr);
    ioStore.guilds.erase(it);
    return Reply::Ok();
  }
  if (inRoute == "GuildHandler.GM_CreateLastDayCheckin") {
    boost::json::object* guild = ctx.Guild();
    if (!guild) return Refuse("GuildError");
    // Overwrites the entry with yesterday as a plain number, which CheckinDays reads as that day
    // alone. Each member then counts for yesterday, and one who had already checked in today may
    // do so again.
    for (const boost::json::value& id : guild->at("Members").as_array())
      guild->at("Checkins").as_object()[id.as_string()] = DayOf(inNow) - 1;
    return Reply::Ok();
  }
  return Reply::Error("NoRoute", std::string(inRoute));
}

// Sets up the lookups the rules depend on: by exact name, by piece of a name and by asking player,
// along with the order used for the paged guild list.
GuildStore::GuildStore() {
  guilds.Index(std::string(kByName), [](const boost::json::object& inGuild) { return Text(inGuild, "GuildName"); });
  guilds.IndexEach(std::string(kByNamePiece), [](const boost::json::object& inGuild) {
    const std::string name = Text(inGuild, "GuildName");
    std::vector<std::string> pieces;
    // Each start is combined with each length up to the limit. If the limit were 3, "wolf" would
    // give w, wo, wol, o, ol, olf, l, lf and f. The short ones let a search of one or two bytes
    // find its guilds.
    for (std::size_t at = 0; at < name.size(); ++at)
      for (std::size_t length = 1; length <= kNamePiece && at + length <= name.size(); ++length)
        pieces.push_back(name.substr(at, length));
    return pieces;
  });
  guilds.IndexEach(std::string(kByAsker), [](const boost::json::object& inGuild) {
    std::vector<std::string> askers;
    // A guild without a proper Requests list is simply asked by nobody.
    if (const boost::json::value* requests = inGuild.if_contains("Requests"); requests && requests->is_array())
      for (const boost::json::value& id : requests->get_array())
        if (id.is_string()) askers.emplace_back(id.get_string());
    return askers;
  });
  // Each guild gets the same empty value, so the value itself puts no guild before another.
  listed = std::make_shared<KeptOrder<boost::json::object, std::monostate>>(
      [](const std::string&, const boost::json::object&) { return std::optional<std::monostate>(std::in_place); });
  guilds.Follow(listed);
}

// Creates the guild store and registers the routes on it. The handlers read the content through
// the pointer on each request, so inContent must not be null.
void RegisterGuildRoutes(DevServer& inServer, const GuildAccountAccess& inAccess,
                         std::shared_ptr<const GuildContent> inContent, GuildGrant inGrant) {
  // Shared by the handlers, which each hold a copy of the pointer, so the store lives on after
  // this function returns.
  auto store = std::make_shared<GuildStore>();
  inServer.world().Keep("guilds", store, store->guilds);
  // Kept next to the guilds: if the guilds came back without the serial, Create would hand out ids
  // that are already taken.
  inServer.world().KeepOne("guild-serial", store, store->next);
  // The handlers capture the route as a bare pointer, which works because these are string
  // literals and last as long as the program. A name built at run time would have to be copied.
  for (const char* route :
       {"GuildHandler.Create", "GuildHandler.DeleteGuild", "GuildHandler.Join", "GuildHandler.QueryGuildJoinRequest",
        "GuildHandler.QueryAccountJoinRequest", "GuildHandler.QueryAccountJoinRequestByName",
        "GuildHandler.DeleteGuildJoinRequest", "GuildHandler.DeleteGuildJoinRequestAll",
        "GuildHandler.DeleteAccountJoinRequest", "GuildHandler.ConfirmJoin", "GuildHandler.ConfirmJoinAll",
        "GuildHandler.Promotion", "GuildHandler.Inherit", "GuildHandler.Appoint", "GuildHandler.QueryAllMember",
        "GuildHandler.LeaveGuild", "GuildHandler.KickMember", "GuildHandler.UpdateGuildInfo",
        "GuildHandler.SkillLevelUp", "GuildHandler.LevelUp", "GuildHandler.UpdateGuildExamineType",
        "GuildHandler.GetCheckinReward", "GuildHandler.GM_DeleteGuildByName", "GuildHandler.GM_AddPoint",
        "GuildHandler.GM_CreateLastDayCheckin", "GuildHandler.JoinTargetAccountGuild"})
    inServer.On(route, inAccess([route, store, inContent, inGrant](const ReceivedRequest& inRequest,
                                                                  boost::json::object& account,
                                                                  SocialAccounts& accounts) {
                  // The account store's lock is held: the guilds share it.
                  const std::int64_t now = GameNow();
                  // The route runs before the membership test below, so a player who has just
                  // joined gets the day's quests at once and one who has just left gets none.
                  Reply reply = GuildRoute(route, inRequest.data, account, accounts, *store, *inContent, now, inGrant);
                  // A member's day of donation quests is rolled by then, so
                  // the next sign-in carries it.
                  if (!Text(InfoOf(account), "Guild").empty()) DonationState(account, *inContent, now, false);
                  return reply;
                }));
  // These rules touch the member's own account alone, so the other accounts are not passed on.
  for (const char* route :
       {"GuildQuestHandler.QueryQuest", "GuildQuestHandler.QuestRequest", "GuildQuestHandler.GM_ResetQuesr"})
    inServer.On(route, inAccess([route, inContent, inGrant](const ReceivedRequest& inRequest,
                                                           boost::json::object& account, SocialAccounts&) {
                  return GuildQuestRoute(route, inRequest.data, account, *inContent, GameNow(), inGrant);
                }));
  for (const char* route :
       {"GuildBossHandler.QueryGuildBossDatas", "GuildBossHandler.QueryGuildBossRanking",
        "GuildActivityQuestHandler.QueryMemberActivityQuest", "GuildActivityQuestHandler.QueryGuildActivityQuest",
        "GuildActivityQuestHandler.QueryMemberGuildRank", "GuildActivityQuestHandler.QueryGuildWorldRank",
        "GuildActivityQuestHandler.MemberGetQeust", "GuildActivityQuestHandler.GiveUpQuest",
        "GuildActivityQuestHandler.ResetQeust", "GuildActivityQuestHandler.ResolveQuest",
        "GuildActivitySkillHandler.QueryData", "GuildActivitySkillHandler.AddSkill",
        "GuildBossHandler.GM_SetGildBPoint", "GuildBossHandler.GM_GuildBossDamage",
        "GuildBossHandler.GM_ChangeGuildBossToNextWeek", "GuildBossHandler.GM_SetEndTime",
        "GuildActivityQuestHandler.GMResetQeust"})
    inServer.On(route, inAccess([route, inContent, inGrant](const ReceivedRequest& inRequest,
                                                           boost::json::object& account, SocialAccounts& accounts) {
                  // The other accounts are handed over here because the boss lines and both
                  // rankings read the guild's other members.
                  return GuildActivityRoute(route, inRequest.data, account, *inContent, &accounts, inGrant);
                }));
}

}  // namespace devserver
