/*
 * Counts, judges and pays an account's quests, and keeps its tutorial bits. While a request runs,
 * other code leaves notes in the account; the counter returned at registration later drains them
 * into Quests::Count, together with the coins, diamonds and energy the request moved. The quest
 * routes then read those values through ValueOf, test them with Completes and pay through Pay.
 * State lives in two places that must agree: the Progress bit text inside the account, and a
 * QuestState per account id holding values and paid ids. Both are touched only under the account
 * store's lock.
 */
#include "routes/QuestRoutes.h"

#include "rules/AccountJson.h"
#include "routes/AddGoldStepRoutes.h"
#include "rules/Authority.h"
#include "world/GameClock.h"
#include "rules/GameDays.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

namespace devserver {
namespace {

using Request = const ReceivedRequest&;

// Reads the leading digits and gives 0 when there are none, so an empty cell reads as 0 and "12x"
// as 12. A number too large for an int also gives 0, as from_chars then leaves the value
// untouched.
int ToInt(const std::string& inText) {
  int value = 0;
  std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return value;
}

// Empty pieces are dropped, so "101--102-" gives "101" and "102", and an empty text gives no
// pieces at all.
std::vector<std::string> SplitDash(const std::string& inText) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= inText.size()) {
    const std::size_t dash = inText.find('-', start);
    const std::string piece = inText.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return pieces;
}

// The 37 types the client evaluates itself.
bool IsClientEvaluated(int inType) {
  // Membership decides three things at once: List leaves such a quest out, Count ignores reports
  // of its type, and ValueOf works its value out from the account instead of reading the counted
  // one. Moving a type in or out changes all three.
  static const std::set<int> types{8,  17, 18, 19, 20, 23, 24, 25, 26, 27, 28, 30, 31, 42, 43, 44, 45, 52, 57,
                                   58, 59, 64, 68, 69, 71, 75, 76, 77, 78, 79, 80, 81, 82, 84, 85, 94, 96};
  return types.count(inType) > 0;
}

// A quest of this type needs no report: ValueOf gives it the value 1 outright.
constexpr int kAutoComplate = 0;
constexpr int kMonthCardNormal = 10;
// The main type of the daily quests and the achievements (the others are
// the story's, the carnivals' and the guilds').
constexpr int kNormalQuest = 0;
// Pay raises the rows of this type by one for each daily quest paid.
constexpr int kEveryDayQuestCount = 97;
constexpr int kMonthCardLv1 = 98;
constexpr int kMonthCardLv2 = 99;

// The types whose report keeps the better value instead of adding.
bool IsNonAccumulating(int inType) {
  // For these types Apply replaces the stored value rather than summing the reports.
  static const std::set<int> types{39, 40, 41, 46, 56, 62, 63, 91, 93};
  return types.count(inType) > 0;
}

// Where the account's notes of the request wait for the counter.
constexpr std::string_view kNotesKey = "QuestNotes";

// The bit text under a record's "Progress".
struct Bits {
  // Bit n sits in byte n / 8 under the mask 1 << (n % 8), so id 10 is byte 1, mask 4. This is a
  // decoded copy: a change reaches the record only through WriteTo, and two copies open on one
  // record would overwrite each other's changes.
  std::vector<std::uint8_t> bytes;

