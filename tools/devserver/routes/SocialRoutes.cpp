/*
 * Answers the friend, chat, mail, helper, invitation and share routes of the development server.
 * What belongs to one player sits in the "Social" object of that player's account, while the
 * built-in player, the chat log and the serial numbers sit in one SocialState shared by all
 * handlers. RegisterSocialRoutes ties the two together: its wrapper delivers waiting mails,
 * creates the keys the handlers need and passes each handler a Context. That preparation has to
 * come first, because adding or erasing a key in a JSON object can move its other values and leave
 * references dangling. The same function wraps the stage-end route, so that a friend's borrowed
 * hero is checked before the clear and paid for after it.
 */
#include "routes/SocialRoutes.h"

#include "rules/AccountJson.h"
#include "world/GameClock.h"
#include "rules/Authority.h"

#include <boost/describe.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// Where an account keeps its social records; not sent with the account.
constexpr std::string_view kSocialKey = "Social";

// Checked on both sides before a friendship is made; Befriend itself does not look at it.
constexpr int kMaxFriendCount = 50;
constexpr int kMaxAskCount = 30;
// Serves as the page size of the walk over named accounts in Recommend as well as the length of
// its answer.
constexpr int kMaxRecommended = 10;
// The chat log keeps this many lines; a send waits this many seconds after
// the sender's last one; a line holds at most this many characters.
constexpr std::size_t kChatLogLines = 100;
constexpr std::int64_t kSendCooldownSeconds = 3;
constexpr std::size_t kLimitMsgWords = 100;

// The wallet's diamonds as an item.
constexpr std::string_view kDiamondItem = "50";

// The built-in player: takes every friend request at once and lends a hero.
constexpr std::string_view kRowanID = "dev-friend-rowan";
constexpr std::string_view kRowanName = "Rowan";
// Stored as the built-in player's "CUID", the field friend codes are looked up by, so it can be
// searched for or entered like another player's code.
constexpr std::string_view kRowanCode = "100000";

// The sample content's skill book: what a friend code and the welcome mail
// give.
constexpr std::string_view kSkillBook = "3001";
// The sample mail types: a plain notice, attachments, attachments whose
// mail leaves the box once taken.
constexpr std::string_view kNoticeMail = "1";
constexpr std::string_view kGiftMail = "2";

// The mail routes send these two as plain text, not through Refusal, which the friend routes use.
constexpr std::string_view kErrorNoMail = "Error!  No Mail !!!";
constexpr std::string_view kErrorAlreadyGet = "Error! Already Get !!!";

// 1 for 1 January of the game clock's year.
int DayOfYear(std::int64_t inSeconds) {
  using namespace std::chrono;
  // The difference to 1 January counts from zero, hence the 1 added. For 10 March 2024 it is 31 +
  // 29 + 9 = 69 days, so the answer is 70.
  const sys_days day{days(DayOf(inSeconds))};
  const year_month_day ymd(day);
  return static_cast<int>((day - sys_days(ymd.year() / January / 1)).count()) + 1;
}

// Compares whole strings, case included; entries that are not strings never match.
bool HasText(const boost::json::array& inList, std::string_view inText) {
  return std::any_of(inList.begin(), inList.end(), [inText](const boost::json::value& v) {
    return v.is_string() && std::string_view(v.as_string()) == inText;
  });
}

// Removes each copy of the text and does nothing when there is none. Iterators into the list do
// not survive a removal.
void EraseText(boost::json::array& ioList, std::string_view inText) {
  ioList.erase(std::remove_if(ioList.begin(), ioList.end(),
                              [inText](const boost::json::value& v) {
                                return v.is_string() && std::string_view(v.as_string()) == inText;
                              }),
               ioList.end());
}

// The state every account shares, under the account store's lock. Its
// parts are kept apart, so a chat line or a mail number writes one small
// document.
struct SocialState {
  // Shaped like an ordinary account, with "Info", "RoleMap" and a social record, so the code that
  // reads players needs no special case for it. Handlers read it with * and take Change() when
  // they mean to write.
  Kept<boost::json::object> rowan;
  // Oldest first: by ChatKey.
  KeptMap<boost::json::object> chat;
  // The number goes both into the line's key in the chat map and into its "line-" id, so the two
  // agree.
  Kept<std::int64_t> nextLine = 1;
  Kept<std::int64_t> nextMail = 1;
  Kept<std::int64_t> nextItem = 1;
};

// A chat line's place in the log: its number, zero-padded so that the keys
// sort oldest first.
std::string ChatKey(std::int64_t inLine) {
  std::string digits = std::to_string(inLine);
  return std::string(digits.size() < 19 ? 19 - digits.size() : 0, '0') + digits;
}

// Takes the next mail serial, so it must run once for each mail wanted. For account "a1" and
// serial 5 the id is "a1-m5"; the attachments are two skill books and one choice card.
boost::json::object WelcomeMail(SocialState& ioState, const std::string& inAccountID, std::int64_t inNow) {
  return MailRecord(inAccountID + "-m" + std::to_string(ioState.nextMail++), kGiftMail, inNow,
                    {{kSkillBook, 2}, {kWelcomeChoiceCard, 1}}, {}, {"UI_Mail_Welcome"});
}

// The server's mails on their way to the account's box (PostServerMail).
constexpr std::string_view kMailsToComeKey = "DevMailsToCome";

// The account's social record; a new one starts with the welcome mail.
boost::json::object& SocialRecord(SocialState& ioState, boost::json::object& ioAccount) {
  // The lookup inserts a null under the key when the account has none, which may move the
  // account's other values. References into the account taken before a first call may no longer
  // hold.
  boost::json::value& value = ioAccount[kSocialKey];
  if (!value.is_object()) {
    const std::int64_t now = GameNow();
    boost::json::object record{{"FriendCode", ""},
                               {"AskSetting", 0},
                               {"InviteCount", 0},
                               {"LastLogin", now},
                               {"Friends", boost::json::array{}},
                               {"Asks", boost::json::array{}},
                               {"Black", boost::json::array{}}};
    // The built-in player is recognised by its address, not by its id, and gets no "Mails" list
    // and no welcome mail.
    if (&ioAccount != &*ioState.rowan)
      record["Mails"] = boost::json::array{WelcomeMail(ioState, Text(InfoOf(ioAccount), "_id"), now)};
    value = std::move(record);
  }
  return value.as_object();
}

// A world written before the social state was kept in parts holds it as
// one "social" document: its parts move into their own documents once, and
// it goes.
void KeepEarlierSocialState(World& ioWorld, SocialState& ioState) {
  // Registered under its old name so that the world fills it with whatever it holds; an empty map
  // afterwards means there is nothing to move. The caller must have registered the new parts
  // already, since the move writes into them.
  auto earlier = std::make_shared<KeptMap<boost::json::value>>();
  ioWorld.Keep("social", earlier, *earlier);
  if (earlier->empty()) return;
  ioWorld.Run([&] {
    if (const boost::json::object* whole = earlier->begin()->second.if_object()) {
      if (const boost::json::value* rowan = whole->if_contains("rowan"); rowan && rowan->is_object())
        ioState.rowan = rowan->get_object();
      if (const boost::json::value* chat = whole->if_contains("chat"); chat && chat->is_array()) {
        // The greeting lines NewState put in give way to the log of the earlier world.
        ioState.chat.clear();
        std::int64_t at = 0;
        for (const boost::json::value& line : chat->get_array()) {
          // Counted before the check for an object, so a line's fallback key is its position in
          // the old list even when entries before it are skipped.
          ++at;
          if (!line.is_object()) continue;
          const std::string id = Text(line.get_object(), "_id");
          // "line-12" gives 12, which keeps the line's key in step with its id. Without a positive
          // number in the id, the position stands in.
          const std::int64_t number = id.starts_with("line-") ? ToNumber(std::string_view(id).substr(5)) : 0;
          ioState.chat.emplace(ChatKey(number > 0 ? number : at), line.get_object());
        }
      }
      // The serials carry on from where the old world stopped, so that new lines and mails do not
      // reuse ids already handed out.
      for (auto [name, serial] : {std::pair{"nextLine", &ioState.nextLine}, std::pair{"nextMail", &ioState.nextMail},
                                  std::pair{"nextItem", &ioState.nextItem}})
        if (const boost::json::value* next = whole->if_contains(name); next && next->is_int64())
          *serial = next->get_int64();
    }
    // Emptied after its parts are copied, so a later start finds nothing here and does not write
    // old values over newer ones.
    earlier->clear();
    return true;
  });
}

// The server's mails on their way reach the account's box, a mail whose id
// the box holds already once. Run before a route holds references into the
// account: taking them off it moves its other values.
void DeliverServerMails(SocialState& ioState, boost::json::object& ioAccount) {
  boost::json::value* waiting = ioAccount.if_contains(kMailsToComeKey);
  if (!waiting) return;
  // Moved out before the erase below destroys it. A value that is not an array counts as no mails,
  // and its key goes all the same.
  boost::json::array coming = waiting->is_array() ? std::move(waiting->as_array()) : boost::json::array{};
  ioAccount.erase(kMailsToComeKey);
  boost::json::array& mails = ArrayAt(SocialRecord(ioState, ioAccount), "Mails");
  for (boost::json::value& mail : coming) {
    const std::string id = mail.is_object() ? Text(mail.as_object(), "_id") : std::string();
    const bool held = std::any_of(mails.begin(), mails.end(), [&id](const boost::json::value& kept) {
      return kept.is_object() && Text(kept.as_object(), "_id") == id;
    });
    // A mail without an id is dropped. The search above runs over the box as it grows, so two
    // waiting mails with the same id end up as one.
    if (!id.empty() && !held) mails.push_back(std::move(mail));
  }
}

