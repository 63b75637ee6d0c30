/*
 * Implements the operations of the attribute vector on top of one table of field descriptors,
 * built once from the Boost.Describe lists in the header. Clear, AddAllValue and the random copy
 * walk or search that table and reach a value through the member pointer that Kind selects, so a
 * newly described field of a known type needs no extra code in them. The skill and immunity lists
 * are cut from dash-joined texts on first read and cached until Clear, so a text must be complete
 * before its list is read.
 */
#include "hero/model/AttributeStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/AttributeConstants.h"
#include "hero/model/AttributeFields.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeMath.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace {

// Makes one descriptor per described field. The inherited flag brings in the fields of
// AttributeStaticDataHead; the caches are not in the described lists and so get no descriptor.
std::vector<AttributeField> BuildFields() {
  namespace bd = boost::describe;
  std::vector<AttributeField> fields;
  boost::mp11::mp_for_each<bd::describe_members<AttributeStaticData, bd::mod_public | bd::mod_inherited>>([&](auto D) {
    using T = std::remove_cvref_t<decltype(std::declval<AttributeStaticData&>().*D.pointer)>;
    AttributeField& f = fields.emplace_back();
    f.Name = D.name;
    if constexpr (std::is_same_v<T, std::string>) {
      f.Kind = AttributeField::FieldKind::Text;
      f.Text = D.pointer;
    } else if constexpr (std::is_same_v<T, float>) {
      f.Kind = AttributeField::FieldKind::Float;
      f.Float = D.pointer;
    } else if constexpr (std::is_same_v<T, int32_t>) {
      f.Kind = AttributeField::FieldKind::Int;
      f.Int = D.pointer;
    } else {
      static_assert(std::is_same_v<T, int64_t>, "an attribute field of a new type needs its kind");
      f.Kind = AttributeField::FieldKind::Int64;
      f.Int64 = D.pointer;
    }
    const std::string_view name = f.Name;
    // MASTER_PHYSICAL and, below, RESIST_PHYSICAL keep the default Merge, unlike the other
    // elements.
    if (name.starts_with("MASTER_") && name != "MASTER_PHYSICAL") f.Merge = AttributeField::MergeKind::Master;
    if (name.starts_with("RESIST_") && name != "RESIST_PHYSICAL") f.Merge = AttributeField::MergeKind::Resist;
    // The search is case-sensitive: RESIST_PHYSICAL matches, CRT_Resist_Rate does not.
    f.NamesResist = name.find("RESIST") != std::string_view::npos;
    static constexpr std::array<std::string_view, 6> kAmounts{"Strength", "Agility", "Stamina",
                                                              "SPEED",    "Walk_Speed", "Friction"};
    f.Amount = f.Kind == AttributeField::FieldKind::Float &&
               std::find(kAmounts.begin(), kAmounts.end(), name) != kAmounts.end();
  });
  return fields;
}

// Built on first use and not changed afterwards, so the element pointers held by
// AttributeField::Find stay valid.
const std::vector<AttributeField>& Fields() {
  static const std::vector<AttributeField> fields = BuildFields();
  return fields;
}

// Copies each part, because a cached list has to survive changes to the text it was cut from.
// "1--3" gives "1", "" and "3".
std::vector<std::string> SplitToStrings(std::string_view text) {
  std::vector<std::string> parts;
  for (std::string_view part : DataTable::SplitCell(text, '-')) parts.emplace_back(part);
  return parts;
}

std::vector<std::string> WithoutEmpty(const std::vector<std::string>& parts) {
  std::vector<std::string> kept;
  kept.reserve(parts.size());
  for (const std::string& p : parts) {
    if (!p.empty()) kept.push_back(p);
  }
  return kept;
}

}  // namespace

std::span<const AttributeField> AttributeField::All() { return Fields(); }