  explicit Bits(const boost::json::object& inRecord) : bytes(DecodeBase64(Text(inRecord, "Progress"))) {}
  bool Has(int inBit) const {
    if (inBit < 0) return false;
    const std::size_t byte = static_cast<std::size_t>(inBit) / 8;
    // A bit past the end of the text reads as unset, so a short or empty text is valid and means
    // nothing further is finished.
    return byte < bytes.size() && (bytes[byte] & (1u << (inBit % 8))) != 0;
  }
  void Set(int inBit) {
    if (inBit < 0) return;
    const std::size_t byte = static_cast<std::size_t>(inBit) / 8;
    // The text grows just far enough for the bit: setting 17 on an empty one makes three bytes.
    // Its size therefore follows the highest id ever set, not the number of bits set.
    if (bytes.size() <= byte) bytes.resize(byte + 1, 0);
    bytes[byte] = static_cast<std::uint8_t>(bytes[byte] | (1u << (inBit % 8)));
  }
  void Clear(int inBit) {
    if (inBit < 0) return;
    const std::size_t byte = static_cast<std::size_t>(inBit) / 8;
    // Clearing a bit past the end changes nothing and does not grow the text.
    if (byte < bytes.size()) bytes[byte] = static_cast<std::uint8_t>(bytes[byte] & ~(1u << (inBit % 8)));
  }
  void WriteTo(boost::json::object& ioRecord) const { ioRecord["Progress"] = Base64(bytes); }
};

int Stars(std::string_view inStars) {
  int stars = 0;
  // Only the first three characters count, and only a '1' among them: "101" gives 2, "1111" gives
  // 3, an empty text 0.
  for (std::size_t i = 0; i < inStars.size() && i < 3; ++i) stars += inStars[i] == '1' ? 1 : 0;
  return stars;
}

// What the server keeps of the account's quests: the values it counts, by
// quest, and which it paid. Kept beside the account, under its lock.
struct QuestState {
  // An id absent here has counted nothing, which reads the same as 0. Ids in rewarded are refused
  // a second payment and take no more reports.
  std::map<int, std::int64_t> values;
  std::set<int> rewarded;
};
using QuestStates = KeptMap<QuestState>;

// The state as the world keeps it: {"Values": {"<quest>": value}, "Rewarded": [quest, ...]}.
std::string QuestStateText(const QuestState& inState) {
  boost::json::object values;
  for (const auto& [id, value] : inState.values) values[std::to_string(id)] = value;
  boost::json::array rewarded;
  for (int id : inState.rewarded) rewarded.push_back(id);
  return boost::json::serialize(boost::json::object{{"Values", std::move(values)}, {"Rewarded", std::move(rewarded)}});
}
bool ReadQuestState(const boost::json::value& inJson, QuestState& outState) {
  const boost::json::object* record = inJson.if_object();
  const boost::json::value* values = record ? record->if_contains("Values") : nullptr;
  const boost::json::value* rewarded = record ? record->if_contains("Rewarded") : nullptr;
  if (!values || !values->is_object() || !rewarded || !rewarded->is_array()) return false;
  for (const auto& entry : values->get_object()) {
    int id = 0;
    const std::string_view key = entry.key();
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key must be a number, so "12x" fails the read rather than passing as 12. Entries
    // read before a bad one are already in outState when this returns false.
    if (error != std::errc() || end != key.data() + key.size() || !entry.value().is_int64()) return false;
    outState.values[id] = entry.value().get_int64();
  }
  for (const boost::json::value& id : rewarded->get_array()) {
    if (!id.is_int64()) return false;
    outState.rewarded.insert(static_cast<int>(id.get_int64()));
  }
  return true;
}

// The quest's completion test by its row.
bool Completes(const QuestContent::Row& inRow, std::int64_t inValue) {
  // The types with a rule of their own come first, as their rows' condition and target are not
  // consulted.
  if (inRow.type == 31) return inValue == 1;
  if (inRow.type == 64) return inValue > 5;
  // Zero means no report yet for these types. Without this line a "<=" row would count as complete
  // before anything happened, 0 being below its target.
  if ((inRow.type == 56 || inRow.type == 62 || inRow.type == 93) && inValue == 0) return false;
  // In a keyed row Value is the key and Value2 the target. With Value 3, Value2 10 and ">=", the
  // quest completes at 10; with Value2 0 it would complete at 3.
  const std::int64_t target = inRow.value2 >= 1 ? inRow.value2 : inRow.value;
  if (inRow.condition == "==") return inValue == target;
  if (inRow.condition == ">=") return inValue >= target;
  if (inRow.condition == "<=") return inValue <= target;
  return false;
}

// One report onto a quest's value, as the client applies it to its copy: a
// keyed row takes the second value when the first is its key, a count row
// the first; a complete "==" quest stays; the non-accumulating types keep
// the better value.
void Apply(const QuestContent::Row& inRow, std::int64_t& ioValue, std::int64_t inValue, std::int64_t inValue2) {
  std::int64_t amount = inValue;
  // For a row with Value 5 and Value2 3, the report (5, 2) goes on with the amount 2, while (4, 2)
  // concerns another key and is dropped.
  if (inRow.value2 != 0) {
    if (inValue != inRow.value) return;
    amount = inValue2;
  } else if (inValue == 0) {
    return;
  }
  // A further report would carry the value past its target and undo the completion: 3 of 3 would
  // become 4.
  if (inRow.condition == "==" && Completes(inRow, ioValue)) return;
  if (!IsNonAccumulating(inRow.type)) {
    ioValue += amount;
    return;
  }
  // An "==" row takes the latest amount whatever it was before, since no value but the target is
  // better than another.
  if (inRow.condition == "==" || (inRow.condition == ">=" && amount > ioValue) ||
      (inRow.condition == "<=" && amount < ioValue))
    ioValue = amount;
}

// A short-lived view over one account, built afresh for each use. It holds references only, so the
// content, the account and the state must outlive it, and it must not be kept beyond the lock
// under which it was made.
class Quests {
 public:
  Quests(const QuestContent& inContent, boost::json::object& inAccount, QuestState& inState)
      : content_(inContent), account_(inAccount), state_(inState) {}