// Builds the starting values: the built-in player with one hero, and two opening chat lines. The
// hero's key in "RoleMap" equals the header's "Leader", which is how QueryHelpers finds the hero
// to lend.
std::shared_ptr<SocialState> NewState() {
  auto state = std::make_shared<SocialState>();
  const std::string id(kRowanID);
  boost::json::object hero{{"_id", id + "-1"}, {"StaticID", "1"}, {"Class", 2},  {"Level", 10},
                           {"Exp", 0},         {"FV", 2400},      {"SkinID", ""}, {"SkinIDs", boost::json::array{}}};
  state->rowan = {{"Info", boost::json::object{{"_id", id},
                                               {"DBID", "1"},
                                               {"Name", kRowanName},
                                               {"Level", 12},
                                               {"FightValue", 2400},
                                               {"Leader", "1"},
                                               {"HeadPic", "5"},
                                               {"HeadFrame", "1"},
                                               {"CUID", kRowanCode}}},
                  {"RoleMap", boost::json::object{{"1", std::move(hero)}}}};
  // Creates the built-in player's social record and sets it to accept at once, the value Ask tests
  // before it queues a request.
  SocialRecord(*state, state->rowan.Change())["AskSetting"] = 1;
  const std::int64_t now = GameNow();
  // One serial serves as key and id here just as in SendMsg, so the first line sent later sorts
  // after these two.
  const auto line = [&](boost::json::object inMsg) {
    const std::int64_t number = state->nextLine++;
    state->chat.emplace(ChatKey(number), boost::json::object{{"_id", "line-" + std::to_string(number)},
                                                             {"CreateTime", DateText(now)},
                                                             {"ChatMsg", std::move(inMsg)}});
  };
  line({{"MsgType", "System"}, {"SenderAccountID", "System Msg"}, {"Content", "Welcome to the local game server."}});
  line({{"MsgType", "Complex"},
        {"LanguageType", "ENG"},
        {"SenderAccountID", kRowanID},
        {"SenderName", kRowanName},
        {"SenderHeadPic", "5"},
        {"SenderHeadFrame", "1"},
        {"Content", "Hello! Send me a friend request."}});
  return state;
}

// What one route call works on.
struct Context {
  // The references hold for one call only; a handler must not keep the context or a pointer taken
  // from it beyond its reply.
  const ReceivedRequest& request;
  boost::json::object& account;
  SocialAccounts& accounts;
  SocialState& state;
  const SocialContent& content;

  std::string ID() { return Text(InfoOf(account), "_id"); }
  boost::json::object& Record() { return SocialRecord(state, account); }
  boost::json::object& RecordOf(boost::json::object& inPlayer) { return SocialRecord(state, inPlayer); }

  // Returns a player that may be changed, or null for an empty or unknown id. Code that only reads
  // should take ViewByID, which does not go through Change().
  boost::json::object* PlayerByID(std::string_view inID) {
    if (inID.empty()) return nullptr;
    if (inID == kRowanID) return &state.rowan.Change();
    auto it = accounts.find(inID);
    return it == accounts.end() ? nullptr : &it->second;
  }
  // A player to read, not to change.
  const boost::json::object* ViewByID(std::string_view inID) const {
    if (inID.empty()) return nullptr;
    if (inID == kRowanID) return &*state.rowan;
    // The const on this method does not reach through a reference member, so as_const is needed to
    // pick the lookup that only reads.
    auto it = std::as_const(accounts).find(inID);
    return it == accounts.end() ? nullptr : &it->second;
  }
  // The player whose header field holds the text, the built-in player
  // first, then the account of the lowest id.
  boost::json::object* PlayerBy(std::string_view inIndex, std::string_view inField, std::string_view inText) {
    // Without this an empty request field could match a player whose own field is empty.
    if (inText.empty()) return nullptr;
    if (Text(InfoOf(*state.rowan), inField) == inText) return &state.rowan.Change();
    auto it = accounts.FindBy(inIndex, inText);
    return it == accounts.end() ? nullptr : &it->second;
  }
  boost::json::object* PlayerByName(std::string_view inName) { return PlayerBy(SocialAccounts::kByName, "Name", inName); }
  boost::json::object* PlayerByCode(std::string_view inCode) { return PlayerBy(SocialAccounts::kByCode, "CUID", inCode); }

  // The player's public summary as the friend lists carry it, with the
  // last login the social record keeps (now, for a player who has none yet).
  boost::json::object Summary(const boost::json::object& inPlayer) {
    // Reads the social record straight from the account instead of through SocialRecord, which
    // would create one, welcome mail included, for a player who is merely being looked at.
    boost::json::object summary = PublicSubInfo(InfoOf(inPlayer));
    const boost::json::value* record = inPlayer.if_contains(kSocialKey);
    summary["LastLogin"] =
        DateText(record && record->is_object() ? Number(record->get_object(), "LastLogin") : GameNow());
    return summary;
  }
  // A list entry; the gift time a day back unless one is known.
  boost::json::object Entry(const boost::json::object& inPlayer, std::int64_t inLastGift = 0) {
    // A last gift of 0 means none yet. Showing it as 86400 seconds ago puts it on the game day
    // before, so it does not read as a gift of today.
    return {{"Info", Summary(inPlayer)}, {"LastGift", DateText(inLastGift ? inLastGift : GameNow() - 86400)}};
  }
};

boost::json::array& FriendsOf(boost::json::object& inRecord) { return ArrayAt(inRecord, "Friends"); }

// Returns the end of the list when there is no such friend. The iterator is good only until the
// list next grows or shrinks.
boost::json::array::iterator FriendEntry(boost::json::object& inRecord, std::string_view inID) {
  boost::json::array& friends = FriendsOf(inRecord);
  return std::find_if(friends.begin(), friends.end(), [inID](const boost::json::value& entry) {
    return entry.is_object() && Text(entry.as_object(), "AID") == inID;
  });
}

bool IsFriend(boost::json::object& inRecord, std::string_view inID) {
  return FriendEntry(inRecord, inID) != FriendsOf(inRecord).end();
}

// Adding a friend twice changes nothing, so an existing entry keeps its gift time. The zero in a
// new entry stands for no gift yet.
void Befriend(boost::json::object& ioRecord, std::string_view inID) {
  if (!IsFriend(ioRecord, inID)) FriendsOf(ioRecord).push_back(boost::json::object{{"AID", inID}, {"LastGift", 0}});
}

// Changes one side only; callers run it on both records to end a friendship.
void Unfriend(boost::json::object& ioRecord, std::string_view inID) {
  auto it = FriendEntry(ioRecord, inID);
  if (it != FriendsOf(ioRecord).end()) FriendsOf(ioRecord).erase(it);
}

// Friends on both sides, and no request left either way.
void MakeFriends(Context& ctx, boost::json::object& inOther) {
  // Checks no limits, so callers compare both friend lists with kMaxFriendCount first. The
  // requests are cleared in both directions because two players may have asked each other.
  boost::json::object& mine = ctx.Record();
  boost::json::object& theirs = ctx.RecordOf(inOther);
  const std::string otherID = Text(InfoOf(inOther), "_id");
  Befriend(mine, otherID);
  Befriend(theirs, ctx.ID());
  EraseText(ArrayAt(mine, "Asks"), otherID);
  EraseText(ArrayAt(theirs, "Asks"), ctx.ID());
}

boost::json::array FriendEntries(Context& ctx) {
  boost::json::array entries;
  for (boost::json::value& entry : FriendsOf(ctx.Record())) {
    boost::json::object& friendship = entry.as_object();
    // A friend whose account can no longer be found is left out of the answer, while the entry
    // stays in the record.
    if (const boost::json::object* other = ctx.ViewByID(Text(friendship, "AID")))
      entries.push_back(ctx.Entry(*other, Number(friendship, "LastGift")));
  }
  return entries;
}

// Works on the lists that hold bare ids, "Asks" and "Black". Friends need FriendEntries, since
// their entries carry a gift time too.
boost::json::array Entries(Context& ctx, std::string_view inListKey) {
  boost::json::array entries;
  for (boost::json::value& id : ArrayAt(ctx.Record(), inListKey))
    if (const boost::json::object* other = id.is_string() ? ctx.ViewByID(id.as_string()) : nullptr)
      entries.push_back(ctx.Entry(*other));
  return entries;
}

// A friend route's refusal: the friend routes name it in the error's
// message, after the "_".
Reply Refusal(std::string_view inName) { return Reply::Error("FriendError", inName); }

// The record stores ids, and the three lists are expanded to player summaries on each query, so a
// changed name or level shows without the record being touched.
Reply QueryGameFriends(Context& ctx) {
  boost::json::object& record = ctx.Record();
  return Reply::Json({{"FriendCode", Text(record, "FriendCode")},
                      {"AskSetting", Number(record, "AskSetting")},
                      {"InviteCount", Number(record, "InviteCount")},
                      {"InviteRewards", ArrayAt(record, "InviteRewards")},
                      {"Friends", FriendEntries(ctx)},
                      {"AskList", Entries(ctx, "Asks")},
                      {"BlackList", Entries(ctx, "Black")}});
}