// Exact, case-sensitive lookup through an index built on the first call; nullptr for a name that
// is no field.
const AttributeField* AttributeField::Find(std::string_view name) {
  static const std::unordered_map<std::string_view, const AttributeField*> byName = [] {
    std::unordered_map<std::string_view, const AttributeField*> map;
    for (const AttributeField& f : Fields()) map.emplace(f.Name, &f);
    return map;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

void AttributeStaticData::Clear() {
  for (const AttributeField& f : Fields()) {
    switch (f.Kind) {
      case AttributeField::FieldKind::Text:
        (this->*f.Text).clear();
        break;
      case AttributeField::FieldKind::Float:
        this->*f.Float = 0.0f;
        break;
      case AttributeField::FieldKind::Int:
        this->*f.Int = 0;
        break;
      case AttributeField::FieldKind::Int64:
        this->*f.Int64 = 0;
        break;
    }
  }
  // Without these resets a reused vector would go on answering with the lists of its old texts.
  _BONUS_SKILLs.reset();
  _Skill_LvUps.reset();
  _ImmunityStatusAnimationLimitType.reset();
}

// The answer to a miss has an empty ID, which tells it from a row found under a non-empty one.
const AttributeStaticData& AttributeStaticData::GetStaticData(std::string_view inID) {
  if (const AttributeStaticData* row = s_StaticDataMap.get(inID)) return *row;
  static const AttributeStaticData empty;
  return empty;
}

// The reference points into the cache, so Clear or an assignment to this vector invalidates it. A
// copy of the vector takes the cache along: made after the first call, it keeps the old split even
// if its own BONUS_SKILL changes.
const std::vector<std::string>& AttributeStaticData::BONUS_SKILLs() const {
  if (!_BONUS_SKILLs) _BONUS_SKILLs = SplitToStrings(BONUS_SKILL);
  return *_BONUS_SKILLs;
}

const std::vector<std::string>& AttributeStaticData::SplitSkillUp() const {
  if (!_Skill_LvUps) _Skill_LvUps = SplitToStrings(SKILLUP);
  return *_Skill_LvUps;
}

std::vector<std::string> AttributeStaticData::Skill_LvUps() const { return WithoutEmpty(SplitSkillUp()); }

int32_t AttributeStaticData::Skill_LvUpCount() const {
  return static_cast<int32_t>(
      std::count_if(SplitSkillUp().begin(), SplitSkillUp().end(), [](const std::string& s) { return !s.empty(); }));
}

// "S2-S1-S2" gives S2 with 2, then S1 with 1.
InsertionOrderedMap<int32_t> AttributeStaticData::Skill_LvUpMap() const {
  InsertionOrderedMap<int32_t> counts;
  for (const std::string& skill : SplitSkillUp()) {
    if (!skill.empty()) ++counts[skill];
  }
  return counts;
}

std::vector<std::string> AttributeStaticData::ImmunityStatusAnimationLimitTypes() const {
  if (!_ImmunityStatusAnimationLimitType) {
    _ImmunityStatusAnimationLimitType = SplitToStrings(ImmunityStatusAnimationLimitType);
  }
  return WithoutEmpty(*_ImmunityStatusAnimationLimitType);
}

float AttributeStaticData::StrToDMG() const { return Strength * AttributeConstants::StrToDMG(); }

float AttributeStaticData::AgiToDefense() const { return Agility * AttributeConstants::AgiToDefense(); }

float AttributeStaticData::StaToHP() const { return Stamina * AttributeConstants::StaToHP(); }

// The divisor passes through NotZero because a design constant of 0 would otherwise make the
// result infinite or NaN. The two conversions below do the same.
float AttributeStaticData::AgiToCri() const {
  return (Agility * AttributeConstants::AgiToCRTValue()) / MathHelper::NotZero(AttributeConstants::CRTChange());
}

float AttributeStaticData::StrToCRTValue() const {
  return (Strength * AttributeConstants::StrToCRTValue()) / MathHelper::NotZero(AttributeConstants::CRTDMGChange());
}

float AttributeStaticData::StaToResistValue() const {
  return (Stamina * AttributeConstants::StaToResistValue()) / MathHelper::NotZero(AttributeConstants::CRTChange());
}

// Any value other than 0 marks an element as present, so a negative resist counts too.
AttributeStaticData::Element AttributeStaticData::GetElement() const {
  const bool light = MASTER_LIGHT != 0.0f || RESIST_LIGHT != 0.0f;
  const bool dark = MASTER_DARK != 0.0f || RESIST_DARK != 0.0f;
  const bool fire = MASTER_FIRE != 0.0f || RESIST_FIRE != 0.0f;
  const bool water = MASTER_WATER != 0.0f || RESIST_WATER != 0.0f;
  const bool wind = MASTER_WIND != 0.0f || RESIST_WIND != 0.0f;
  const bool thunder = MASTER_THUNDER != 0.0f || RESIST_THUNDER != 0.0f;
  // This test has to come before the single elements, since light alone would already return.
  // Thunder is not required for All.
  if (light && dark && fire && water && wind) return Element::All;
  if (light) return Element::Light;
  if (dark) return Element::Dark;
  if (fire) return Element::Fire;
  if (water) return Element::Water;
  if (wind) return Element::Wind;
  if (thunder) return Element::Thunder;
  return Element::None;
}

// Works through the entries in map order; the map key, not the entry's AttributeName, picks the
// field.
void AttributeStaticData::AddAllValue(const AttributeValueMap& inValueMap) {
  for (const auto& [name, entry] : inValueMap) {
    const AttributeField* field = AttributeField::Find(name);
    if (!field) continue;
    // Text takes precedence: when an entry carries both, its number is ignored. A merged entry
    // with 3 and "-B1" only appends "-B1".
    if (!entry.AddupValue2.empty()) {
      if (field->Kind != AttributeField::FieldKind::Text) {
        // A number field cannot take text; skipping the entry keeps the rest
        // of the group instead of losing the whole sum.
        engine::Log::Errorf(
            "[AttributeStaticData] AddAllValue: group \"{}\" gives the text \"{}\" to the number field {}; skipped",
            entry.GroupID, entry.AddupValue2, name);
        continue;
      }
      std::string& text = this->*field->Text;
      // The separator goes in only between two texts, so an empty field takes the new text
      // unchanged: "B1" plus "B2" gives "B1-B2".
      if (!text.empty()) text += '-';
      text += entry.AddupValue2;
      continue;
    }
    switch (field->Kind) {
      case AttributeField::FieldKind::Int:
        // The amount is truncated before it is added, not the sum afterwards: 10 plus 2.9 gives
        // 12, and 10 plus -2.9 gives 8. Two separate calls with 0.5 therefore add nothing.
        this->*field->Int = AttributeMath::WrapAdd(this->*field->Int, AttributeMath::TruncToInt32(entry.AddupValue));
        break;
      case AttributeField::FieldKind::Int64:
        this->*field->Int64 =
            AttributeMath::WrapAdd(this->*field->Int64, AttributeMath::TruncToInt64(entry.AddupValue));
        break;
      case AttributeField::FieldKind::Float:
        this->*field->Float = this->*field->Float + entry.AddupValue;
        break;
      // A number aimed at a text field has nowhere to go and is dropped without a log line.
      case AttributeField::FieldKind::Text:
        break;
    }
  }
}

// Only int and float fields are taken over, so the result has no ID, no texts and no 64-bit
// MAX_HP. An unknown ID reads the shared empty vector and gives an empty result.
AttributeStaticData AttributeStaticData::CreateRandomAttributeByStaticData(std::string_view inID, bool getTop) {
  const AttributeStaticData& row = GetStaticData(inID);
  AttributeStaticData result;
  for (const AttributeField& f : Fields()) {
    if (f.Kind == AttributeField::FieldKind::Int) {
      const int32_t v = row.*f.Int;
      // The upper bound is exclusive: a value of 5 draws 1 to 4. A value of 1 has no positive
      // integer below it, so it stays 0, with getTop as well.
      if (v >= 2) result.*f.Int = getTop ? v : MathHelper::RandomInt(1, v);
    } else if (f.Kind == AttributeField::FieldKind::Float) {
      const float x = row.*f.Float;
      if (x > 0.0f) result.*f.Float = getTop ? x : MathHelper::RandomFloat(0.0f, x);
    }
  }
  return result;
}

// The parse result decides, so whatever a failed parse leaves in value is not returned.
int32_t AttributeStaticData::GetInt(std::string_view inData) {
  int32_t value = 0;
  return DataTable::TryParseInt32(inData, value) ? value : 0;
}

float AttributeStaticData::GetFloat(std::string_view inData) {
  float value = 0.0f;
  return DataTable::TryParseFloat(inData, value) ? value : 0.0f;
}

std::string AttributeStaticData::AddElementColorTag(std::string_view inString, const engine::Color& inColor) {
  // Clamping keeps a channel within two hex digits; an unclamped 2.0 would become 510, printed as
  // 1FE, and break the six-digit colour.
  auto channel = [](float c) { return MathHelper::RoundToInt(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
  return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", channel(inColor.r), channel(inColor.g),
                     channel(inColor.b), inString);
}
