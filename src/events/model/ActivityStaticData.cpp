/*
 * Turns the activity table's text cells into answers about when a row is open, when it ends, which
 * stages it offers and whether an account may play it. OnStaticDataLoaded copies the last row of
 * certain types into static pointers, and MergeServerActivity edits both the table row and such a
 * copy so the two agree. The list queries walk the table in its order and return pointers into it
 * or texts built from it. Dates and number lists stay text and are parsed when asked for; only the
 * open hours are kept once parsed.
 */
#include "events/model/ActivityStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

using std::chrono::hours;

// Pieces that are empty or no integers are dropped, so later ones move up: "50-x-100" gives 50 and
// 100. Since '-' separates the pieces, a cell cannot hold a negative number.
std::vector<int32_t> ParseIntegers(std::string_view inCell) {
  std::vector<int32_t> out;
  if (inCell.empty()) return out;
  for (std::string_view piece : DataTable::SplitCell(inCell, '-')) {
    int32_t value = 0;
    if (!piece.empty() && DataTable::TryParseInt32(piece, value)) out.push_back(value);
  }
  return out;
}

// Digits of one date or time part; false when there are none or too many.
bool ReadNumber(std::string_view inText, size_t& ioPos, size_t inMaxDigits, int& outValue) {
  // Reading stops at the digit limit and still succeeds, leaving a surplus digit for the caller's
  // next test: in "2024/123/1" the month reads as 12 and the 3 then fails as a separator. With at
  // most four digits asked for, the int cannot overflow.
  const size_t start = ioPos;
  int value = 0;
  while (ioPos < inText.size() && ioPos - start < inMaxDigits && inText[ioPos] >= '0' && inText[ioPos] <= '9')
    value = value * 10 + (inText[ioPos++] - '0');
  if (ioPos == start) return false;
  outValue = value;
  return true;
}

// "2024/5/1 12:30:00", "2024-05-01 12:30", "2024-05-01T12:30:00", "2024/5/1":
// a date, optionally followed by hours and minutes and optionally seconds,
// all read as the game clock's wall time.
std::optional<DateTime> ParseDate(std::string_view inText) {
  const std::string_view text = DataTable::TrimWhiteSpace(inText);
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Exactly four year digits are demanded, so "1/5/2024" is refused. The size test must come
  // before text[pos] is read, as a bare year ends right here.
  if (!ReadNumber(text, pos, 4, year) || pos != 4 || pos >= text.size()) return std::nullopt;
  const char separator = text[pos];
  if (separator != '/' && separator != '-') return std::nullopt;
  ++pos;
  if (!ReadNumber(text, pos, 2, month) || pos >= text.size() || text[pos++] != separator) return std::nullopt;
  if (!ReadNumber(text, pos, 2, day)) return std::nullopt;
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':') return std::nullopt;
    if (!ReadNumber(text, pos, 2, minute)) return std::nullopt;
    if (pos < text.size()) {
      if (text[pos++] != ':' || !ReadNumber(text, pos, 2, second)) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
  }
  return DateTime::TryCreate(year, month, day, hour, minute, second);
}

// Drops the seconds and splits whole minutes: 2655 minutes are 1 day (2655 / 1440), 20 hours (44 %
// 24) and 15 minutes (2655 % 60).
std::string FormatLeft(DateTime inEnd) {
  const DateTime::Ticks left = inEnd - TimeHelper::NowTime();
  const int64_t totalMinutes = std::chrono::duration_cast<std::chrono::minutes>(left).count();
  const int64_t days = totalMinutes / (24 * 60);
  const int64_t hoursPart = totalMinutes / 60 % 24;
  const int64_t minutesPart = totalMinutes % 60;
  return TextSource::GetFormat("UI_Time2", days, hoursPart, minutesPart);
}

bool SwitchOn(const ActivityStaticData& inRow, std::string_view inVersionInfo) {
  return VersionControlManager::IsVersionActive(inVersionInfo, inRow.VERSION_SWITCH);
}