// A request to the player, by id or by name.
Reply Ask(Context& ctx, boost::json::object* inTarget) {
  // The order of the checks decides which refusal the client sees when several apply. Nothing is
  // changed until the last of them has passed.
  if (!inTarget) return Refusal("ErrorTargetNotFound");
  const std::string targetID = Text(InfoOf(*inTarget), "_id");
  if (targetID == ctx.ID()) return Refusal("ErrorData");
  boost::json::object& mine = ctx.Record();
  boost::json::object& theirs = ctx.RecordOf(*inTarget);
  if (IsFriend(mine, targetID)) return Refusal("ErrorAlreadyFriend");
  // A list of 49 still has room for one more; at 50 the request is refused, on either side.
  if (FriendsOf(mine).size() >= kMaxFriendCount) return Refusal("ErrorSelfFriendFull");
  if (FriendsOf(theirs).size() >= kMaxFriendCount) return Refusal("ErrorTargetFriendFull");
  // A setting of -1 turns away all requests; being on the target's black list gets the same
  // answer, so the sender cannot tell the two apart.
  if (Number(theirs, "AskSetting") == -1 || HasText(ArrayAt(theirs, "Black"), ctx.ID()))
    return Refusal("ErrorTargetNotAccept");
  boost::json::array& asks = ArrayAt(theirs, "Asks");
  if (HasText(asks, ctx.ID())) return Refusal("ErrorAskExisted");
  // The friendship is made at once, which is why both friend limits are tested above. The limit on
  // waiting requests comes after this, since nothing is queued here.
  if (Number(theirs, "AskSetting") == 1) {
    MakeFriends(ctx, *inTarget);
    return Reply::Ok();
  }
  if (asks.size() >= kMaxAskCount) return Refusal("ErrorTargetAskFull");
  asks.push_back(boost::json::value(ctx.ID()));
  return Reply::Ok();
}

// Turns one waiting request into a friendship on both sides. The request is looked up in the
// player's own list, so an id that never asked cannot be agreed to.
Reply AgreeAsk(Context& ctx) {
  const std::string targetID = Text(ctx.request.data, "TargetAID");
  boost::json::object& mine = ctx.Record();
  boost::json::array& asks = ArrayAt(mine, "Asks");
  boost::json::object* other = ctx.PlayerByID(targetID);
  if (!HasText(asks, targetID) || !other) {
    // Clears out a request whose sender no longer exists; when the id was not in the list this
    // does nothing.
    EraseText(asks, targetID);
    return Refusal("ErrorAskNotFound");
  }
  if (IsFriend(mine, targetID)) {
    EraseText(asks, targetID);
    return Refusal("ErrorAlreadyFriend");
  }
  // A full list on either side leaves the request waiting, so it can be agreed to once there is
  // room.
  if (FriendsOf(mine).size() >= kMaxFriendCount) return Refusal("ErrorSelfFriendFull");
  if (FriendsOf(ctx.RecordOf(*other)).size() >= kMaxFriendCount)
    return Refusal("ErrorTargetFriendFull");
  MakeFriends(ctx, *other);
  return Reply::Json(ctx.Entry(*other));
}

// Accepts the requests in list order as long as both sides have room, then empties the list. With
// 48 friends and five askers who have room themselves, the first two become friends.
Reply AgreeAllAsk(Context& ctx) {
  boost::json::object& mine = ctx.Record();
  // A copy, because MakeFriends erases from the live list while this loop walks over it.
  const boost::json::array asks = ArrayAt(mine, "Asks");
  for (const boost::json::value& id : asks) {
    boost::json::object* other = id.is_string() ? ctx.PlayerByID(id.as_string()) : nullptr;
    if (!other || FriendsOf(mine).size() >= kMaxFriendCount ||
        FriendsOf(ctx.RecordOf(*other)).size() >= kMaxFriendCount)
      continue;
    MakeFriends(ctx, *other);
  }
  // Requests that did not fit are dropped as well, unlike in AgreeAsk, which keeps a request when
  // a list is full.
  ArrayAt(mine, "Asks").clear();
  return Reply::Json({{"Friends", FriendEntries(ctx)}});
}

Reply RejectAsk(Context& ctx) {
  const std::string targetID = Text(ctx.request.data, "TargetAID");
  boost::json::array& asks = ArrayAt(ctx.Record(), "Asks");
  if (!HasText(asks, targetID)) return Refusal("ErrorAskNotFound");
  EraseText(asks, targetID);
  return Reply::Ok();
}

Reply DeleteFriend(Context& ctx) {
  const std::string targetID = Text(ctx.request.data, "TargetAID");
  boost::json::object& mine = ctx.Record();
  if (!IsFriend(mine, targetID)) return Refusal("ErrorTargetNotFound");
  Unfriend(mine, targetID);
  // The player's own entry is gone by now, so a friend whose account is missing can still be
  // deleted.
  if (boost::json::object* other = ctx.PlayerByID(targetID)) Unfriend(ctx.RecordOf(*other), ctx.ID());
  return Reply::Ok();
}

// Declared ahead of its definition because the gift routes below pay through it.
boost::json::object Grant(SocialState& ioState, boost::json::object& ioAccount, const std::string& inItemID,
                          std::int64_t inCount);

// A gift reaches its receiver as friend points, kept on the receiver's
// account (the built-in player keeps nothing).
void GiveGift(Context& ctx, std::string_view inReceiverID) {
  if (inReceiverID == kRowanID) return;
  if (boost::json::object* receiver = ctx.PlayerByID(inReceiverID))
    Grant(ctx.state, *receiver, std::string(kFriendPointItem), kGiftFriendPoints);
}

// Allows one gift to each friend per game day. The stored time is compared by day, not by 24
// hours: after a gift at 23:50 the next may follow at 0:10.
Reply SendGift(Context& ctx) {
  boost::json::object& mine = ctx.Record();
  auto entry = FriendEntry(mine, Text(ctx.request.data, "TargetAID"));
  if (entry == FriendsOf(mine).end()) return Refusal("ErrorTargetNotFound");
  const std::int64_t now = GameNow();
  boost::json::object& friendship = entry->as_object();
  if (DayOf(Number(friendship, "LastGift")) == DayOf(now)) return Refusal("ErrorSendGift");
  // The day is marked before the points are paid, so a repeated request on the same day is refused
  // above.
  friendship["LastGift"] = now;
  GiveGift(ctx, Text(friendship, "AID"));
  return Reply::Ok();
}

// Gives to each friend not yet given to today and passes over the others without a refusal, so the
// answer is Ok even when nobody was left.
Reply SendAllGift(Context& ctx) {
  const std::int64_t now = GameNow();
  std::vector<std::string> gifted;
  for (boost::json::value& entry : FriendsOf(ctx.Record())) {
    boost::json::object& friendship = entry.as_object();
    if (DayOf(Number(friendship, "LastGift")) == DayOf(now)) continue;
    friendship["LastGift"] = now;
    gifted.push_back(Text(friendship, "AID"));
  }
  // Paid once the list is walked: granting may move the records it holds.
  for (const std::string& id : gifted) GiveGift(ctx, id);
  return Reply::Ok();
}

// Takes -1 to refuse requests, 0 to let them wait for an answer and 1 to accept at once. The value
// must be a JSON integer; a string such as "1" is refused.
Reply AskSetting(Context& ctx) {
  const boost::json::value* setting = ctx.request.data.if_contains("AskSetting");
  if (!setting || !setting->is_int64() || setting->as_int64() < -1 || setting->as_int64() > 1)
    return Refusal("ErrorData");
  ctx.Record()["AskSetting"] = setting->as_int64();
  return Reply::Ok();
}

// The item's stack of the account grows (coins and diamonds go to the
// wallet); the answer's entry is what was gained.
boost::json::object Grant(SocialState&, boost::json::object& ioAccount, const std::string& inItemID,
                          std::int64_t inCount) {
  // Item "1" raises "Money" and the diamond item raises "FreeGold". Neither has a stack in the
  // bag, so the entry's "_id" is empty.
  if (inItemID == "1" || inItemID == kDiamondItem) {
    boost::json::object& info = InfoOf(ioAccount);
    const std::string_view wallet = inItemID == "1" ? "Money" : "FreeGold";
    info[wallet] = Number(info, wallet) + inCount;
    return {{"_id", ""}, {"_StaticID", inItemID}, {"Count", inCount}};
  }
  // On an account without this list the call adds the key, which may move the account's other
  // values. Callers therefore finish with references into the receiver's account before they
  // grant.
  boost::json::array& items = ArrayAt(ioAccount, "Items");
  auto held = std::find_if(items.begin(), items.end(), [&](const boost::json::value& item) {
    return item.is_object() && Text(item.as_object(), "_StaticID") == inItemID;
  });
  if (held != items.end()) {
    boost::json::object& stack = held->as_object();
    // The stack takes the sum while the answer carries the gain: with 5 held and 2 granted, the
    // stack says 7 and the entry says 2.
    stack["Count"] = Number(stack, "Count") + inCount;
    return {{"_id", Text(stack, "_id")}, {"_StaticID", inItemID}, {"Count", inCount}};
  }
  boost::json::object item{{"_id", NewItemUID(ioAccount)},
                           {"_StaticID", inItemID},
                           {"Count", inCount}};
  items.push_back(item);
  // Called only when a new stack joins the bag; raising the count of a stack already held adds no
  // entry.
  SyncBagCount(ioAccount);
  return item;
}

