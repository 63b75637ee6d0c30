/*
 * Turns the text cells of a character row into typed answers and searches the stored rows. List
 * cells are split once per row and kept, while the skill getters pass those entries to
 * SkillTableSource anew at each call. The searches by type, model or level scan the rows in table
 * order. Levelling rests on them: AddExp steps through GetNextLevel, which asks
 * GetStaticDataByLevel for the same type text one level up.
 */
#include "hero/model/CharacterStaticData.h"

#include "foundation/core/DataTable.h"
#include "foundation/core/TextSource.h"
#include "hero/model/AttributeMath.h"
#include "hero/model/SkillTableSource.h"

#include <algorithm>

namespace {

// Splits on the first call only; after that the text is ignored, so a cell must not change once
// its list has been read. Empty entries stay: "N1--N3" gives three, and an empty cell gives one
// empty entry, so the list is not empty even then.
const std::vector<std::string>& CachedSplit(std::optional<std::vector<std::string>>& cache, std::string_view text) {
  if (!cache) {
    std::vector<std::string> parts;
    for (std::string_view part : DataTable::SplitCell(text, '-')) parts.emplace_back(part);
    cache = std::move(parts);
  }
  return *cache;
}

// An unparsable type counts as no type at all.
int32_t ParseType(std::string_view text) {
  int32_t value = 0;
  return DataTable::TryParseInt32(text, value) ? value : 0;
}

// The test is for a capital P alone: "P_Knight" goes to Player, while "pet" and an empty name go
// to Monster.
std::string_view ModelFolder(std::string_view name) { return name.starts_with('P') ? "Player" : "Monster"; }

}  // namespace

const ::AttributeStaticData& CharacterStaticData::AttributeStaticData() const {
  return ::AttributeStaticData::GetStaticData(ATTRIBUTE_ID);
}

::CharacterType CharacterStaticData::CharacterType() const { return static_cast<::CharacterType>(ParseType(TYPE)); }

bool CharacterStaticData::IsPlayer() const {
  int32_t value = 0;
  return DataTable::TryParseInt32(TYPE, value) && value == static_cast<int32_t>(::CharacterType::Player);
}

bool CharacterStaticData::IsMonster() const {
  int32_t value = 0;
  return DataTable::TryParseInt32(TYPE, value) && value == static_cast<int32_t>(::CharacterType::Monster);
}

std::string CharacterStaticData::CHAR_NAME() const { return TextSource::Get(NAME); }

std::string CharacterStaticData::CHAR_TITLE() const { return TextSource::Get(Title); }

std::string CharacterStaticData::DESC() const {
  // An empty text is not kept, so it is asked for again at the next call. Once filled, the
  // description no longer follows a change of texts, unlike the name and title, which are fetched
  // at each call.
  if (_DESC.empty()) _DESC = TextSource::Get(Description);
  return _DESC;
}

std::string CharacterStaticData::ModelPath() const { return std::string(ModelFolder(MODEL_NAME)); }

std::string CharacterStaticData::GetFullModelName(std::string_view inName) {
  std::string path(ModelFolder(inName));
  path += '/';
  path += inName;
  return path;
}

std::string CharacterStaticData::FullModelName() const { return GetFullModelName(MODEL_NAME); }

const std::vector<std::string>& CharacterStaticData::NormalSkillList() const {
  return CachedSplit(_NormalSkillList, NormalSkills);
}

const std::vector<std::string>& CharacterStaticData::SkillList() const { return CachedSplit(_SkillList, Skills); }

const std::vector<std::string>& CharacterStaticData::CollectEfffectList() const {
  return CachedSplit(_CollectEfffectList, CollectEfffects);
}

const std::vector<std::string>& CharacterStaticData::DropList() const { return CachedSplit(_DropList, DROP_ID); }

const std::vector<float>& CharacterStaticData::CollectTimeList() const {
  if (!_CollectTimeList) {
    std::vector<float> times;
    for (std::string_view part : DataTable::SplitCell(CollectTimes, '-')) {
      float value = 0.0f;
      // Dropping an entry moves the later ones forward: "0.5-x-1.25" gives 1.25 at index 1, so
      // positions here need not match those in the cell.
      if (DataTable::TryParseFloat(part, value)) times.push_back(value);
    }
    _CollectTimeList = std::move(times);
  }
  return *_CollectTimeList;
}

std::vector<const SkillStaticData*> CharacterStaticData::GetNormalAttacks() const {
  std::vector<const SkillStaticData*> skills;
  // A missing row stays in the list as nullptr, which keeps each index equal to the one in
  // NormalSkillList; callers must check before use.
  for (const std::string& genre : NormalSkillList()) skills.push_back(SkillTableSource::Find(genre));
  return skills;
}