  boost::json::object& Progress() { return ObjectAt(account_, "QuestProgress"); }

  // Its pre-task is finished and it is not finished itself (a daily quest
  // stays open, to show as paid).
  bool IsOpen(const QuestContent::Row& inRow) {
    const Bits bits(Progress());
    // A pre-task of 0 means none. The test reads the bit, which RenewDaily clears for a daily
    // quest, so a row that waits on a daily one closes again with the new day.
    if (inRow.preTask != 0 && !bits.Has(inRow.preTask)) return false;
    return inRow.days > 0 || !bits.Has(inRow.id);
  }
  // The client makes the quests it evaluates itself.
  bool IsListed(const QuestContent::Row& inRow) { return !IsClientEvaluated(inRow.type) && IsOpen(inRow); }

  std::int64_t ValueOf(const QuestContent::Row& inRow) {
    if (inRow.type == kAutoComplate) return 1;
    if (inRow.type == kMonthCardNormal || inRow.type == kMonthCardLv1 || inRow.type == kMonthCardLv2)
      return HoldsMonthCard(account_, inRow.type == kMonthCardNormal ? 0 : inRow.type == kMonthCardLv1 ? 1 : 2, GameNow())
                 ? 1
                 : 0;
    // The lookup adds a 0 for a quest not counted before, so even listing quests can add entries
    // to the state.
    if (!IsClientEvaluated(inRow.type)) return state_.values[inRow.id];
    boost::json::object& info = InfoOf(account_);
    switch (inRow.type) {
      case 75:
        return Number(info, "Level");
      case 69:
        return Text(info, "Guild").empty() ? 0 : 1;
      case 31:
        // The first record of the stage decides. The result is 1 for at least one star and
        // otherwise 0, matching the test for 1 that Completes makes for this type.
        for (const boost::json::value& scene : ArrayAt(account_, "Scenes"))
          if (scene.is_object() && Text(scene.as_object(), "SceneID") == std::to_string(inRow.value))
            return Stars(Text(scene.as_object(), "StarString")) > 0 ? 1 : 0;
        return 0;
      case 18:
      case 19:
      case 20:
      case 42: {
        std::int64_t stars = 0;
        for (const boost::json::value& scene : ArrayAt(account_, "Scenes")) {
          if (!scene.is_object()) continue;
          auto type = content_.stageTypes.find(Text(scene.as_object(), "SceneID"));
          if (type == content_.stageTypes.end()) continue;
          // Types 18, 19 and 20 each sum the stars of one stage type, 1, 2 and 3 in turn (the
          // quest type less 17), and 42 sums all three. Two stages of type 2 with "111" and "100"
          // give 4 for quest type 19 and for 42.
          const bool counts = inRow.type == 42 ? type->second >= 1 && type->second <= 3 : type->second == inRow.type - 17;
          if (counts) stars += Stars(Text(scene.as_object(), "StarString"));
        }
        return stars;
      }
      case 23: {
        // The highest level among the account's items of type 4, or 0 without one. Items unknown
        // to the content's table are passed over.
        std::int64_t best = 0;
        for (const boost::json::value& item : ArrayAt(account_, "Items")) {
          if (!item.is_object()) continue;
          auto type = content_.itemTypes.find(Text(item.as_object(), "_StaticID"));
          if (type != content_.itemTypes.end() && type->second == 4) best = std::max(best, Number(item.as_object(), "Level"));
        }
        return best;
      }
      default:
        return 0;
    }
  }

  bool IsComplete(const QuestContent::Row& inRow) { return Completes(inRow, ValueOf(inRow)); }