// Lets an account enter one other player's code, once. The code's owner gets a higher
// "InviteCount", which FriendCodeReward pays on, and the one who enters it gets a skill book right
// away.
Reply InputFriendCode(Context& ctx) {
  const std::string code = Text(ctx.request.data, "FriendCode");
  boost::json::object& mine = ctx.Record();
  if (!Text(mine, "FriendCode").empty()) return Refusal("ErrorFriendCodeNotEmpty");
  boost::json::object* owner = ctx.PlayerByCode(code);
  // An empty code finds no owner, so an empty text is never stored as a used code. The player's
  // own code is caught by comparing addresses.
  if (!owner || owner == &ctx.account) return Refusal("ErrorFriendCode");
  mine["FriendCode"] = code;
  boost::json::object& theirs = ctx.RecordOf(*owner);
  theirs["InviteCount"] = Number(theirs, "InviteCount") + 1;
  return Reply::Json({{"Items", boost::json::array{Grant(ctx.state, ctx.account, std::string(kSkillBook), 1)}}});
}

// The request's "TargetAID" holds a player's name here, whereas RemoveBlack reads an id from the
// same field. The list itself stores ids, so the name is resolved first.
Reply AddBlack(Context& ctx) {
  boost::json::object* other = ctx.PlayerByName(Text(ctx.request.data, "TargetAID"));
  if (!other) return Refusal("ErrorTargetNotFound");
  const std::string otherID = Text(InfoOf(*other), "_id");
  if (otherID == ctx.ID()) return Refusal("ErrorData");
  boost::json::object& mine = ctx.Record();
  boost::json::array& black = ArrayAt(mine, "Black");
  if (HasText(black, otherID)) return Refusal("ErrorBlackExisted");
  black.push_back(boost::json::value(otherID));
  boost::json::object& theirs = ctx.RecordOf(*other);
  // Blocking ends the friendship on both sides and withdraws requests both ways. Later requests
  // from the blocked player are refused in Ask.
  Unfriend(mine, otherID);
  Unfriend(theirs, ctx.ID());
  EraseText(ArrayAt(mine, "Asks"), otherID);
  EraseText(ArrayAt(theirs, "Asks"), ctx.ID());
  return Reply::Json(ctx.Entry(*other));
}

Reply RemoveBlack(Context& ctx) {
  const std::string targetID = Text(ctx.request.data, "TargetAID");
  boost::json::array& black = ArrayAt(ctx.Record(), "Black");
  if (!HasText(black, targetID)) return Refusal("ErrorBlackNotFound");
  EraseText(black, targetID);
  return Reply::Ok();
}

Reply FindFriend(Context& ctx) {
  boost::json::object* found = ctx.PlayerByCode(Text(ctx.request.data, "FriendCode"));
  if (!found) return Refusal("ErrorTargetNotFound");
  return Reply::Json(ctx.Entry(*found));
}

// Offers up to ten players, the built-in one first and then named accounts. Left out are the
// player, friends, blocked players and those already asked.
Reply Recommend(Context& ctx) {
  boost::json::object& mine = ctx.Record();
  const std::string self = ctx.ID();
  boost::json::array entries;
  const auto offer = [&](const boost::json::object& inPlayer) {
    const std::string id = Text(InfoOf(inPlayer), "_id");
    // The size is tested again here because the loop below offers a whole page, even when the
    // answer fills up halfway through it.
    if (entries.size() >= kMaxRecommended || id == self || Text(InfoOf(inPlayer), "Name").empty()) return;
    // The other player's record is read in place, so that browsing does not create social records;
    // a player without one counts as not asked.
    const boost::json::value* theirs = inPlayer.if_contains(kSocialKey);
    const boost::json::value* asks = theirs && theirs->is_object() ? theirs->get_object().if_contains("Asks") : nullptr;
    if (IsFriend(mine, id) || HasText(ArrayAt(mine, "Black"), id) ||
        (asks && asks->is_array() && HasText(asks->get_array(), self)))
      return;
    entries.push_back(ctx.Entry(inPlayer));
  };
  offer(*ctx.state.rowan);
  // The named accounts in id order, a page at a time: those passed over
  // are the player's own friends, black list and asks, never the world.
  const auto& named = std::as_const(ctx.accounts).Named();
  for (std::size_t from = 0; entries.size() < kMaxRecommended;) {
    const auto page = named.Page(from, kMaxRecommended);
    for (const auto& entry : page) offer(std::as_const(ctx.accounts).at(entry.key));
    // A short page is the last one. With 25 named accounts the pages hold 10, 10 and 5; with
    // exactly 20, a third and empty page ends the walk.
    if (page.size() < kMaxRecommended) break;
    from += page.size();
  }
  return Reply::Json({{"Friends", std::move(entries)}});
}

// The day's use starts over on each game day.
boost::json::object& HelpUseOf(Context& ctx) {
  boost::json::object& record = ctx.Record();
  const std::int64_t today = DayOf(GameNow());
  boost::json::object& use = ObjectAt(record, "HelpUse");
  // Both the date and the list are replaced, so yesterday's helpers are free again. Callers must
  // reach the list through this function, or they would see the use of an earlier day.
  if (Number(use, "Date") != today) use = {{"Date", today}, {"UsedAIDs", boost::json::array{}}};
  return use;
}

// "Day" is the day of the year, while the stored "Date" counts days without starting over each
// year, so the two numbers must not be compared.
boost::json::object HelpData(Context& ctx) {
  boost::json::object& use = HelpUseOf(ctx);
  return {{"_id", ctx.ID() + "-help"}, {"Day", DayOfYear(GameNow())}, {"UsedAIDs", ArrayAt(use, "UsedAIDs")}};
}

Reply QueryHelpData(Context& ctx) { return Reply::Json(HelpData(ctx)); }

// The friend whose hero a stage clear names (by the friend's name), or why
// it may not be taken: not a friend, taken today already, or the day's
// helpers used up.
struct HelperCheck {
  // Set only when the refusal is empty; callers test this pointer to tell the outcomes apart.
  boost::json::object* lender = nullptr;
  std::string refusal;
};
// Finds the friend by name, then tests today's use. It changes no friend and counts no use, so it
// can run once before the clear and again after it.
HelperCheck CheckHelper(Context& ctx, std::string_view inName) {
  HelperCheck check;
  std::string lender;
  // The loop does not stop at a match, so if two friends carry the name, the later one in the list
  // is taken.
  for (boost::json::value& entry : FriendsOf(ctx.Record()))
    if (const boost::json::object* other = ctx.ViewByID(Text(entry.as_object(), "AID"));
        other && Text(InfoOf(*other), "Name") == inName)
      lender = Text(InfoOf(*other), "_id");
  if (lender.empty()) {
    check.refusal = "not a friend";
    return check;
  }
  const boost::json::array& used = ArrayAt(HelpUseOf(ctx), "UsedAIDs");
  if (HasText(used, lender))
    check.refusal = "that friend's hero was taken today";
  else if (static_cast<int>(used.size()) >= ctx.content.friendHelpCount)
    check.refusal = "the day's friends' heroes are used up";
  if (check.refusal.empty()) check.lender = ctx.PlayerByID(lender);
  return check;
}

// A clear beside the friend's hero: the friend joins the day's use and both
// sides get their friend points; the player's come in the answer's items.
boost::json::object UseHelper(Context& ctx, boost::json::object& ioLender) {
  // Copied first, because the grant to the lender below may move what the reference reaches.
  const std::string lenderID = Text(InfoOf(ioLender), "_id");
  ArrayAt(HelpUseOf(ctx), "UsedAIDs").push_back(boost::json::value(lenderID));
  if (lenderID != kRowanID) Grant(ctx.state, ioLender, std::string(kFriendPointItem), kHelperFriendPoints);
  boost::json::object paid = Grant(ctx.state, ctx.account, std::string(kFriendPointItem), kHelperFriendPoints);
  // The help data is built after the lender was added to the day's list, so the client gets the
  // list with this use in it.
  return {{"FriendFightHelpData", HelpData(ctx)}, {"ItemList", boost::json::array{std::move(paid)}}};
}

// Lists one hero for each friend who has any, with the public part of the friend's header. It
// shows all such friends, whether or not they were used today.
Reply QueryHelpers(Context& ctx) {
  boost::json::array helpers;
  for (boost::json::value& entry : FriendsOf(ctx.Record())) {
    const boost::json::object* other = ctx.ViewByID(Text(entry.as_object(), "AID"));
    if (!other) continue;
    // A static object, so that the reference below has something lasting to bind to for a player
    // without a hero map.
    static const boost::json::object kNoHeroes;
    const boost::json::value* roles = other->if_contains("RoleMap");
    const boost::json::object& heroes = roles && roles->is_object() ? roles->get_object() : kNoHeroes;
    const std::string leader = Text(InfoOf(*other), "Leader");
    const boost::json::value* hero = heroes.if_contains(leader);
    // If the leader's id has no hero in the map, the first one stands in; a friend without heroes
    // is skipped.
    if (!hero && !heroes.empty()) hero = &heroes.begin()->value();
    if (!hero) continue;
    boost::json::object lent{{"Info", PublicInfo(InfoOf(*other))},
                             {"RoleMap", boost::json::object{{Text(hero->as_object(), "StaticID"), *hero}}}};
    helpers.push_back(boost::json::object{{"FightAccountData", std::move(lent)}});
  }
  return Reply::Json({{"List", std::move(helpers)}});
}