// The pointers lead into the table itself, so a server merge shows through them, and they must not
// be kept past a reload or reset.
template <class Keep>
std::vector<const ActivityStaticData*> Rows(Keep&& inKeep) {
  std::vector<const ActivityStaticData*> out;
  for (const auto& [id, row] : ActivityStaticData::s_StaticDataMap)
    if (inKeep(row)) out.push_back(&row);
  return out;
}

// Count and both dates are taken even when the server left them out; the defaults of a new row
// then arrive, 1 and empty texts. Copying OpenTime here as well would need m_OpenTimeSet cleared,
// or the old hours would stay in force.
void MergeInto(ActivityStaticData& ioRow, const ActivityStaticData& inServer) {
  ioRow.Count = inServer.Count;
  if (!inServer.Weeks.empty()) ioRow.Weeks = inServer.Weeks;
  ioRow.EndTime = inServer.EndTime;
  ioRow.StoreEndTime = inServer.StoreEndTime;
}

std::shared_ptr<ActivityStaticData>* TypedRowOf(std::string_view inType) {
  if (inType == ActivityStaticData::NetPVPType) return &ActivityStaticData::PVPActivityStaticData;
  if (inType == ActivityStaticData::PVP1V1Type) return &ActivityStaticData::PVP1V1ActivityStaticData;
  if (inType == ActivityStaticData::ExpeditionType) return &ActivityStaticData::ExpeditionActivityStaticData;
  if (inType == ActivityStaticData::GuildBossType) return &ActivityStaticData::GuildBossActivityStaticData;
  if (inType == ActivityStaticData::UnlimitedTowerType) return &ActivityStaticData::UnlimitedTowerActivityStaticData;
  if (inType == ActivityStaticData::ActivityUnlimitedTowerType)
    return &ActivityStaticData::ActivityUnlimitedTowerActivityStaticData;
  if (inType == ActivityStaticData::GuildActivityQuestType) return &ActivityStaticData::GuildQuestActivityStaticData;
  if (inType == ActivityStaticData::AbyssType) return &ActivityStaticData::AbyssActivityStaticData;
  return nullptr;
}

// Must name the same pointers as TypedRowOf. One added only there would be filled by a load but
// missed by ResetForTests and MergeServerActivity.
std::vector<std::shared_ptr<ActivityStaticData>*> AllTypedRows() {
  return {&ActivityStaticData::PVPActivityStaticData,
          &ActivityStaticData::PVP1V1ActivityStaticData,
          &ActivityStaticData::ExpeditionActivityStaticData,
          &ActivityStaticData::GuildBossActivityStaticData,
          &ActivityStaticData::UnlimitedTowerActivityStaticData,
          &ActivityStaticData::ActivityUnlimitedTowerActivityStaticData,
          &ActivityStaticData::GuildQuestActivityStaticData,
          &ActivityStaticData::AbyssActivityStaticData};
}

}  // namespace

bool ActivityStaticData::OnStaticDataLoaded() {
  // The last row of each type in table order; types the table lacks keep
  // their former row.
  std::map<std::shared_ptr<ActivityStaticData>*, const ActivityStaticData*> last;
  for (const auto& [id, row] : s_StaticDataMap)
    if (std::shared_ptr<ActivityStaticData>* typed = TypedRowOf(row.Type)) last[typed] = &row;
  for (const auto& [typed, row] : last) *typed = std::make_shared<ActivityStaticData>(*row);
  return true;
}

void ActivityStaticData::ResetForTests() {
  ClearStaticData();
  for (std::shared_ptr<ActivityStaticData>* typed : AllTypedRows()) typed->reset();
}

void ActivityStaticData::MergeServerActivity(const ActivityStaticDataList& inList) {
  int known = 0;
  for (const ActivityStaticData& server : inList.Datas) {
    ActivityStaticData* row = GetStaticData(server.ID);
    if (!row) continue;
    ++known;
    MergeInto(*row, server);
    // The typed rows are copies, so they need the same change. They are matched by ID and not by
    // type, because a pointer holds just one row of its type and the server may have sent another.
    for (std::shared_ptr<ActivityStaticData>* typed : AllTypedRows())
      if (*typed && (*typed)->ID == server.ID) MergeInto(**typed, server);
  }
  engine::Log::Infof("[ActivityStaticData] MergeServerActivity: {} server rows, {} merged", inList.Datas.size(), known);
}

