/*
 * Reads and changes the JSON documents of accounts for the rules and routes. Plain readers such as
 * Text and Number answer a missing or unfitting value with an empty or zero one, while the
 * RequestCount functions refuse it, since their input comes from a request. ObjectAt and ArrayAt
 * make what is missing, and the helpers for money, items and diamonds build on them. Adding a key
 * can move the other values of an object, so references into an account must not be held across
 * such calls.
 */
#include "rules/AccountJson.h"

#include "world/World.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace devserver {

namespace {

// How far back the takings of diamonds are kept with their times.
constexpr std::int64_t kGoldSpentLogSeconds = 24 * 3600;

}  // namespace

// A signed integer comes back as decimal text, so an id stored as 7001 and one stored as "7001"
// compare equal. Any other kind gives an empty text, the same as a missing key.
std::string Text(const boost::json::object& inObject, std::string_view inKey) {
  const boost::json::value* value = inObject.if_contains(inKey);
  if (!value) return {};
  if (const boost::json::string* text = value->if_string()) return std::string(*text);
  if (value->is_int64()) return std::to_string(value->get_int64());
  return {};
}

std::int64_t Number(const boost::json::object& inObject, std::string_view inKey) {
  const boost::json::value* value = inObject.if_contains(inKey);
  if (!value) return 0;
  if (value->is_int64()) return value->get_int64();
  if (value->is_double()) {
    // Converting a double outside the 64-bit range (or NaN) is undefined, and
    // a request may carry any number.
    const double number = value->get_double();
    // Written as a negated range so that NaN, for which both comparisons are false, ends here too.
    // What passes is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (!(number > -9.2e18 && number < 9.2e18)) return 0;
    return static_cast<std::int64_t>(number);
  }
  return 0;
}

// Accepts whole numbers from 1 to kMaxRequestCount in any of the three number kinds JSON values
// have, so 3 and 3.0 both give 3. 0, 2.5 and the text "3" are refused rather than rounded or read.
std::optional<std::int64_t> RequestCount(const boost::json::value& inValue) {
  std::int64_t count = 0;
  if (inValue.is_int64()) {
    count = inValue.get_int64();
  } else if (inValue.is_uint64()) {
    // Compared while still unsigned, as a value past the signed range would turn negative in the
    // cast.
    if (inValue.get_uint64() > static_cast<std::uint64_t>(kMaxRequestCount)) return std::nullopt;
    count = static_cast<std::int64_t>(inValue.get_uint64());
  } else if (inValue.is_double()) {
    // Compared before it is converted: a double outside the range (or NaN)
    // has no integer to become.
    const double number = inValue.get_double();
    if (!(number >= 1 && number <= static_cast<double>(kMaxRequestCount)) || number != std::floor(number))
      return std::nullopt;
    count = static_cast<std::int64_t>(number);
  } else {
    return std::nullopt;
  }
  // Catches the signed values out of range and an unsigned 0, which the branches above let
  // through.
  if (count < 1 || count > kMaxRequestCount) return std::nullopt;
  return count;
}

// A missing key and a bad count give the same answer, so a caller cannot tell them apart.
std::optional<std::int64_t> RequestCountAt(const boost::json::object& inObject, std::string_view inKey) {
  const boost::json::value* value = inObject.if_contains(inKey);
  return value ? RequestCount(*value) : std::nullopt;
}