  bool IsRewarded(const QuestContent::Row& inRow) {
    // For a quest that is not daily the progress bit alone is proof of payment, even if the kept
    // state lacks the id. A daily quest is judged by the state only.
    return state_.rewarded.count(inRow.id) > 0 || (inRow.days < 1 && Bits(Progress()).Has(inRow.id));
  }

  boost::json::array List() {
    boost::json::array list;
    for (const auto& [id, row] : content_.rows) {
      if (!IsListed(row)) continue;
      // The id is built from the account's own and the quest's, as in "abc-q12", so it is the same
      // in every answer.
      list.push_back(boost::json::object{{"_id", Text(InfoOf(account_), "_id") + "-q" + std::to_string(id)},
                                         {"StaticID", id},
                                         {"Value", ValueOf(row)},
                                         {"Rewarded", IsRewarded(row) ? 1 : 0}});
    }
    return list;
  }

  // Pays the row: its drops, its bit, and a daily quest's count.
  void Pay(const QuestContent::Row& inRow, const QuestGrant& inGrant, boost::json::array& ioItems) {
    // A drop name the content does not know gives nothing, and the quest is still marked as paid.
    for (const std::string& drop : inRow.drops) {
      auto grants = content_.drops.find(drop);
      if (grants == content_.drops.end()) continue;
      for (const QuestContent::Grant& grant : grants->second) ioItems.push_back(inGrant(account_, grant.itemID, grant.count));
    }
    // Both records are needed: the state refuses a second payment, and the bit opens the rows that
    // have this quest as their pre-task.
    state_.rewarded.insert(inRow.id);
    Bits bits(Progress());
    bits.Set(inRow.id);
    bits.WriteTo(Progress());
    // Unlike a report in Count, this reaches the counting rows whether or not they are open.
    if (inRow.days > 0)
      for (const auto& [id, row] : content_.rows)
        if (row.type == kEveryDayQuestCount) ++state_.values[id];
  }

  // A new game day: the daily quests start again from nothing counted,
  // paid or finished. The carnivals' and the guilds' quests last their runs.
  void RenewDaily() {
    Bits bits(Progress());
    for (const auto& [id, row] : content_.rows) {
      // A daily row of any other main type keeps its value, payment and bit.
      if (row.mainType != kNormalQuest || row.days < 1) continue;
      state_.values.erase(id);
      state_.rewarded.erase(id);
      bits.Clear(id);
    }
    bits.WriteTo(Progress());
  }

  // A report reaches the open rows of its type that the server counts, and
  // the guild activity quest the member holds.
  void Count(int inType, std::int64_t inValue, std::int64_t inValue2) {
    if (IsClientEvaluated(inType)) return;
    // The payment test is needed beside IsOpen because a paid daily quest still counts as open.
    for (const auto& [id, row] : content_.rows)
      if (row.type == inType && IsOpen(row) && !IsRewarded(row)) Apply(row, state_.values[id], inValue, inValue2);
    // The guild quest keeps its value in the account itself, not in the state. Each step down is
    // checked, so an account without such a quest is left unchanged.
    boost::json::value* member = account_.if_contains("GuildActivityQuestMember");
    boost::json::value* now = member && member->is_object() ? member->as_object().if_contains("NowQuest") : nullptr;
    boost::json::value* quest = now && now->is_object() ? now->as_object().if_contains("QuestData") : nullptr;
    if (!quest || !quest->is_object()) return;
    auto row = content_.rows.find(static_cast<int>(Number(quest->as_object(), "StaticID")));
    if (row == content_.rows.end() || row->second.type != inType) return;
    // Apply works on a local copy, so the value has to be written back below.
    std::int64_t value = Number(quest->as_object(), "Value");
    Apply(row->second, value, inValue, inValue2);
    quest->as_object()["Value"] = value;
  }

  boost::json::object Answer(boost::json::array inItems) {
    return {{"QuestProgress", boost::json::object{{"Progress", Text(Progress(), "Progress")}}},
            {"Rewards", boost::json::object{{"Items", std::move(inItems)}}}};
  }

 private:
  const QuestContent& content_;
  boost::json::object& account_;
  QuestState& state_;
};

}  // namespace

void OpenQuestNotes(boost::json::object& ioAccount) { ArrayAt(ServerOnlyOf(ioAccount), kNotesKey); }