std::vector<const ActivityStaticData*> ActivityStaticData::GetStaticDatasByType(std::string_view inType,
                                                                                std::string_view inVersionInfo) {
  return Rows([&](const ActivityStaticData& row) { return row.Type == inType && SwitchOn(row, inVersionInfo); });
}

std::vector<const ActivityStaticData*> ActivityStaticData::GetStaticDatasByType(std::string_view inType) {
  return Rows([&](const ActivityStaticData& row) { return row.Type == inType; });
}

std::vector<std::string> ActivityStaticData::GetAutoStoreUITypeList(std::string_view inVersionInfo) {
  std::vector<std::string> types;
  for (const auto& [id, row] : s_StaticDataMap) {
    if (!row.IsAutoStoreUI || !SwitchOn(row, inVersionInfo)) continue;
    if (std::find(types.begin(), types.end(), row.Type) == types.end()) types.push_back(row.Type);
  }
  return types;
}

std::vector<const ActivityStaticData*> ActivityStaticData::GetStaticDataListByGroup(std::string_view inGroup) {
  return Rows([&](const ActivityStaticData& row) { return row.Group == inGroup; });
}

std::vector<std::string> ActivityStaticData::GetAllIDInGroup(std::string_view inGroup) {
  std::vector<std::string> ids;
  for (const ActivityStaticData* row : GetStaticDataListByGroup(inGroup)) ids.push_back(row->ID);
  return ids;
}

std::vector<std::string> ActivityStaticData::GetAllIDByGroup(std::string_view inGroup) {
  if (inGroup == OtherGroup) return {};
  return GetAllIDInGroup(inGroup);
}

std::vector<std::string> ActivityStaticData::GetActivityByGroup(std::string_view inGroup) {
  std::vector<std::string> out;
  for (const ActivityStaticData* row : GetStaticDataListByGroup(inGroup))
    out.push_back(row->ID + "-" + row->NameText());
  return out;
}

std::string ActivityStaticData::GetActivityNameByID(std::string_view inGroup, std::string_view inID) {
  const ActivityStaticData* row = GetStaticData(inID);
  return row && row->Group == inGroup ? row->NameText() : std::string();
}

std::vector<std::string> ActivityStaticData::GetAllActivityName() {
  std::vector<std::string> names;
  const auto contains = [&names](const std::string& text) {
    return std::find(names.begin(), names.end(), text) != names.end();
  };
  for (const auto& [id, row] : s_StaticDataMap) {
    if (row.Group == OtherGroup) continue;
    const std::string text = row.Group + "-" + row.NameText();
    // Three rows named "Trial" in group 2 give "2-Trial" from the first and "2-Trial-All" from the
    // second; the third finds both and adds nothing.
    if (!contains(text)) {
      names.push_back(text);
    } else if (const std::string all = text + "-All"; !contains(all)) {
      names.push_back(all);
    }
  }
  return names;
}

int32_t ActivityStaticData::GetMiniFightValueActivityByType(std::string_view inType, std::string_view inVersionInfo) {
  // Starting at the sentinel spares a case for the first stage and leaves NoMinLevel standing when
  // no row or stage qualifies.
  int32_t lowest = NoMinLevel;
  for (const ActivityStaticData* row : GetStaticDatasByType(inType, inVersionInfo))
    for (const SceneStaticData* stage : SceneStaticData::GetStaticDataByActivity(row->ID, inVersionInfo))
      lowest = std::min(lowest, stage->MinLevel);
  return lowest;
}

int32_t ActivityStaticData::GetMiniFightValueActivityByTypes(const std::vector<std::string>& inTypes,
                                                             std::string_view inVersionInfo) {
  int32_t lowest = NoMinLevel;
  for (const std::string& type : inTypes)
    lowest = std::min(lowest, GetMiniFightValueActivityByType(type, inVersionInfo));
  return lowest;
}