// All or nothing: {"a": 2, "b": 0} gives none, not just a's count. An empty object is valid and
// gives an empty list, so callers must tell that apart from none.
std::optional<std::vector<std::pair<std::string, std::int64_t>>> RequestCounts(const boost::json::value* inValue) {
  if (!inValue || !inValue->is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::int64_t>> counts;
  for (const auto& entry : inValue->as_object()) {
    const std::optional<std::int64_t> count = RequestCount(entry.value());
    if (!count) return std::nullopt;
    counts.emplace_back(std::string(entry.key()), *count);
  }
  return counts;
}

// Adds the section when the account lacks it, so even a caller that just reads may change the
// account.
boost::json::object& ServerOnlyOf(boost::json::object& ioAccount) { return ObjectAt(ioAccount, kServerOnlyKey); }

// The copy is made whole and then stripped, so the account itself keeps its server-only section.
boost::json::object ClientCopy(const boost::json::object& inAccount) {
  boost::json::object copy = inAccount;
  copy.erase(kServerOnlyKey);
  return copy;
}

boost::json::value& ValueAt(boost::json::object& inParent, std::string_view inKey) {
  // The object's operator[] makes room for one more key before it looks, so
  // even a key that is there can move every value of the object; a lookup
  // first keeps references to the other values good.
  if (boost::json::value* value = inParent.if_contains(inKey)) return *value;
  // A new key starts as null. Adding it can move the object's other values, so references to them
  // taken earlier no longer hold.
  return inParent[inKey];
}

// A value of another kind under the key, null included, is replaced by an empty object and its
// content is lost.
boost::json::object& ObjectAt(boost::json::object& inParent, std::string_view inKey) {
  boost::json::value& value = ValueAt(inParent, inKey);
  if (!value.is_object()) value = boost::json::object{};
  return value.as_object();
}

boost::json::array& ArrayAt(boost::json::object& inParent, std::string_view inKey) {
  boost::json::value& value = ValueAt(inParent, inKey);
  if (!value.is_array()) value = boost::json::array{};
  return value.as_array();
}

boost::json::object& InfoOf(boost::json::object& inAccount) { return ObjectAt(inAccount, "Info"); }

// Takes a changeable account because InfoOf adds the header when it is missing.
std::int64_t MoneyOf(boost::json::object& inAccount) { return Number(InfoOf(inAccount), "Money"); }

// Takes the whole price or nothing. A negative price is refused, as subtracting it would add
// money; a price equal to the money held leaves 0.
bool Pay(boost::json::object& ioAccount, std::int64_t inMoney) {
  boost::json::object& info = InfoOf(ioAccount);
  if (inMoney < 0 || Number(info, "Money") < inMoney) return false;
  info["Money"] = Number(info, "Money") - inMoney;
  return true;
}

// The form for accounts that must not change: without a header it returns one shared empty object,
// which outlives the call, so the reference stays good.
const boost::json::object& InfoOf(const boost::json::object& inAccount) {
  static const boost::json::object kNone;
  const boost::json::value* info = inAccount.if_contains("Info");
  return info && info->is_object() ? info->get_object() : kNone;
}

namespace {

// A whitelist: a field the server adds to the header later stays private
// until someone decides the other players may see it.
constexpr std::string_view kPublicFields[] = {"_id",     "DBID",      "Name",      "Level", "FightValue", "Leader",
                                              "HeadPic", "HeadFrame", "LastLogin", "Guild", "GName"};

}  // namespace

boost::json::object PublicInfo(const boost::json::object& inInfo) {
  boost::json::object summary;
  for (std::string_view field : kPublicFields)
    if (const boost::json::value* value = inInfo.if_contains(field)) summary[field] = *value;
  return summary;
}

// Like PublicInfo, but the id moves to "AID" and "Guild" is dropped, while "GName" stays. The id
// is copied out before its key is erased; without one "AID" is an empty text.
boost::json::object PublicSubInfo(const boost::json::object& inInfo) {
  boost::json::object summary = PublicInfo(inInfo);
  boost::json::value id = summary.contains("_id") ? summary.at("_id") : boost::json::value("");
  summary.erase("_id");
  summary.erase("Guild");
  summary["AID"] = std::move(id);
  return summary;
}

// Counts entries, not units: a stack of 50 is one. An item with an "EquipRoleID" does not count
// toward the bag.
std::int64_t BagCount(const boost::json::object& inAccount) {
  std::int64_t count = 0;
  const boost::json::value* items = inAccount.if_contains("Items");
  if (!items || !items->is_array()) return 0;
  for (const boost::json::value& item : items->as_array())
    if (item.is_object() && Text(item.as_object(), "EquipRoleID").empty()) ++count;
  return count;
}

void SyncBagCount(boost::json::object& inAccount) { InfoOf(inAccount)["BagItemCount"] = BagCount(inAccount); }

// Adds up all stacks of the item, equipped ones included: stacks of 3 and 4 give 7.
std::int64_t HeldUnits(const boost::json::object& inAccount, std::string_view inItemID) {
  std::int64_t held = 0;
  if (const boost::json::value* items = inAccount.if_contains("Items"); items && items->is_array())
    for (const boost::json::value& item : items->get_array())
      if (item.is_object() && Text(item.get_object(), "_StaticID") == inItemID) held += Number(item.get_object(), "Count");
  return held;
}

// Takes from the first stack that still has a unit and returns that stack as it is afterwards,
// with "Count" 0 when the last unit went. None means the account held no unit and its items are
// unchanged.
std::optional<boost::json::object> TakeOneUnit(boost::json::object& ioAccount, std::string_view inItemID) {
  boost::json::array& items = ArrayAt(ioAccount, "Items");
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (!it->is_object() || Text(it->get_object(), "_StaticID") != inItemID || Number(it->get_object(), "Count") < 1)
      continue;
    boost::json::object& stack = it->get_object();
    stack["Count"] = Number(stack, "Count") - 1;
    // Copied before the erase below, which ends the life of the stack the reference points to.
    boost::json::object left = stack;
    if (Number(stack, "Count") == 0) {
      items.erase(it);
      // The bag counts stacks, so its number changes only when a stack goes. The call may add a
      // header and so move the account's values; items is not used after it.
      SyncBagCount(ioAccount);
    }
    return left;
  }
  return std::nullopt;
}

std::string NewItemUID(std::string_view inAccountID) {
  return std::string(inAccountID) + "-i" + std::to_string(NextSerial("item"));
}

// An account without a header still gets an id, one that begins with "-i".
std::string NewItemUID(const boost::json::object& inAccount) {
  const boost::json::value* info = inAccount.if_contains("Info");
  return NewItemUID(info && info->is_object() ? Text(info->as_object(), "_id") : std::string());
}

