/*
 * Answers whether feature switches are on by decoding the Base64 switch text and testing single
 * bits. The member tests fetch the account's text through the stored source on every call and then
 * hand it to the static tests, which end in IsBitOn and the cached decoder. GetMaxItemLv uses the
 * same decoder to choose a level cap row. The overloads treat empty texts and empty ids in
 * different orders, so their early returns must not be swapped.
 */
#include "startup/model/VersionControlManager.h"

#include "engine/core/Log.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/TimeHelper.h"
#include "tables/LocalizationText.h"

#include <array>

namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign through it. The
// local static is set up on first use, which keeps it usable from other static initialisers.
VersionControlManager*& CurrentManager() {
  static VersionControlManager* current = nullptr;
  return current;
}

// Screens test many ids of one text in a row; the last decoded text is kept.
const BaseBitData& Decoded(std::string_view inVersionInfo) {
  // One cache per thread needs no lock. The returned reference changes its contents as soon as the
  // same thread decodes a different text, so callers must not hold it across another test.
  thread_local std::string text;
  thread_local BaseBitData bits;
  // The cached text starts empty, so without this flag a first call with an empty text would look
  // like a hit and skip the decoding.
  thread_local bool filled = false;
  if (!filled || text != inVersionInfo) {
    // Copied because the view may point to a string that is gone by the next call.
    text.assign(inVersionInfo.data(), inVersionInfo.size());
    bits.SetBitString(inVersionInfo);
    filled = true;
  }
  return bits;
}

bool IsBitOn(std::string_view inVersionInfo, std::string_view inID) {
  int32_t id = 0;
  // The id is parsed first, so an id such as "x" or "1.5" is off without touching the cache.
  if (!DataTable::TryParseInt32(inID, id)) return false;
  return Decoded(inVersionInfo).IsContainIndex(id);
}

}  // namespace

VersionControlManager::VersionControlManager(VersionInfoSource inVersionInfo)
    : m_VersionInfo(std::move(inVersionInfo)) {
  CurrentManager() = this;
}

VersionControlManager::~VersionControlManager() {
  // When a newer manager has already taken over, destroying the older one must leave the pointer
  // alone.
  if (CurrentManager() == this) CurrentManager() = nullptr;
}

VersionControlManager* VersionControlManager::Current() { return CurrentManager(); }

const std::vector<std::pair<Languages, std::string_view>>& VersionControlManager::LanguageVersionMap() {
  static const std::vector<std::pair<Languages, std::string_view>> map = {
      {Languages::CHT, "186"}, {Languages::CHS, "187"}, {Languages::ENG, "188"}, {Languages::JPN, "185"},
      {Languages::KOR, "184"}, {Languages::MSA, "180"}, {Languages::RUS, "192"}, {Languages::SPA, "189"},
      {Languages::THA, "179"}, {Languages::VIE, "181"}, {Languages::FRA, "191"}, {Languages::DEU, "190"},
      {Languages::IND, "178"},
  };
  return map;
}

std::string_view VersionControlManager::GetLanguageVersionID(Languages inLanguage) {
  for (const auto& [language, id] : LanguageVersionMap())
    if (language == inLanguage) return id;
  return {};
}

bool VersionControlManager::HasAccountData() const { return m_VersionInfo && m_VersionInfo() != nullptr; }

std::string VersionControlManager::VersionInfo() const {
  const std::string* text = m_VersionInfo ? m_VersionInfo() : nullptr;
  return text ? *text : std::string();
}

bool VersionControlManager::IsVersionActive(std::string_view inVersionID) const {
  const std::string* text = m_VersionInfo ? m_VersionInfo() : nullptr;
  if (!text) return false;
  // Tested before the text is looked at, so an empty id passes even when the account's text is
  // empty. The static one-id test answers false for that pair.
  if (inVersionID.empty()) return true;
  return IsVersionActive(*text, inVersionID);
}

bool VersionControlManager::IsVersionActive(const std::vector<std::string>& inVersionIDs) const {
  const std::string* text = m_VersionInfo ? m_VersionInfo() : nullptr;
  if (!text) return false;
  for (const std::string& id : inVersionIDs) {
    if (id.empty()) continue;
    if (!IsVersionActive(*text, id)) return false;
  }
  return true;
}

bool VersionControlManager::IsVersionActive(std::string_view inVersionInfo, std::string_view inCheckVersionID) {
  // The order matters: an empty text with an empty id is false, not true.
  if (inVersionInfo.empty()) return false;
  if (inCheckVersionID.empty()) return true;
  return IsBitOn(inVersionInfo, inCheckVersionID);
}

bool VersionControlManager::IsVersionActive(std::string_view inVersionInfo,
                                            const std::vector<std::string>& inCheckVersionIDs) {
  // An empty list passes even against an empty text, so this test has to come before the next one.
  if (inCheckVersionIDs.empty()) return true;
  if (inVersionInfo.empty()) return false;
  // With switch 5 on, {"", "6"} passes here, while {"5", ""} goes on to the loop and fails because
  // "" does not parse as a number.
  if (inCheckVersionIDs.front().empty()) return true;
  for (const std::string& id : inCheckVersionIDs)
    if (!IsBitOn(inVersionInfo, id)) return false;
  return true;
}

int32_t VersionControlManager::GetMaxItemLv(std::string_view inVersionInfo, std::string_view inItemID) {
  // ItemColor is a hook that may not be installed; calling an empty std::function would throw.
  const std::optional<int32_t> color = ItemColor ? ItemColor(inItemID) : std::nullopt;
  if (!color) return 0;
  const BaseBitData& bits = Decoded(inVersionInfo);
  const VersionItemLvStaticData* row = VersionItemLvStaticData::GetDefaultLvSetting();
  // Only the highest switch that is on counts, even when its row is missing.
  for (const int id : {45, 44, 43, 42, 41}) {
    if (bits.IsContainIndex(id)) {
      // May set row to null, and the default row is then not used: with 45 and 41 on but no row
      // "45", the cap is 0.
      row = VersionItemLvStaticData::GetStaticData(std::to_string(id));
      break;
    }
  }
  return row ? row->GetLvByColor(*color) : 0;
}

DateTime VersionControlData::DefaultOpenTime() { return TimeHelper::NowTime(); }

const VersionItemLvStaticData* VersionItemLvStaticData::GetDefaultLvSetting() { return GetStaticData("0"); }

int32_t VersionItemLvStaticData::GetLvByColor(int32_t inColor) const {
  switch (inColor) {
    case 0: return WhiteLv;
    case 1: return GreenLv;
    case 2: return BlueLv;
    case 3: return PurpleLv;
    case 4: return GoldLv;
    case 5: return RedLv;
    default: return 0;
  }
}

std::string VersionControlStaticData::DescText() const { return LocalizationText::Get(Description); }

bool VersionControlStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataList.empty()) return true;
  // Cleared before parsing, so a failed load does not leave the old rows behind.
  s_StaticDataList.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Error("[VersionControlStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  s_StaticDataList = table->CreateDataObjectByTable<VersionControlStaticData>();
  return true;
}

std::string VersionControlStaticData::GetVersionName(std::string_view inVersion) {
  // Compares ids as text, so "03" does not find "3". The result is the raw key; DescText is what
  // looks up the localized text.
  for (const VersionControlStaticData& row : s_StaticDataList)
    if (row.ID == inVersion) return row.Description;
  return {};
}