bool ActivityStaticData::CanJoinActivityByType(std::string_view inType, int32_t inFightValue,
                                               std::string_view inVersionInfo) {
  // A type without a qualifying stage asks for 99999999, so lower values are refused without a
  // separate test.
  return inFightValue >= GetMiniFightValueActivityByType(inType, inVersionInfo);
}

std::string ActivityStaticData::NameText() const { return TextSource::Get(Name); }
std::string ActivityStaticData::RewardInfoText() const { return TextSource::Get(RewardInfo); }
std::string ActivityStaticData::ShopNameText() const { return TextSource::Get(ShopName); }

// The position in the result is the number of the extra attempt, so a dropped piece makes the next
// price apply one attempt earlier.
std::vector<int32_t> ActivityStaticData::ResetGoldCosts() const { return ParseIntegers(ResetCosts); }

std::vector<int32_t> ActivityStaticData::GetDayOfWeeks() const { return ParseIntegers(Weeks); }

const std::set<int32_t>& ActivityStaticData::OpenTimeSet() const {
  // The set is kept after the first call even when it came out empty. A const method writes the
  // member here without a lock, which relies on the rows being read on one thread.
  if (!m_OpenTimeSet) {
    const std::vector<int32_t> hoursOpen = ParseIntegers(OpenTime);
    m_OpenTimeSet = std::set<int32_t>(hoursOpen.begin(), hoursOpen.end());
  }
  return *m_OpenTimeSet;
}

bool ActivityStaticData::IsInTime() const {
  const std::vector<int32_t> weekdays = GetDayOfWeeks();
  // The parsed list is tested, not the text, so a Weeks cell without a single number also means
  // every day. CheckOpenTime differs: there an OpenTime of "x" closes the row all day.
  if (weekdays.empty()) return true;
  // c_encoding counts Sunday as 0, as the table does; iso_encoding would make it 7 and a Sunday
  // row would never open.
  const int32_t today = static_cast<int32_t>(TimeHelper::NowTime().DayOfWeek().c_encoding());
  return std::find(weekdays.begin(), weekdays.end(), today) != weekdays.end();
}

bool ActivityStaticData::CheckOpenTime(DateTime inTime) const {
  if (OpenTime.empty()) return true;
  return OpenTimeSet().contains(inTime.Hour());
}

std::optional<DateTime> ActivityStaticData::GetNextTime() const {
  const DateTime now = TimeHelper::NowTime();
  // The current hour is left out, so a row that is open now gets its next open hour. At 23:40 this
  // adds 24 hours to midnight and lands on 00:00 of the next day.
  DateTime candidate = now.Date() + hours(now.Hour() + 1);
  // A day holds 24 hours: past them the wanted hour never comes.
  for (int step = 0; step < 24; ++step, candidate += hours(1))
    if (CheckOpenTime(candidate)) return candidate;
  return std::nullopt;
}

std::optional<DateTime> ActivityStaticData::GetNextCantPlayTime() const {
  const DateTime now = TimeHelper::NowTime();
  // The same walk as in GetNextTime with the test turned round. From 21:10 the steps run from
  // 22:00 to 21:00 the next day, so the current hour is tried last.
  DateTime candidate = now.Date() + hours(now.Hour() + 1);
  for (int step = 0; step < 24; ++step, candidate += hours(1))
    if (!CheckOpenTime(candidate)) return candidate;
  return std::nullopt;
}

DateTime ActivityStaticData::EndDate() const {
  std::optional<DateTime> end = ParseDate(EndTime);
  // Now stands in for a missing or unreadable end, so the result does not tell whether there is
  // one. Finding that out takes a parse of the text, as in IsTimeOut.
  return end ? *end : TimeHelper::NowTime();
}

DateTime ActivityStaticData::StoreEndDate() const {
  std::optional<DateTime> end = ParseDate(StoreEndTime);
  return end ? *end : TimeHelper::NowTime();
}