// Nothing is counted here. The report waits as a triple, such as [39, 5, 0], until the counter
// runs at the end, and is dropped if the request did not succeed.
void NoteQuestProgress(boost::json::object& ioAccount, int inType, std::int64_t inValue, std::int64_t inValue2) {
  ArrayAt(ServerOnlyOf(ioAccount), kNotesKey).push_back(boost::json::array{inType, inValue, inValue2});
}

// Judges a bare value against the quest's row without looking at any account. An unknown quest is
// never complete.
bool IsQuestComplete(const QuestContent& inContent, int inQuestID, std::int64_t inValue) {
  auto row = inContent.rows.find(inQuestID);
  return row != inContent.rows.end() && Completes(row->second, inValue);
}

QuestContent ReadQuestContent(const std::filesystem::path& inContent) {
  QuestContent content;
  // Without a content folder there are no rows, so the list is empty and every completion is
  // refused as no such quest.
  if (inContent.empty()) return content;
  for (auto& row : ReadContentTable(inContent / "StaticData" / "Quest.txt")) {
    QuestContent::Row quest;
    quest.id = ToInt(row["ID"]);
    // Drops rows whose ID is empty, not a number or 0; 0 must stay free, as PreTasks uses it for
    // none.
    if (quest.id == 0) continue;
    quest.mainType = ToInt(row["MainType"]);
    quest.type = ToInt(row["Type"]);
    quest.value = ToInt(row["Value"]);
    quest.value2 = ToInt(row["Value2"]);
    // An empty cell leaves the row's default condition in place.
    if (!row["Condition"].empty()) quest.condition = row["Condition"];
    quest.preTask = ToInt(row["PreTasks"]);
    quest.days = ToInt(row["Days"]);
    quest.drops = SplitDash(row["Drop"]);
    // If an ID occurs twice, the later row replaces the earlier one.
    content.rows[quest.id] = std::move(quest);
  }
  content.drops = ReadFixedItemDrops(inContent);
  for (auto& row : ReadContentTable(inContent / "StaticData" / "ITEM.txt"))
    if (!row["ID"].empty()) content.itemTypes[row["ID"]] = ToInt(row["TYPE"]);
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt"))
    if (!row["ID"].empty()) content.stageTypes[row["ID"]] = ToInt(row["SceneType"]);
  return content;
}