// Characters of UTF-8 text.
std::size_t CharacterCount(std::string_view inText) {
  // Bytes of the form 10xxxxxx continue a character and are not counted. An "é" is two bytes, of
  // which only the first counts.
  return static_cast<std::size_t>(std::count_if(
      inText.begin(), inText.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Replaces each listed word by stars, one for each character, matching bytes exactly and with
// case. With "bad" in the list, "a bad day" becomes "a *** day".
std::string Filtered(const SocialContent& inContent, std::string inText) {
  for (const std::string& word : inContent.filterWords) {
    // An empty word is found at every position and has no length to step over, so the loop below
    // would never end.
    if (word.empty()) continue;
    const std::string stars(CharacterCount(word), '*');
    // The search goes on behind the stars just written, so a listed word that contains a star
    // cannot match its own replacement for ever.
    for (std::size_t at = inText.find(word); at != std::string::npos; at = inText.find(word, at + stars.size()))
      inText.replace(at, word.size(), stars);
  }
  return inText;
}

// Sends the whole log, oldest line first, and leaves out guild lines unless the reader is in that
// same guild. Nothing is marked as read, so each query repeats the lines still in the log.
Reply QueryMsg(Context& ctx) {
  const std::string guild = Text(InfoOf(ctx.account), "Guild");
  boost::json::array lines;
  for (const auto& [key, line] : ctx.state.chat) {
    const boost::json::object& msg = line.at("ChatMsg").as_object();
    const std::string type = Text(msg, "MsgType");
    if ((type == "Guild" || type == "GuildRoom") && (guild.empty() || Text(msg, "Guild") != guild)) continue;
    lines.push_back(line);
  }
  const std::int64_t now = GameNow();
  // Built anew for each answer, with dates from a day ago to a year ahead, so the present moment
  // falls inside them.
  boost::json::object announcement{{"_id", "marquee-welcome"},
                                   {"MarqueeMsg", "The local game server is up. Have fun!"},
                                   {"Interval", 60},
                                   {"StartDay", DateText(now - 86400)},
                                   {"EndDay", DateText(now + 365 * 86400)},
                                   {"StartTime", "0:00"},
                                   {"EndTime", "23:59"},
                                   {"LoopDay", 0},
                                   {"Lang", "ENG"}};
  return Reply::Json(
      {{"ChatDatas", std::move(lines)}, {"MarqueeMessages", boost::json::array{std::move(announcement)}}});
}

// Makes all its checks before it writes anything. A refused line therefore takes no number, does
// not enter the log and does not start the waiting time again.
Reply SendMsg(Context& ctx) {
  boost::json::object& record = ctx.Record();
  const std::int64_t now = GameNow();
  if (Number(record, "BanUntil") > now) return Reply::Error("Error in ban list.", "banned from the chat");
  // An account that has never sent has no "LastSend" and need not wait. After a line at second
  // 100, seconds 101 and 102 are refused and 103 is accepted.
  if (record.contains("LastSend") && now - Number(record, "LastSend") < kSendCooldownSeconds)
    return Reply::Error("Error Send Time in CD.", "wait a moment");
  const std::string type = Text(ctx.request.data, "MsgType");
  const bool isRoom = type == "Room" || type == "GuildRoom";
  if (type != "Complex" && type != "Guild" && !isRoom) return Reply::Error("ErrorData", "not a channel");
  boost::json::object& info = InfoOf(ctx.account);
  const std::string guild = Text(info, "Guild");
  if ((type == "Guild" || type == "GuildRoom") && guild.empty()) return Reply::Error("ErrorNoJoinGuild", "no guild");
  const std::string content = Text(ctx.request.data, "Content");
  // Lines about a room may be empty, since they carry the room's id and level instead.
  if (!isRoom && content.empty()) return Reply::Error("ErrorData", "an empty line");
  // Measured before filtering, which keeps the number of characters; 100 pass and 101 do not.
  if (CharacterCount(content) > kLimitMsgWords) return Reply::Error("ErrorData", "the line is too long");
  // The sender is the account that sends, whatever the line says.
  boost::json::object msg{{"MsgType", type},
                          {"LanguageType", type == "Complex" ? Text(ctx.request.data, "LanguageType") : ""},
                          {"SenderAccountID", ctx.ID()},
                          {"SenderName", Text(info, "Name")},
                          {"SenderHeadPic", Text(info, "HeadPic")},
                          {"SenderHeadFrame", Text(info, "HeadFrame")},
                          {"Guild", type == "Complex" ? "" : guild},
                          {"Content", Filtered(ctx.content, content)},
                          {"RoomID", isRoom ? Text(ctx.request.data, "RoomID") : ""},
                          {"RoomLevel", isRoom ? Text(ctx.request.data, "RoomLevel") : ""}};
  const std::int64_t number = ctx.state.nextLine++;
  ctx.state.chat.emplace(ChatKey(number), boost::json::object{{"_id", "line-" + std::to_string(number)},
                                                              {"CreateTime", DateText(now)},
                                                              {"ChatMsg", std::move(msg)}});
  // Keys sort by number, so the first entry is the oldest. Each send adds one line and removes at
  // most one, which keeps a full log at its limit.
  if (ctx.state.chat.size() > kChatLogLines) ctx.state.chat.erase(ctx.state.chat.begin());
  record["LastSend"] = now;
  return Reply::Ok();
}

// A player's reports count once per reporter; the ban runs from the
// report that reached its threshold.
Reply ReportPlayer(Context& ctx) {
  boost::json::object* reported = ctx.PlayerByName(Text(ctx.request.data, "TargetAID"));
  // A player cannot report the own account; it gets the same answer as an unknown name.
  if (!reported || reported == &ctx.account) return Reply::Error("ErrorTargetNotFound", "no such player");
  boost::json::object& record = ctx.RecordOf(*reported);
  boost::json::array& reporters = ArrayAt(record, "Reporters");
  // A repeated report is answered as a success but neither raises the count nor touches the ban.
  if (HasText(reporters, ctx.ID())) return Reply::Ok();
  reporters.push_back(boost::json::value(ctx.ID()));
  const int minutes = ctx.content.BanMinutes(static_cast<int>(reporters.size()));
  // With a table row of 3 reports and 10 minutes, the third reporter's call sets the end to 600
  // seconds from now, which SendMsg compares with the clock. A fourth reporter sets it again from
  // the time of that report.
  if (minutes > 0) record["BanUntil"] = GameNow() + static_cast<std::int64_t>(minutes) * 60;
  return Reply::Ok();
}

boost::json::array& MailsOf(Context& ctx) { return ArrayAt(ctx.Record(), "Mails"); }

// Gives the end of the list when the box has no such mail. The iterator stops being valid once a
// mail is added or removed.
boost::json::array::iterator MailEntry(Context& ctx, std::string_view inID) {
  boost::json::array& mails = MailsOf(ctx);
  return std::find_if(mails.begin(), mails.end(), [inID](const boost::json::value& mail) {
    return mail.is_object() && Text(mail.as_object(), "_id") == inID;
  });
}

// The mail's attachments into the account; the granted entries join ioItems.
// The mail is marked first: granting may move the records around.
void TakeAttachments(Context& ctx, boost::json::object& ioMail, boost::json::array& ioItems) {
  if (Number(ioMail, "Received") != 0) return;
  // A copy, so the loop does not read from the mail while Grant changes the account that holds it.
  const boost::json::object attachments = ObjectAt(ioMail, "Items");
  ioMail["Received"] = 1;
  for (const auto& attachment : attachments) {
    const std::int64_t count = Number(attachments, attachment.key());
    // Counts of zero or less give nothing. A mail without attachments ends up marked as received
    // and adds no entries.
    if (count > 0) ioItems.push_back(Grant(ctx.state, ctx.account, std::string(attachment.key()), count));
  }
}

// Clears out mails that are both received and of a type the content table marks for automatic
// deletion; an unreceived mail of such a type stays.
void DropTakenSelfDeleting(Context& ctx) {
  boost::json::array& mails = MailsOf(ctx);
  mails.erase(std::remove_if(mails.begin(), mails.end(),
                             [&ctx](const boost::json::value& mail) {
                               const boost::json::object& m = mail.as_object();
                               return Number(m, "Received") != 0 &&
                                      ctx.content.autoDeleteMailTypes.contains(Text(m, "StaticID"));
                             }),
              mails.end());
}

Reply ReceiveMail(Context& ctx) {
  auto mail = MailEntry(ctx, Text(ctx.request.data, "_id"));
  if (mail == MailsOf(ctx).end()) return Reply::Text(std::string(kErrorNoMail));
  if (Number(mail->as_object(), "Received") != 0) return Reply::Text(std::string(kErrorAlreadyGet));
  boost::json::array items;
  TakeAttachments(ctx, mail->as_object(), items);
  // Runs last, because it may erase the very mail the iterator above points to.
  DropTakenSelfDeleting(ctx);
  return Reply::Json({{"Items", std::move(items)}});
}

// Goes through the box once and collects everything not yet taken. The same item in two mails
// gives two entries in the answer, although both land in one stack.
Reply ReceiveAllMail(Context& ctx) {
  boost::json::array items;
  boost::json::array& mails = MailsOf(ctx);
  for (std::size_t i = 0; i < mails.size(); ++i) TakeAttachments(ctx, mails[i].as_object(), items);
  DropTakenSelfDeleting(ctx);
  return Reply::Json({{"Items", std::move(items)}});
}

// Removes the mail whether or not its attachments were taken; nothing is granted for it.
Reply DelMail(Context& ctx) {
  auto mail = MailEntry(ctx, Text(ctx.request.data, "_id"));
  if (mail == MailsOf(ctx).end()) return Reply::Text(std::string(kErrorNoMail));
  MailsOf(ctx).erase(mail);
  return Reply::Ok();
}

// A GM route: the account store refuses it for every other account.
Reply SendTestMail(Context& ctx) {
  const std::int64_t now = GameNow();
  const std::string id = ctx.ID();
  MailsOf(ctx).push_back(boost::json::object{{"_id", id + "-m" + std::to_string(ctx.state.nextMail++)},
                                             {"StaticID", kNoticeMail},
                                             {"CreateTime", DateText(now)},
                                             {"GetTime", DateText(now)},
                                             {"Received", 0},
                                             {"Items", boost::json::object{}},
                                             {"Titles", boost::json::array{"Test"}},
                                             {"Contents", boost::json::array{"A test mail of the local server."}}});
  MailsOf(ctx).push_back(boost::json::object{{"_id", id + "-m" + std::to_string(ctx.state.nextMail++)},
                                             {"StaticID", kRewardMail},
                                             {"CreateTime", DateText(now)},
                                             {"GetTime", DateText(now)},
                                             {"Received", 0},
                                             {"Items", boost::json::object{{kSkillBook, 1}}},
                                             {"Contents", boost::json::array{"Test"}}});
  return Reply::Ok();
}

Reply QueryAllMail(Context& ctx) { return Reply::Json({{"Mails", MailsOf(ctx)}}); }

// The whole text must be a number: "12" gives 12, while "", "12x", " 12" and values too large for
// an int give 0. Table readers rely on this to drop rows whose count is not above zero.
int ToInt(std::string_view inText) {
  int value = 0;
  auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return ec == std::errc() && end == inText.data() + inText.size() ? value : 0;
}

constexpr std::int64_t kDaySeconds = 24 * 3600;
constexpr std::int64_t kShareRewardDiamonds = 50;
constexpr int kMaxInvitesAWeek = 20;

// The account's invitations of this game week; a new week starts again
// from none.
boost::json::object& InviteRecord(Context& ctx) {
  boost::json::object& record = ObjectAt(ctx.Record(), "FBInvite");
  // Whole weeks of the day count, so the change falls on Thursdays, the weekday of day 0. 10 March
  // 2024 is day 19792 and gives week 2827, which began on 7 March.
  const std::int64_t week = DayOf(GameNow()) / 7;
  // The list of claimed rewards is replaced along with the count, so each game week the same
  // rewards can be earned again.
  if (Text(record, "_id").empty() || Number(record, "Week") != week) {
    record = {{"_id", ctx.ID() + "-fbi"},
              {"Week", week},
              {"AID", ctx.ID()},
              {"InviteCount", 0},
              {"GetedList", boost::json::array{}}};
  }
  return record;
}

Reply QueryFBInviteData(Context& ctx) { return Reply::Json(InviteRecord(ctx)); }

// Adds the reported invitations to the week's count and answers with the whole record. Opening the
// record first makes sure a count from last week is not added to.
Reply InviteCount(Context& ctx) {
  boost::json::object& record = InviteRecord(ctx);
  const std::optional<std::int64_t> reported = RequestCountAt(ctx.request.data, "InviteCount");
  if (!reported) return Reply::Text("Error! No Invite !!!");
  // Capped once before the sum and again after it: the first keeps a huge number from overflowing
  // the addition, the second holds the week's total. With 15 counted and 1000 reported, 15 + 20 is
  // cut to 20.
  const std::int64_t invited = std::min<std::int64_t>(*reported, kMaxInvitesAWeek);
  record["InviteCount"] = std::min<std::int64_t>(Number(record, "InviteCount") + invited, kMaxInvitesAWeek);
  return Reply::Json(record);
}

// Pays the row whose count equals the request, once a week and only when the week's invitations
// reach it. A missing count becomes 0, for which the table has no row, since only counts above
// zero are loaded.
Reply InviteReward(Context& ctx) {
  boost::json::object& record = InviteRecord(ctx);
  const int count = static_cast<int>(RequestCountAt(ctx.request.data, "InviteCount").value_or(0));
  auto row = ctx.content.inviteRewards.find(count);
  if (row == ctx.content.inviteRewards.end()) return Reply::Text("Error! No Reward !!!");
  if (Number(record, "InviteCount") < count) return Reply::Text("Error! Not Enough Invite !!!");
  boost::json::array& claimed = ArrayAt(record, "GetedList");
  if (std::any_of(claimed.begin(), claimed.end(), [count](const boost::json::value& v) {
        return v.is_int64() && v.as_int64() == count;
      }))
    return Reply::Text("Error! Already Get !!!");
  // Noted before the item is granted, and stored as a JSON integer, which is the kind the search
  // above accepts.
  claimed.push_back(count);
  const auto& [item, amount] = row->second;
  return Reply::Json({{"Items", boost::json::array{Grant(ctx.state, ctx.account, item, amount)}}});
}

// The share record; a new one has never shared, in a period that opened at
// the start of today.
boost::json::object& ShareRecord(Context& ctx) {
  boost::json::object& record = ObjectAt(ctx.Record(), "FBShare");
  // The texts are for the client, while "ShareAt" and "NextAt" hold the same moments in seconds
  // for comparing. Code that changes one must change the other with it.
  if (!record.contains("NextTime")) {
    const std::int64_t today = DayOf(GameNow()) * kDaySeconds;
    record = {{"AID", ctx.ID()},
              {"ShareTime", DateText(0)},
              {"GetRewardTime", DateText(0)},
              {"NextTime", DateText(today)},
              {"ShareAt", 0},
              {"NextAt", today}};
  }
  return record;
}

// Copies only the fields meant for the client; the two numbers in seconds stay behind.
boost::json::object ShareAnswer(const boost::json::object& inRecord) {
  return {{"AID", Text(inRecord, "AID")},
          {"ShareTime", Text(inRecord, "ShareTime")},
          {"GetRewardTime", Text(inRecord, "GetRewardTime")},
          {"NextTime", Text(inRecord, "NextTime")}};
}

Reply QueryFBShareData(Context& ctx) { return Reply::Json(ShareAnswer(ShareRecord(ctx))); }

// Notes the moment of the share and pays nothing; GetFBShareReward later compares that moment with
// the start of the period.
Reply UpdateFBShare(Context& ctx) {
  boost::json::object& record = ShareRecord(ctx);
  const std::int64_t now = GameNow();
  record["ShareTime"] = DateText(now);
  record["ShareAt"] = now;
  return Reply::Json(ShareAnswer(record));
}

// Only shows what a share pays and leaves the account alone. It uses the same constant as the
// payment, so the two amounts cannot drift apart.
Reply GetFBShareRewardData(Context&) {
  return Reply::Json(
      {{"Items", boost::json::array{boost::json::object{{"_StaticID", kDiamondItem}, {"Count", kShareRewardDiamonds}}}}});
}

Reply GetFBShareReward(Context& ctx) {
  boost::json::object& record = ShareRecord(ctx);
  const std::int64_t now = GameNow();
  // Needs a share made after the period opened. A claim on 10 March moves the opening to 0:00 on
  // the 11th, so sharing again on the 10th earns nothing, while a share at 9:00 on the 11th does.
  if (Number(record, "ShareAt") <= Number(record, "NextAt") || now <= Number(record, "NextAt"))
    return Reply::Text("Error! No Share !!!");
  boost::json::object& info = InfoOf(ctx.account);
  // Added to the wallet directly, so the entry in the answer is written out by hand below instead
  // of coming from Grant.
  info["FreeGold"] = Number(info, "FreeGold") + kShareRewardDiamonds;
  const std::int64_t next = (DayOf(now) + 1) * kDaySeconds;
  record["GetRewardTime"] = DateText(now);
  record["NextTime"] = DateText(next);
  record["NextAt"] = next;
  return Reply::Json(
      {{"Items", boost::json::array{boost::json::object{{"_StaticID", kDiamondItem}, {"Count", kShareRewardDiamonds}}}}});
}

// The social-network friends every account starts with.
constexpr std::string_view kNoAccountName = "@NoAccount";
// The second entry stands for a friend without a game account: its "AID" is empty, and its special
// name is what the gift routes look for to leave it out.
boost::json::array SampleSocialFriends() {
  return {boost::json::object{{"AID", kRowanID},
                              {"Name", kRowanName},
                              {"HeadPic", "5"},
                              {"HeadFrame", "1"},
                              {"FightValue", 2400},
                              {"FBID", "fb-100001"},
                              {"FBName", "Rowan Vale"},
                              {"LastGiftAt", 0}},
          boost::json::object{{"AID", ""},
                              {"Name", kNoAccountName},
                              {"HeadPic", ""},
                              {"HeadFrame", ""},
                              {"FightValue", 0},
                              {"FBID", "fb-100002"},
                              {"FBName", "Sam Ashby"},
                              {"LastGiftAt", 0}}};
}

// Fills in the sample list on first use and stores it in the record passed in, so gift times
// written to its entries last as long as that record does.
boost::json::array& SocialFriendsOf(boost::json::object& ioRecord) {
  boost::json::value& value = ioRecord["SocialFriends"];
  if (!value.is_array()) value = SampleSocialFriends();
  return value.as_array();
}

boost::json::object SocialFriendInfo(const boost::json::object& inFriend) {
  const std::int64_t lastGift = Number(inFriend, "LastGiftAt");
  return {{"FBID", Text(inFriend, "FBID")},
          {"FBName", Text(inFriend, "FBName")},
          {"LastGift", DateText(lastGift ? lastGift : GameNow() - kDaySeconds)}};
}

// The sample friends have no login of their own, so "LastLogin" is set to the present in each
// answer.
boost::json::array SocialFriendEntries(boost::json::object& ioRecord) {
  boost::json::array entries;
  for (const boost::json::value& value : SocialFriendsOf(ioRecord)) {
    const boost::json::object& entry = value.as_object();
    entries.push_back(boost::json::object{{"AID", Text(entry, "AID")},
                                          {"Name", Text(entry, "Name")},
                                          {"HeadPic", Text(entry, "HeadPic")},
                                          {"HeadFrame", Text(entry, "HeadFrame")},
                                          {"FightValue", Number(entry, "FightValue")},
                                          {"LastLogin", DateText(GameNow())},
                                          {"FriendInfo", SocialFriendInfo(entry)}});
  }
  return entries;
}

// Zero is tested on its own because it means no gift yet, not a moment on the clock.
bool SocialGiftedToday(const boost::json::object& inFriend) {
  const std::int64_t at = Number(inFriend, "LastGiftAt");
  return at != 0 && DayOf(at) == DayOf(GameNow());
}

Reply QueryFriends(Context& ctx) {
  if (Text(ctx.request.data, "_id").empty()) return Reply::Text("Error! No FBID !!!");
  return Reply::Json({{"Friends", SocialFriendEntries(ctx.Record())}});
}

// Notes the time of the gift and sends nothing to the receiver, unlike SendGift, which pays friend
// points. The first entry with the requested "FBID" decides the answer.
Reply SendSocialGift(Context& ctx) {
  const std::string fbid = Text(ctx.request.data, "FBID");
  for (boost::json::value& value : SocialFriendsOf(ctx.Record())) {
    boost::json::object& entry = value.as_object();
    if (Text(entry, "FBID") != fbid) continue;
    if (Text(entry, "Name") == kNoAccountName) return Refusal("ErrorSendGift");
    if (SocialGiftedToday(entry)) return Refusal("ErrorSendGiftCount");
    entry["LastGiftAt"] = GameNow();
    return Reply::Json(SocialFriendInfo(entry));
  }
  return Refusal("ErrorTargetNotFound");
}

// Passes over friends without an account and those already given to today, where SendSocialGift
// would refuse, and answers with the full list.
Reply SendAllSocialGift(Context& ctx) {
  boost::json::object& record = ctx.Record();
  for (boost::json::value& value : SocialFriendsOf(record)) {
    boost::json::object& entry = value.as_object();
    if (Text(entry, "Name") != kNoAccountName && !SocialGiftedToday(entry)) entry["LastGiftAt"] = GameNow();
  }
  return Reply::Json({{"Friends", SocialFriendEntries(record)}});
}

// Looks at JSON integers only; a number stored as text or as a fraction does not match.
bool HasNumber(const boost::json::array& inList, std::int64_t inNumber) {
  return std::any_of(inList.begin(), inList.end(),
                     [inNumber](const boost::json::value& v) { return v.is_int64() && v.as_int64() == inNumber; });
}

// A reward of a count table, once, when the count is reached.
Reply CountReward(Context& ctx, const std::map<int, std::pair<std::string, int>>& inTable, std::int64_t inReached,
                  std::string_view inClaimedKey) {
  const int count = static_cast<int>(RequestCountAt(ctx.request.data, "InviteCount").value_or(0));
  auto row = inTable.find(count);
  // The requested count must be a row of the table, not just a number that was reached: with rows
  // for 1 and 5, asking for 3 is refused even at 7 reached.
  if (count <= 0 || row == inTable.end()) return Refusal("ErrorStaticData");
  if (inReached < count) return Refusal("ErrorData");
  // The key keeps the claims of the two reward tables apart, so taking the reward for 5 in one
  // does not use it up in the other.
  boost::json::array& claimed = ArrayAt(ctx.Record(), inClaimedKey);
  if (HasNumber(claimed, count)) return Refusal("ErrorHaveGetReward");
  claimed.push_back(count);
  const auto& [item, amount] = row->second;
  return Reply::Json({{"Items", boost::json::array{Grant(ctx.state, ctx.account, item, amount)}}});
}

// Counts the entries of the social list, including the one without an account. With the two sample
// friends a row for 2 can be claimed, and a row for 3 is refused.
Reply SocialInviteReward(Context& ctx) {
  const auto friends = static_cast<std::int64_t>(SocialFriendsOf(ctx.Record()).size());
  return CountReward(ctx, ctx.content.inviteRewards, friends, "SocialInviteRewards");
}

// Reads the "InviteCount" at the top of the social record, which InputFriendCode raises on the
// code's owner. The weekly count in "FBInvite" has the same name but is separate.
Reply FriendCodeReward(Context& ctx) {
  return CountReward(ctx, ctx.content.friendCodeRewards, Number(ctx.Record(), "InviteCount"), "InviteRewards");
}

}  // namespace

// The last fitting row wins, so the rows need to be in rising order. With 3 reports for 10 minutes
// and 5 for 60, two reports give 0, four give 10 and five give 60.
int SocialContent::BanMinutes(int inReports) const {
  int minutes = 0;
  for (const auto& [reports, minute] : banRows)
    if (reports <= inReports) minutes = minute;
  return minutes;
}

// Turns the content tables into lookups for the routes. Without a content path the defaults of
// SocialContent are returned untouched.
SocialContent ReadSocialContent(const std::filesystem::path& inContent) {
  SocialContent content;
  if (inContent.empty()) return content;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "Mail.txt"))
    if (row["AutoDelete"] == "1" || row["AutoDelete"] == "true" || row["AutoDelete"] == "True")
      content.autoDeleteMailTypes.insert(row["ID"]);
  for (auto& row : ReadContentTable(inContent / "StaticData" / "ChatBlockSetting.txt"))
    content.banRows.emplace_back(ToInt(row["Reports"]), ToInt(row["Minute"]));
  // Rows without an item or with a count of zero or less are left out, and a later row with the
  // same count replaces the earlier one.
  for (auto& row : ReadContentTable(inContent / "StaticData" / "FBInviteReward.txt"))
    if (const int count = ToInt(row["InviteCount"]); count > 0 && !row["ItemID"].empty())
      content.inviteRewards[count] = {row["ItemID"], ToInt(row["ItemCount"])};
  for (auto& row : ReadContentTable(inContent / "StaticData" / "GameFriendInviteReward.txt"))
    if (const int count = ToInt(row["InviteCount"]); count > 0 && !row["ItemID"].empty())
      content.friendCodeRewards[count] = {row["ItemID"], ToInt(row["ItemCount"])};
  for (auto& row : ReadContentTable(inContent / "StaticData" / "Filter.txt"))
    if (!row["Word"].empty()) content.filterWords.push_back(row["Word"]);
  // Only a value above zero replaces the built-in limit, so an unreadable number leaves the
  // default in force.
  for (auto& row : ReadContentTable(inContent / "StaticData" / "PUBLIC_VARIABLE.txt"))
    if (row["VARIABLE"] == "FriendHelpCount" && ToInt(row["VALUE"]) > 0) content.friendHelpCount = ToInt(row["VALUE"]);
  return content;
}