boost::json::object NewHeroRecord(std::string_view inAccountID, std::string_view inStaticID) {
  return {{"_id", std::string(inAccountID) + "-" + std::string(inStaticID)},
          {"StaticID", inStaticID},
          {"Class", 1},
          {"Level", 1},
          {"Exp", 0},
          {"FV", 10},
          {"SkinID", ""},
          {"SkinIDs", boost::json::array{}},
          {"Teached", 0}};
}

// Drains one kind of diamonds and takes the rest from the other. A price of 100 with 30 free and
// 200 real leaves 0 and 130; with inPaidFirst it leaves 30 and 100. When both together fall short
// nothing changes.
bool SpendGold(boost::json::object& inInfo, std::int64_t inPrice, bool inPaidFirst, std::int64_t inNow) {
  const std::int64_t free = Number(inInfo, "FreeGold");
  const std::int64_t real = Number(inInfo, "RealGold");
  if (free + real < inPrice) return false;
  const std::int64_t fromFirst = std::min(inPaidFirst ? real : free, inPrice);
  inInfo[inPaidFirst ? "RealGold" : "FreeGold"] = (inPaidFirst ? real : free) - fromFirst;
  inInfo[inPaidFirst ? "FreeGold" : "RealGold"] = (inPaidFirst ? free : real) - (inPrice - fromFirst);
  if (inPrice > 0) {
    inInfo["DevGoldSpent"] = Number(inInfo, "DevGoldSpent") + inPrice;
    const std::int64_t now = inNow;
    boost::json::array& log = ArrayAt(inInfo, "DevGoldSpentLog");
    // An event starts at most a day before its first query, so older
    // takings are never asked for.
    log.erase(std::remove_if(log.begin(), log.end(),
                             [now](const boost::json::value& entry) {
                               // Entries that are no pair starting with a time go as well. One
                               // exactly 24 hours old stays.
                               const boost::json::array* pair = entry.if_array();
                               return !pair || pair->size() != 2 || !(*pair)[0].is_int64() ||
                                      (*pair)[0].as_int64() < now - kGoldSpentLogSeconds;
                             }),
              log.end());
    // The pair is time, then price, the order in which GoldSpentSince reads it.
    log.push_back(boost::json::array{now, inPrice});
  }
  return true;
}

// The start counts too: entries of 5 at time 100 and 7 at time 200 give 7 for a start of 200.
// SpendGold drops old entries, so an earlier start finds just those still in the log.
std::int64_t GoldSpentSince(const boost::json::object& inInfo, std::int64_t inSince) {
  const boost::json::value* log = inInfo.if_contains("DevGoldSpentLog");
  if (!log || !log->is_array()) return 0;
  std::int64_t spent = 0;
  for (const boost::json::value& entry : log->as_array()) {
    const boost::json::array* pair = entry.if_array();
    if (pair && pair->size() == 2 && (*pair)[0].is_int64() && (*pair)[1].is_int64() &&
        (*pair)[0].as_int64() >= inSince)
      spent += (*pair)[1].as_int64();
  }
  return spent;
}

std::int64_t GoldOf(boost::json::object& inAccount) {
  boost::json::object& info = InfoOf(inAccount);
  return Number(info, "FreeGold") + Number(info, "RealGold");
}

// Reads as far as the digits go: "12ab" gives 12. Text that does not start with a number, or one
// too large for 64 bits, leaves the 0; so does a leading space or plus sign.
std::int64_t ToNumber(std::string_view inText) {
  std::int64_t value = 0;
  std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return value;
}

namespace {

// A character's position is its 6-bit value, so encoding indexes this text and decoding searches
// it; the order must not change.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// Packs up to three bytes into 24 bits and writes them as four characters. The two bytes 0x4D 0x61
// give the values 19, 22 and 4, so "TWE", and one '=' fills the last place.
std::string Base64(const std::vector<std::uint8_t>& inBytes) {
  std::string out;
  for (std::size_t i = 0; i < inBytes.size(); i += 3) {
    std::uint32_t n = std::uint32_t{inBytes[i]} << 16;
    if (i + 1 < inBytes.size()) n |= std::uint32_t{inBytes[i + 1]} << 8;
    if (i + 2 < inBytes.size()) n |= inBytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < inBytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < inBytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Reads up to the first '='. One character outside the alphabet, a line break included, makes the
// whole result empty, which looks the same as decoding an empty text.
std::vector<std::uint8_t> DecodeBase64(std::string_view inText) {
  std::vector<std::uint8_t> bytes;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : inText) {
    if (c == '=') break;
    const auto at = kAlphabet.find(c);
    if (at == std::string_view::npos) return {};
    acc = (acc << 6) | static_cast<std::uint32_t>(at);
    bits += 6;
    // At most one byte is complete after each character. For "TWE" the bits go 6, 12 (a byte, 4
    // left), 10 (a byte, 2 left); the bits left at the end are padding and are dropped.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return bytes;
}

}  // namespace devserver
