#pragma once

#include "world/GameClock.h"

#include <boost/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading and writing the server's account records, which are JSON kept as
// the client last saw them: a missing or mistyped field reads as empty or 0,
// and a field written through is made the type it must be.
namespace devserver {

// A text field; a whole number reads as its digits.
std::string Text(const boost::json::object& inObject, std::string_view inKey);
// A number field; a fraction is cut to its whole part.
std::int64_t Number(const boost::json::object& inObject, std::string_view inKey);

// The largest count a request may name: the client counts in 32-bit ints.
inline constexpr std::int64_t kMaxRequestCount = 2147483647;
// A count as a request names it (units, times, an amount): a JSON number
// that is a whole number from 1 to kMaxRequestCount (3.0 reads as 3). None
// for anything else: missing, text, negative, zero, fractional or past the
// bound, so a route refuses it before it changes anything.
std::optional<std::int64_t> RequestCount(const boost::json::value& inValue);
std::optional<std::int64_t> RequestCountAt(const boost::json::object& inObject, std::string_view inKey);
// A map of keys to counts as a request sends one (unique id to units), in
// its order; none when the value is not an object or one of its counts is
// no count.
std::optional<std::vector<std::pair<std::string, std::int64_t>>> RequestCounts(const boost::json::value* inValue);

// The member of an account record that is the server's alone (the answers
// it remembers, ...): kept and stored with the rest of the record, never
// sent to a client.
inline constexpr std::string_view kServerOnlyKey = "DevServerOnly";
boost::json::object& ServerOnlyOf(boost::json::object& ioAccount);
// The record as a client may see it: without its server-only member.
boost::json::object ClientCopy(const boost::json::object& inAccount);

// The value under a key, made null when there is none. Unlike the object's
// operator[], finding a key that is there moves no other value, so
// references taken to them stay good; adding one may move them all.
boost::json::value& ValueAt(boost::json::object& inParent, std::string_view inKey);
// The object or array under a key, made one when it is not (as ValueAt).
boost::json::object& ObjectAt(boost::json::object& inParent, std::string_view inKey);
boost::json::array& ArrayAt(boost::json::object& inParent, std::string_view inKey);
// The account's "Info" record.
boost::json::object& InfoOf(boost::json::object& inAccount);
// The same to read; an empty record when there is none.
const boost::json::object& InfoOf(const boost::json::object& inAccount);
// The money (coins) in the account's header; Pay takes it when there is
// enough, else changes nothing.
std::int64_t MoneyOf(boost::json::object& inAccount);
bool Pay(boost::json::object& ioAccount, std::int64_t inMoney);

// What another player is shown of an account: the header's fields that the
// screens about other players read (id, server, name, level, fight value,
// leader hero, head picture and frame, last login, guild), in the header's
// own form. Wallets, energy, the friend code, the bound device, provider
// and advertising ids, and whatever the server keeps for itself never
// leave with it. Every route that answers about another account sends this.
boost::json::object PublicInfo(const boost::json::object& inInfo);
// The same summary in the form the lists of other players take (their
// AccountSubInfo: the id under "AID").
boost::json::object PublicSubInfo(const boost::json::object& inInfo);

// The account's bag count as this server keeps it: every item worn by no
// hero. The client's own count passes over the rows without a bag slot
// (pets, tickets), so the two differ by those.
std::int64_t BagCount(const boost::json::object& inAccount);
// Writes that count into the account's "Info", as every answer that sends
// the header shows it.
void SyncBagCount(boost::json::object& inAccount);

// The units of an item the account's bag holds, over all its stacks.
std::int64_t HeldUnits(const boost::json::object& inAccount, std::string_view inItemID);
// Takes one unit of the item from the bag (an emptied stack goes); false,
// and nothing taken, when none is held. The stack as it is left (its
// "Count" 0 when it went), or none.
std::optional<boost::json::object> TakeOneUnit(boost::json::object& ioAccount, std::string_view inItemID);

// The unique id of an item an account gains, whatever route makes it: the
// account's id and the next number of the world's one item series, which a
// restart never hands out again (World.h).
std::string NewItemUID(std::string_view inAccountID);
// The same for the account record ("Info"'s id).
std::string NewItemUID(const boost::json::object& inAccount);

// A hero record as an account first gets it: level 1, class 1, no skins,
// its id the account's with the hero's static id.
boost::json::object NewHeroRecord(std::string_view inAccountID, std::string_view inStaticID);

// Takes a price in diamonds from an account's "Info", free ones first (paid
// ones first where the server's rule says so); false, and nothing taken,
// when there are too few.
// Every diamond taken is counted in the header's "DevGoldSpent" as it is
// taken, for the spending events, and the last day's takings are kept with
// their game-clock times ("DevGoldSpentLog"), so an event that starts a day
// before it is first asked counts what was spent since.
bool SpendGold(boost::json::object& inInfo, std::int64_t inPrice, bool inPaidFirst = false,
               std::int64_t inNow = GameNow());
// The diamonds taken from the header at or after that game-clock time, as
// far back as the log reaches (a day).
std::int64_t GoldSpentSince(const boost::json::object& inInfo, std::int64_t inSince);
// The account's diamonds, free and paid.
std::int64_t GoldOf(boost::json::object& inAccount);
// The whole number a text starts with; 0 when it starts with none.
std::int64_t ToNumber(std::string_view inText);

// Standard Base64 with padding, as the account copy's bit strings (the
// feature switches, the star chart) are kept: bit n at bit n % 8 of byte n / 8.
std::string Base64(const std::vector<std::uint8_t>& inBytes);
// Its reverse; a text that does not decode reads as no bytes, so a mangled
// bit string reads as no bit set.
std::vector<std::uint8_t> DecodeBase64(std::string_view inText);

}  // namespace devserver