// Sets up the lookups by name, code and guild that the routes use in place of a walk over all
// accounts, along with the list of named accounts and the guild scores.
SocialAccounts::SocialAccounts() {
  const auto header = [](std::string_view inField) {
    // Keeps a view of the field's name, not a copy. That works because the names passed below are
    // string literals, which last for the whole run.
    return [inField](const boost::json::object& inAccount) { return Text(InfoOf(inAccount), inField); };
  };
  Index(std::string(kByName), header("Name"));
  Index(std::string(kByCode), header("CUID"));
  Index(std::string(kByGuild), header("Guild"));
  named_ = std::make_shared<KeptOrder<boost::json::object, std::monostate>>(
      [](const std::string&, const boost::json::object& inAccount) -> std::optional<std::monostate> {
        const boost::json::value* info = inAccount.if_contains("Info");
        // An account without a name yields nothing and so stays out of the list Recommend pages
        // through.
        if (!info || !info->is_object() || Text(info->get_object(), "Name").empty()) return std::nullopt;
        return std::monostate{};
      });
  Follow(named_);
  guildScores_ = std::make_shared<KeptTotals<boost::json::object>>(
      [](const boost::json::object& inAccount) -> std::optional<KeptTotals<boost::json::object>::Share> {
        const boost::json::value* info = inAccount.if_contains("Info");
        if (!info || !info->is_object()) return std::nullopt;
        const boost::json::value* member = inAccount.if_contains("GuildActivityQuestMember");
        // An account with no guild activity record still counts under its guild, with a score of
        // 0.
        return KeptTotals<boost::json::object>::Share{
            Text(info->get_object(), "Guild"), member && member->is_object() ? Number(member->get_object(), "Score") : 0};
      });
  Follow(guildScores_);
}

