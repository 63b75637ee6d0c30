/*
 * Follows the ids that one design table's cells hold into the table they point to and gathers
 * those that lead nowhere. ReportMissingRows runs one Walk over stages, chapter star rewards,
 * drops and drop groups, passing each cell with the lookup for its target table. The Walk holds
 * the result of that call, while a process-wide set remembers what was logged, so a repeated call
 * returns the same list without logging it again.
 */
#include "app/ContentReferences.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "items/model/DropGroupStaticData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace {

// Outlives each Walk, so it holds keys from earlier calls until ResetForTests clears it.
std::set<std::string, std::less<>>& Logged() {
  static std::set<std::string, std::less<>> logged;
  return logged;
}

// "" and "0" name nothing.
bool Names(std::string_view inID) { return !inID.empty() && inID != "0"; }

class Walk {
 public:
  // Every id of the cell, split at inSeparator, that the table lacks.
  void Check(std::string_view inTable, std::string_view inCell, const std::function<bool(std::string_view)>& inHas,
             const std::string& inNamedBy, char inSeparator = '-') {
    // A cell "102-103" gives two lookups; an empty cell or "0" gives none.
    for (std::string_view id : DataTable::SplitCell(inCell, inSeparator))
      if (Names(id) && !inHas(id)) Missing(inTable, id, inNamedBy);
  }
  std::vector<std::string> found;

 private:
  void Missing(std::string_view inTable, std::string_view inID, const std::string& inNamedBy) {
    // The key leaves out who names the row, so the log shows just the first namer of a missing id.
    std::string key = std::string(inTable) + " " + std::string(inID);
    for (const std::string& seen : found)
      if (seen == key) return;
    // insert copies the key, which leaves it whole for the push below. A key logged by an earlier
    // call still goes into found.
    if (Logged().insert(key).second)
      engine::Log::Errorf("[StaticData] {} has no row '{}' ({} names it)", inTable, inID, inNamedBy);
    found.push_back(std::move(key));
  }
};

// The stage kinds whose ClassID is their chapter; the towers' and others'
// hold a number of their own there.
bool InChapter(const SceneStaticData& inStage) {
  using T = SceneStaticData::eType;
  switch (inStage.Type()) {
    case T::Normal:
    case T::Elite:
    case T::Story:
    case T::SideStoryNormal:
    case T::SideStoryElite:
      return true;
    default:
      return false;
  }
}

bool HasStage(std::string_view inID) { return SceneStaticData::GetStaticData(inID) != nullptr; }
bool HasChapter(std::string_view inID) { return SceneClassStaticData::s_StaticDataMap.contains(inID); }
bool HasDrop(std::string_view inID) { return DropMainStaticData::GetStaticData(inID) != nullptr; }
// The lookup yields a group's rows, so a group without rows counts as missing.
bool HasGroup(std::string_view inID) { return !DropGroupStaticData::GetStaticData(inID).empty(); }
bool HasItem(std::string_view inID) { return ItemStaticData::GetStaticData(inID) != nullptr; }

}  // namespace

std::vector<std::string> ContentReferences::ReportMissingRows() {
  Walk walk;
  for (const std::string& id : SceneStaticData::GetStageIDsByActivity("")) {
    const SceneStaticData* stage = SceneStaticData::GetStaticData(id);
    if (!stage) continue;
    const std::string by = "stage " + id;
    walk.Check("StaticData/SCENE", stage->NextID, HasStage, by);
    if (InChapter(*stage)) walk.Check("StaticData/SceneClass", stage->ClassID, HasChapter, by);
    for (const std::string* drops : {&stage->DropID, &stage->FirstPassDropID, &stage->OneStarDropID,
                                     &stage->TwoStarDropID, &stage->ThreeStarDropID})
      walk.Check("StaticData/DropMain", *drops, HasDrop, by);
  }
  for (const auto& [chapter, ladders] : SceneClassStarRewardStaticData::s_StaticDataMap)
    for (const auto& [type, row] : ladders)
      for (const std::string* drops : {&row.Step1_DropIDs, &row.Step2_DropIDs, &row.Step3_DropIDs})
        walk.Check("StaticData/DropMain", *drops, HasDrop, "the star steps of chapter " + chapter);
  // One drop id can own several rows of different types. The type picks the table its reference is
  // looked up in, and rows of other types are passed over.
  for (const auto& [id, rows] : DropMainStaticData::s_StaticDataMap) {
    for (const DropMainStaticData& row : rows) {
      if (row.IsType(DropMainStaticData::eDropType::Item))
        walk.Check("StaticData/ITEM", row.DropRefrence, HasItem, "drop " + id);
      else if (row.IsType(DropMainStaticData::eDropType::Drop))
        walk.Check("StaticData/DropGroup", row.DropRefrence, HasGroup, "drop " + id);
    }
  }
  for (const auto& [id, rows] : DropGroupStaticData::s_StaticDataMap)
    for (const DropGroupStaticData& row : rows) walk.Check("StaticData/ITEM", row.ITEM, HasItem, "drop group " + id);
  // found is a member, not a local, so without the move the return would copy the vector.
  return std::move(walk.found);
}

void ContentReferences::ResetForTests() { Logged().clear(); }