std::vector<const SkillStaticData*> CharacterStaticData::GetMonsterSkills() const {
  std::vector<const SkillStaticData*> skills;
  for (const std::string& id : SkillList()) {
    if (const SkillStaticData* skill = SkillTableSource::Find(id)) skills.push_back(skill);
  }
  return skills;
}

const SkillStaticData* CharacterStaticData::GetChargeSkill() const { return SkillTableSource::Find(DashSkill); }

const SkillStaticData* CharacterStaticData::GetChangeSkill() const { return SkillTableSource::Find(ChangeSkill); }

std::vector<std::string> CharacterStaticData::GetCreateRoleAutoLearnSkillList() const {
  std::vector<std::string> skills;
  // front() relies on the split yielding at least one entry, which holds even for an empty cell.
  skills.push_back(NormalSkillList().front());
  skills.insert(skills.end(), SkillList().begin(), SkillList().end());
  return skills;
}

bool CharacterStaticData::IsOwnGenre(std::string_view inGenre) const {
  return std::find(SkillList().begin(), SkillList().end(), inGenre) != SkillList().end();
}

std::vector<const CharacterStaticData*> CharacterStaticData::GetAllPlayer() {
  std::vector<const CharacterStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap) {
    if (row.IsPlayer()) rows.push_back(&row);
  }
  return rows;
}

std::vector<std::string> CharacterStaticData::GetIDList(::CharacterType inType) {
  std::vector<std::string> ids;
  for (const auto& [id, row] : s_StaticDataMap) {
    // An unreadable type parses to 0, so asking for None also lists rows with a type such as "x".
    if (ParseType(row.TYPE) == static_cast<int32_t>(inType)) ids.push_back(id);
  }
  return ids;
}

std::vector<std::string> CharacterStaticData::GetIDNameList() {
  std::vector<std::string> names;
  for (const auto& [id, row] : s_StaticDataMap) names.push_back(id + "-" + row.CHAR_NAME());
  return names;
}

std::vector<const CharacterStaticData*> CharacterStaticData::GetAllModelStatic() {
  std::vector<const CharacterStaticData*> rows;
  std::vector<std::string_view> models;
  for (const auto& [id, row] : s_StaticDataMap) {
    if (row.MODEL_NAME.empty()) continue;
    if (std::find(models.begin(), models.end(), row.MODEL_NAME) != models.end()) continue;
    models.push_back(row.MODEL_NAME);
    rows.push_back(&row);
  }
  return rows;
}

const CharacterStaticData* CharacterStaticData::GetStaticDataByLevel(std::string_view inType, int32_t inLevel) {
  for (const auto& [id, row] : s_StaticDataMap) {
    // Types are compared as text, so "3" and "03" form separate chains although both mean Player.
    if (row.TYPE == inType && row.LEVEL == inLevel) return &row;
  }
  return nullptr;
}

const CharacterStaticData* CharacterStaticData::GetNextLevel() const {
  // Adding 1 to the largest int32_t would be signed overflow, which is undefined.
  if (LEVEL == INT32_MAX) return nullptr;
  return GetStaticDataByLevel(TYPE, LEVEL + 1);
}

const CharacterStaticData* CharacterStaticData::AddExp(int32_t& ioExp, int32_t inAmount) const {
  if (!GetNextLevel()) return this;
  ioExp = AttributeMath::WrapAdd(ioExp, inAmount);
  const CharacterStaticData* current = this;
  // With three rows of EXP 100, a total of 250 leaves 150 on the second row and 50 on the third,
  // where it stops. Each step raises LEVEL by one, so the walk ends even across rows with EXP 0.
  while (ioExp >= current->EXP) {
    const CharacterStaticData* next = current->GetNextLevel();
    // Reached only when the total covers the last row's EXP as well; a smaller remainder on that
    // row is kept.
    if (!next) {
      ioExp = 0;
      break;
    }
    ioExp = AttributeMath::WrapSub(ioExp, current->EXP);
    current = next;
  }
  return current;
}

int32_t CharacterStaticData::CompareElement(CharacterElement inE1, CharacterElement inE2) {
  auto beats = [](CharacterElement a, CharacterElement b) {
    switch (a) {
      case CharacterElement::Light:
        return b == CharacterElement::Dark;
      case CharacterElement::Dark:
        return b == CharacterElement::Light;
      case CharacterElement::Water:
        return b == CharacterElement::Fire;
      case CharacterElement::Fire:
        return b == CharacterElement::Wind;
      case CharacterElement::Wind:
        return b == CharacterElement::Water;
      default:
        return false;
    }
  };
  // Light and Dark each beat the other, so the first argument must be asked first: both orders of
  // that pair give 1, never -1.
  if (beats(inE1, inE2)) return 1;
  if (beats(inE2, inE1)) return -1;
  return 0;
}