// Builds the shared state, hands its parts to the world, registers the routes and returns the
// function other routes use to send reward mails. Handlers and mailer share ownership of the
// state, which keeps it alive for as long as any of them exists.
ServerMailer RegisterSocialRoutes(DevServer& inServer, const SocialAccountAccess& inAccess,
                                  std::shared_ptr<const SocialContent> inContent) {
  std::shared_ptr<SocialState> state = NewState();
  // The built-in player, the chat log and the line, mail and item serials.
  World& world = inServer.world();
  world.KeepOne("social-rowan", state, state->rowan);
  world.Keep("chat", state, state->chat);
  world.KeepOne("chat-serial", state, state->nextLine);
  world.KeepOne("mail-serial", state, state->nextMail);
  world.KeepOne("social-item-serial", state, state->nextItem);
  // Comes after the parts are registered, since it writes the old document's contents into them.
  KeepEarlierSocialState(world, *state);
  ServerMailer mailer = [state](boost::json::object& ioAccount, std::string_view inFor,
                                const std::vector<std::pair<std::string, std::int64_t>>& inItems) {
    boost::json::object items;
    // Sums items listed more than once: {"3001", 1} and {"3001", 2} become a single attachment of
    // 3.
    for (const auto& [item, count] : inItems) items[item] = Number(items, item) + count;
    boost::json::object mail = MailRecord(Text(InfoOf(ioAccount), "_id") + "-m" + std::to_string(state->nextMail++),
                                          kRewardMail, GameNow(), std::move(items), {inFor}, {inFor});
    // Writes straight into the box. For an account without a social record this adds one, so the
    // caller should not hold references into the account across the call.
    ArrayAt(SocialRecord(*state, ioAccount), "Mails").push_back(std::move(mail));
  };
  // A handler of the routes' context on the requesting account.
  const auto withContext = [state, inContent, &inAccess](auto inRun) {
    return inAccess([state, inContent, inRun](const ReceivedRequest& inRequest, boost::json::object& inAccount,
                                              SocialAccounts& inAccounts) {
      // Every key a route writes into the account object is there before
      // the route holds references into it.
      DeliverServerMails(*state, inAccount);
      ArrayAt(inAccount, "Items");
      InfoOf(inAccount);
      SocialRecord(*state, inAccount);
      Context ctx{inRequest, inAccount, inAccounts, *state, *inContent};
      return inRun(ctx);
    });
  };
  // Takes a plain function pointer, so the lambdas passed to it below must not capture anything.
  const auto on = [&](const char* inRoute, Reply (*inHandler)(Context&)) { inServer.On(inRoute, withContext(inHandler)); };
  on("FriendHandler.QueryGameFriends", &QueryGameFriends);
  on("FriendHandler.DeleteGameFriends", &DeleteFriend);
  on("FriendHandler.SendGameFriendGift", &SendGift);
  on("FriendHandler.SendAllGameFriendGift", &SendAllGift);
  on("FriendHandler.AskSetting", &AskSetting);
  on("FriendHandler.AskGameFriend",
     [](Context& ctx) { return Ask(ctx, ctx.PlayerByID(Text(ctx.request.data, "TargetAID"))); });
  // The name travels in the "TargetAID" field here, and from the lookup on the request is handled
  // like one by id.
  on("FriendHandler.AskGameFriendByName",
     [](Context& ctx) { return Ask(ctx, ctx.PlayerByName(Text(ctx.request.data, "TargetAID"))); });
  on("FriendHandler.AgreeAskGameFriend", &AgreeAsk);
  on("FriendHandler.AgreeAllAskGameFriend", &AgreeAllAsk);
  on("FriendHandler.RejectAskGameFriend", &RejectAsk);
  on("FriendHandler.RejectAllAskGameFriend", [](Context& ctx) {
    ArrayAt(ctx.Record(), "Asks").clear();
    return Reply::Ok();
  });
  on("FriendHandler.InputFriendCode", &InputFriendCode);
  on("FriendHandler.AddGameFriendBlack", &AddBlack);
  on("FriendHandler.RemoveGameFriendBlack", &RemoveBlack);
  on("FriendHandler.FindGameFriend", &FindFriend);
  on("FriendHandler.QueryRecommendGameFriends", &Recommend);
  // This route and the next three work on the social-network list, not on the game friends above,
  // despite the similar names.
  on("FriendHandler.QueryFriends", &QueryFriends);
  on("FriendHandler.SendGift", &SendSocialGift);
  on("FriendHandler.SendAllGift", &SendAllSocialGift);
  on("FriendHandler.InviteReward", &SocialInviteReward);
  on("FriendHandler.GFInviteReward", &FriendCodeReward);
  on("FriendFightHelpHandler.QueryData", &QueryHelpData);
  on("FriendFightHelpHandler.QueryFriendHelper", &QueryHelpers);
  on("ChatHandler.QueryMsg", &QueryMsg);
  on("ChatHandler.SendMsg", &SendMsg);
  on("ChatHandler.Report", &ReportPlayer);
  on("MailHandler.QueryAllMail", &QueryAllMail);
  on("MailHandler.ReceiveMail", &ReceiveMail);
  on("MailHandler.ReceiveAllMail", &ReceiveAllMail);
  on("MailHandler.DelMail", &DelMail);
  on("MailHandler.SendTestMail", &SendTestMail);
  on("FBInviteHandler.QueryFBInviteData", &QueryFBInviteData);
  on("FBInviteHandler.InviteCount", &InviteCount);
  on("FBInviteHandler.InviteReward", &InviteReward);
  on("FBShareHandler.QueryAccountFBShareData", &QueryFBShareData);
  on("FBShareHandler.UpdateAccountFBShare", &UpdateFBShare);
  on("FBShareHandler.GetFBShareRewardData", &GetFBShareRewardData);
  on("FBShareHandler.GetFBShareReward", &GetFBShareReward);

  // A rewarded clear beside a friend's hero: the helper is checked before
  // the stage's own answer (which takes the account lock itself), and its
  // use is kept and paid under the lock again after it.
  DevServer::Handler stageEnd = inServer.HandlerOf("StageHandler.EndGame");
  // Without a stage-end handler at this point there is nothing to wrap, so the stage routes have
  // to be registered before these.
  if (!stageEnd) return mailer;
  DevServer::Handler check = withContext([](Context& ctx) {
    const HelperCheck helper = CheckHelper(ctx, Text(ctx.request.data, "UseFriendName"));
    return helper.lender ? Reply::Ok() : Reply::Error("FriendHelpError", helper.refusal);
  });
  // Checks again, because the lock was released while the stage gave its answer and another
  // request may have used the friend meanwhile. In that case nothing is paid.
  DevServer::Handler use = withContext([](Context& ctx) {
    const HelperCheck helper = CheckHelper(ctx, Text(ctx.request.data, "UseFriendName"));
    return helper.lender ? Reply::Json(UseHelper(ctx, *helper.lender)) : Reply::Ok();
  });
  inServer.On("StageHandler.EndGame", [stageEnd, check, use](const ReceivedRequest& inRequest) {
    // Only a rewarded clear with a named friend takes the longer way; an unrewarded one or a
    // mop-up goes directly to the stage's handler.
    if (Text(inRequest.data, "UseFriendName").empty() || Number(inRequest.data, "GetReward") != 1 ||
        Number(inRequest.data, "IsMopUp") == 1)
      return stageEnd(inRequest);
    Reply verdict = check(inRequest);
    // A refusal is told from an Ok by its content type. Returning here means the stage is never
    // cleared with a helper who may not be used.
    if (verdict.contentType.rfind("application/json", 0) != 0) return verdict;
    Reply reply = stageEnd(inRequest);
    // A stage that failed keeps its own answer, and the friend is neither used up nor paid.
    if (reply.status != 200 || !reply.fault.empty() || reply.hang) return reply;
    boost::system::error_code ec;
    boost::json::value answer = boost::json::parse(reply.body, ec);
    // Parsed before the helper is charged: a stage refusal in plain text leaves here with the
    // friend's use for today intact.
    if (ec || !answer.is_object()) return reply;
    const boost::json::value extra = boost::json::parse(use(inRequest).body, ec);
    if (ec || !extra.is_object()) return reply;
    boost::json::object& merged = answer.as_object();
    if (const boost::json::value* help = extra.as_object().if_contains("FriendFightHelpData"))
      merged["FriendFightHelpData"] = *help;
    if (const boost::json::value* paid = extra.as_object().if_contains("ItemList"); paid && paid->is_array()) {
      // The friend points join the list the stage's answer already has, or start one if it has
      // none.
      boost::json::array& items = ArrayAt(merged, "ItemList");
      for (const boost::json::value& item : paid->as_array()) items.push_back(item);
    }
    return Reply::Json(merged);
  });
  return mailer;
}

