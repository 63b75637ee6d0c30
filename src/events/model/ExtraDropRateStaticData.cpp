/*
 * Matches dropped items' tags against drop-rate rows and picks the event records that are running.
 * A row splits its tag text once, on the first question, and answers later ones from the kept set.
 * A record holds only the row's id, looks the row up for each tag question and passes the question
 * on.
 */
#include "events/model/ExtraDropRateStaticData.h"

#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"

#include <fmt/format.h>

const std::set<std::string, std::less<>>& ExtraDropRateStaticData::TagSet() const {
  // The optional tells "not built yet" from "built and empty", so a row without tags is not split
  // again. Once built, the set does not follow later changes to Tags.
  if (!m_TagSet) {
    m_TagSet.emplace();
    std::string_view rest = Tags;
    while (true) {
      const size_t dash = rest.find('-');
      // On the last piece dash is npos, and substr then takes all that remains. That is why the
      // piece is stored before the loop ends.
      const std::string_view piece = rest.substr(0, dash);
      if (!piece.empty()) m_TagSet->emplace(piece);
      if (dash == std::string_view::npos) break;
      rest.remove_prefix(dash + 1);
    }
  }
  return *m_TagSet;
}

std::string ExtraDropRateStaticData::Name() const { return TextSource::Get(NameKey); }

std::string ExtraDropRateStaticData::IDName() const { return ID + ": " + Name(); }

std::vector<std::string> ExtraDropRateStaticData::GetIDNameList() {
  std::vector<std::string> out;
  for (const auto& [id, row] : s_StaticDataMap) out.push_back(row.IDName());
  return out;
}

bool ExtraDropRateStaticData::CheckTags(const std::vector<std::string>& inTags) const {
  const auto& tags = TagSet();
  // One shared tag is enough; an empty list matches nothing.
  for (const std::string& tag : inTags)
    if (tags.contains(tag)) return true;
  return false;
}

bool ExtraDropRateStaticData::CheckTags(const std::vector<std::vector<std::string>>& inTagLists) const {
  for (const auto& tags : inTagLists)
    if (CheckTags(tags)) return true;
  return false;
}

namespace Game {

const ExtraDropRateStaticData* ExtraDropRateData::StaticData() const {
  return ExtraDropRateStaticData::GetStaticData(StaticID);
}

bool ExtraDropRateData::CheckTags(const std::vector<std::string>& inTags) const {
  // An id that is not in the table gives a null row, which the return below turns into false.
  const ExtraDropRateStaticData* row = StaticData();
  return row && row->CheckTags(inTags);
}

bool ExtraDropRateData::CheckTags(const std::vector<std::vector<std::string>>& inTagLists) const {
  const ExtraDropRateStaticData* row = StaticData();
  return row && row->CheckTags(inTagLists);
}

bool ExtraDropRateData::InTime() const {
  const DateTime now = TimeHelper::NowTime();
  return StartTime <= now && now < EndTime;
}

std::string ExtraDropRateData::RateString() const {
  if (ERateType == RateType::multiplied) return fmt::format("x {}", Rate);
  return fmt::format("+ {} %", Rate);
}

std::vector<ExtraDropRateData> ExtraDropRateDataList::GetRunningDataList() const {
  // The matches are copied, so the result does not depend on List staying alive or unchanged.
  std::vector<ExtraDropRateData> out;
  for (const ExtraDropRateData& record : List)
    if (record.InTime()) out.push_back(record);
  return out;
}

}  // namespace Game