bool ActivityStaticData::IsTimeOut() const {
  const std::optional<DateTime> end = ParseDate(StoreEndTime);
  // A shop end of "2024/1/1" means midnight at the start of that day, so the shop counts as closed
  // throughout it.
  return end && *end <= TimeHelper::NowTime();
}

std::string ActivityStaticData::LeftTime() const { return FormatLeft(EndDate()); }
std::string ActivityStaticData::StoreLeftTime() const { return FormatLeft(StoreEndDate()); }

bool ActivityStaticData::IsEndSceneFromRoomServer() const {
  return Type == PVP1V1Type || Type == NetPVEType || Type == NetPVPType || Type == GuildBossType || Type == AbyssType ||
         Type == WorldBossType;
}

std::vector<SceneStaticData*> ActivityStaticData::GetActivityScenes(std::string_view inVersionInfo) const {
  if (ID.empty() || TimeHelper::NowTime() > EndDate()) return {};
  std::vector<SceneStaticData*> stages;
  for (auto& [id, stage] : SceneStaticData::s_StaticDataMap)
    if (stage.Activity == ID && VersionControlManager::IsVersionActive(inVersionInfo, stage.VersionList()))
      stages.push_back(&stage);
  // std::sort does not keep the order of equal items, so the ID settles what the levels leave
  // open. As text, "10" comes before "8".
  std::sort(stages.begin(), stages.end(), [](const SceneStaticData* a, const SceneStaticData* b) {
    if (a->MinLevel != b->MinLevel) return a->MinLevel < b->MinLevel;
    if (a->MaxLevel != b->MaxLevel) return a->MaxLevel < b->MaxLevel;
    return a->ID < b->ID;
  });
  return stages;
}

std::vector<SceneStaticData*> ActivityStaticData::GetActivityScenes(const ::AccountData& inAccount) const {
  std::vector<SceneStaticData*> stages = GetActivityScenes(inAccount.VersionControlInfo);
  // A guild fights one boss at a time: once the account copy carries the
  // guild's boss data, only that boss's stage is offered.
  if (Type == GuildBossType && inAccount.GuildBossContainer.Data) {
    const std::string& current = inAccount.GuildBossContainer.Data->Info.Scene;
    // When the current boss is not among the stages, for instance because its switch is off, the
    // list ends up empty.
    std::erase_if(stages, [&current](const SceneStaticData* stage) { return stage->ID != current; });
  }
  return stages;
}

SceneStaticData* ActivityStaticData::GetGBossScene(const SceneStaticData& inScene, std::string_view inVersionInfo) {
  // Compares addresses, so inScene must be the stage table's own row; a copy with the same ID
  // gives null.
  for (SceneStaticData* stage : SceneStaticData::GetStaticDataByActivity(inScene.Activity, inVersionInfo))
    if (stage == &inScene) return stage;
  return nullptr;
}

SceneStaticData* ActivityStaticData::GetPreLevelGBossScene(const SceneStaticData& inScene,
                                                           std::string_view inVersionInfo) {
  // The order comes from GetStaticDataByActivity and not from the sort in GetActivityScenes, so
  // where MinLevel ties the two can disagree on which stage comes before.
  const std::vector<SceneStaticData*> stages =
      SceneStaticData::GetStaticDataByActivity(inScene.Activity, inVersionInfo);
  auto it = std::find(stages.begin(), stages.end(), &inScene);
  if (it == stages.end() || it == stages.begin()) return nullptr;
  return *(it - 1);
}

bool ActivityStaticData::CheckActivityData(const ::AccountData& inAccount) const {
  const auto& records = inAccount.ActivityDatas;
  auto record = std::find_if(records.begin(), records.end(), [&](const ActivityData& r) { return r.Activity == ID; });
  // Without a record no attempt has been counted yet, so only the weekday is asked. Open hours,
  // end dates and switches are not looked at here; callers that need them must ask separately.
  if (record == records.end() || CanPlayAnyTime()) return IsInTime();
  // record->Count is the number used and Count the limit: with a limit of 2, a record of 1 still
  // passes and one of 2 does not.
  return (IsUnLimitCount() || record->Count < Count) && IsInTime();
}