QuestCounter RegisterQuestRoutes(DevServer& inServer, const QuestAccountAccess& inAccess,
                                 std::shared_ptr<const QuestContent> inContent, QuestGrant inGrant,
                                 GameDays* inDays) {
  // Touched only under the account store's lock, as the accounts are.
  auto states = std::make_shared<QuestStates>();
  // Hands the states to the world with the pair of functions that write and read them, so what one
  // writes the other must accept.
  inServer.world().Keep("quest-states", states, *states, QuestStateText, ReadQuestState);
  auto quests = [states, inContent](boost::json::object& inAccount) {
    // An account seen for the first time gets an empty state here. The handlers hold the shared
    // pointers by value, which keeps states and content alive as long as the routes are.
    return Quests(*inContent, inAccount, (*states)[Text(InfoOf(inAccount), "_id")]);
  };
  // Without game days the daily quests are never renewed.
  if (inDays) inDays->OnNewDay([quests](boost::json::object& ioAccount) { quests(ioAccount).RenewDaily(); });

  inServer.On("QuestHandler.QueryAllQuest", inAccess([quests](Request, boost::json::object& account) {
                Quests held = quests(account);
                return Reply::Json({{"QuestProgress", boost::json::object{{"Progress", Text(held.Progress(), "Progress")}}},
                                    {"Quests", held.List()}});
              }));
  inServer.On("QuestHandler.ComplateQuest",
              inAccess([quests, inContent, inGrant](Request request, boost::json::object& account) {
                Quests held = quests(account);
                auto row = inContent->rows.find(static_cast<int>(Number(request.data, "StaticID")));
                if (row == inContent->rows.end()) return Reply::Error("Error No Quest", "no such quest");
                // This must come before the IsOpen test: a paid quest that is not daily is no
                // longer open, and would otherwise be answered as no quest instead of as paid.
                if (held.IsRewarded(row->second)) return Reply::Error("Error Rewarded", "paid already");
                if (!held.IsOpen(row->second)) return Reply::Error("Error No Quest", "not open yet");
                if (!held.IsComplete(row->second)) return Reply::Error("Error Not Complate", "not complete");
                boost::json::array items;
                held.Pay(row->second, inGrant, items);
                return Reply::Json(held.Answer(std::move(items)));
              }));
  inServer.On("QuestHandler.ComplateAllQuest", inAccess([quests, inContent, inGrant](Request, boost::json::object& account) {
                Quests held = quests(account);
                boost::json::array items;
                // Each row is judged after the payments before it. Paying one quest can open a
                // later row that waits on it, or complete a later row that counts daily quests,
                // and both are then paid in the same request; rows already passed wait for the
                // next one.
                for (const auto& [id, row] : inContent->rows) {
                  if (held.IsOpen(row) && !held.IsRewarded(row) && held.IsComplete(row)) held.Pay(row, inGrant, items);
                }
                return Reply::Json(held.Answer(std::move(items)));
              }));

  // Wraps one change to the tutorial bits in the shared steps: check the id, decode, change, write
  // back and answer with the new text.
  auto teaching = [inAccess](void (*inChange)(Bits&, int)) {
    return inAccess([inChange](Request request, boost::json::object& account) {
      // The progress text holds a bit for every id up to the highest, so an
      // id far past any tutorial's would swell the account with one request.
      constexpr std::int64_t kLastTeachID = 65535;
      const std::int64_t asked = Number(request.data, "TeachID");
      // Checked on the 64-bit number before it is narrowed, since 4294967297 would otherwise turn
      // into 1. The highest id allowed keeps the text within 8192 bytes.
      if (asked < 0 || asked > kLastTeachID) return Reply::Error("ErrorData", "no such tutorial");
      const int id = static_cast<int>(asked);
      boost::json::object& record = ObjectAt(account, "TeachingData");
      Bits bits(record);
      inChange(bits, id);
      bits.WriteTo(record);
      return Reply::Json({{"TeachID", id}, {"Progress", Text(record, "Progress")}});
    });
  };
  inServer.On("TeachingHandler.SaveTeaching", teaching([](Bits& ioBits, int inID) { ioBits.Set(inID); }));
  // GM routes: only GM accounts get this far.
  inServer.On("TeachingHandler.GmSetOneTeaching", teaching([](Bits& ioBits, int inID) { ioBits.Clear(inID); }));
  inServer.On("TeachingHandler.GmSetTeaching", teaching([](Bits& ioBits, int inID) {
                // Clearing first makes this the exact state up to the id: 9 leaves bits 0 to 9 set
                // and anything later unset.
                ioBits.bytes.clear();
                for (int i = 0; i <= inID; ++i) ioBits.Set(i);
              }));

  return [quests](boost::json::object& ioAccount, const RequestGains& inGains, bool inDone) {
    // The notes are taken out before the outcome is looked at, so those of a failed request are
    // not counted with the next one.
    boost::json::array& held = ArrayAt(ServerOnlyOf(ioAccount), kNotesKey);
    const boost::json::array notes = std::move(held);
    held.clear();
    if (!inDone) return;
    // Leaves early when there is nothing to count, before an account without quest state would be
    // given one.
    if (notes.empty() && inGains.coins == 0 && inGains.diamonds == 0 && inGains.energySpent <= 0) return;
    Quests counted = quests(ioAccount);
    // Coins and diamonds count as the client's copy counts their changes.
    if (inGains.coins != 0)
      counted.Count(inGains.coins > 0 ? kQuestGetMoney : kQuestCostMoney, std::abs(inGains.coins), 0);
    if (inGains.diamonds != 0)
      counted.Count(inGains.diamonds > 0 ? kQuestGetGold : kQuestCostGold, std::abs(inGains.diamonds), 0);
    if (inGains.energySpent > 0) counted.Count(kQuestCostEnergy, inGains.energySpent, 0);
    for (const boost::json::value& note : notes) {
      const boost::json::array* report = note.if_array();
      // A note that is not three integers is skipped, and the others still count.
      if (!report || report->size() != 3 || !(*report)[0].is_int64() || !(*report)[1].is_int64() ||
          !(*report)[2].is_int64())
        continue;
      counted.Count(static_cast<int>((*report)[0].get_int64()), (*report)[1].get_int64(), (*report)[2].get_int64());
    }
  };
}

}  // namespace devserver