// Lays out an unreceived mail with all the fields of the record. "Items" maps an item's id to its
// count, the form TakeAttachments reads. Created and received times are both the time passed in.
boost::json::object MailRecord(std::string inID, std::string_view inType, std::int64_t inNow,
                               boost::json::object inItems, boost::json::array inTitles, boost::json::array inContents) {
  return {{"_id", std::move(inID)},
          {"StaticID", inType},
          {"CreateTime", DateText(inNow)},
          {"GetTime", DateText(inNow)},
          {"Received", 0},
          {"theDeleter", 0},
          {"Memo", ""},
          {"CustomFrom", ""},
          {"CustomTitle", ""},
          {"Items", std::move(inItems)},
          {"Titles", std::move(inTitles)},
          {"Contents", std::move(inContents)}};
}

// Leaves the mail in a waiting list on the account, so the sender needs no SocialState. The next
// social route of that account moves it into the box; a mail needs its own "_id", or it is dropped
// there.
void PostServerMail(boost::json::object& ioAccount, boost::json::object inMail) {
  ArrayAt(ioAccount, kMailsToComeKey).push_back(std::move(inMail));
}

// Takes the private social data out of the login answer and puts the friend list in. The account
// itself keeps both keys; only its last login changes, and only if a social record exists.
void AddSocialLogin(boost::json::object& ioAccount, boost::json::object& ioAnswer) {
  ioAnswer.erase(kSocialKey);
  ioAnswer.erase(kMailsToComeKey);
  boost::json::value* record = ioAccount.if_contains(kSocialKey);
  if (record && record->is_object()) {
    record->as_object()["LastLogin"] = GameNow();
    ioAnswer["Friends"] = SocialFriendEntries(record->as_object());
    return;
  }
  // The record comes with the first social route; until then the friends
  // are the sample ones, never gifted.
  boost::json::object fresh;
  // Works on a temporary record, so a login creates nothing in the account. Creating the real
  // record needs the shared mail serial, which is not at hand here.
  ioAnswer["Friends"] = SocialFriendEntries(fresh);
}

}  // namespace devserver
