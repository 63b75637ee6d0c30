/*
 * Builds a combatant from a character row or a hero record, sums its battle attributes and carries
 * it to and from the text used in online play. Both Init overloads gather the inputs first and
 * then call ResetAttribute, which starts from an empty sum each time. A received record goes
 * through the same recomputation, since the sum is not among the fields sent. Character rows are
 * found through StaticID, so it must be set before anything that needs the row.
 */
#include "hero/model/CharacterData.h"

#include "battle/model/SkillStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "items/model/RoleRuneData.h"
#include "net/JsonCompress.h"
#include "startup/model/AccountData.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

const std::shared_ptr<StatusData>* CharacterData::StatusMapType::Find(std::string_view inStackType) const {
  for (const value_type& entry : m_Entries)
    if (entry.first == inStackType) return &entry.second;
  return nullptr;
}

// Replaces in place when the type is held, so the order in which ResetAttribute walks the statuses
// does not change; a new type goes to the end.
void CharacterData::StatusMapType::Set(std::string_view inStackType, std::shared_ptr<StatusData> inStatus) {
  for (value_type& entry : m_Entries) {
    if (entry.first == inStackType) {
      entry.second = std::move(inStatus);
      return;
    }
  }
  m_Entries.emplace_back(std::string(inStackType), std::move(inStatus));
}

void CharacterData::StatusMapType::Erase(std::string_view inStackType) {
  std::erase_if(m_Entries, [&](const value_type& entry) { return entry.first == inStackType; });
}

void CharacterData::Init(std::string_view inStaticID) {
  StaticID = std::string(inStaticID);
  const ::CharacterStaticData* row = CharacterStaticData();
  if (!row) return;
  ChargeSkillID = row->DashSkill;
  // Monsters fight at half their table level; heroes keep the level they are
  // given.
  if (!row->IsPlayer()) LV = static_cast<int32_t>(std::trunc(static_cast<float>(row->LEVEL) * 0.5f));
  ResetAttribute();
}

void CharacterData::Init(RoleData& inRole, const ::AccountData& inAccountData) {
  StaticID = inRole.StaticID;
  LV = inRole.Level;
  SkinID = inRole.SkinID;
  EquipingRuneItems.clear();
  EquipItems.clear();
  if (!SkinID.empty()) {
    if (const FashionStaticData* skin = FashionStaticData::s_StaticDataMap.get(SkinID)) SetModelName(skin->Model);
  }

  const ::CharacterStaticData* row = inRole.CharacterStaticData();
  const std::string hero = row ? row->ID : std::string();
  if (!row) engine::Log::Errorf("[CharacterData] hero '{}' has no character row", inRole.StaticID);
  // Without its row the hero wears nothing: an empty id would take in every
  // item in the bag.
  if (!hero.empty()) {
    for (const ItemData& item : inAccountData.Items) {
      const ItemStaticData* itemRow = item.ItemStaticData();
      if (itemRow && itemRow->IsRune() && item.EquipRoleID == hero) {
        // Runes go to their own list and skip the tests below, so they do not appear among the
        // worn items.
        EquipingRuneItems.push_back(item);
        continue;
      }
      if (item.EquipRoleID != hero || !itemRow) continue;
      if (itemRow->IsEquipType()) EquipItems.push_back(item);
      // A later pet fitted to the same hero wins.
      if (itemRow->IsPetType()) EquipingPet = item;
    }
  }

  // The fates are worked out from every item of the account, not only those this hero wears. The
  // pointers are into the account's list and serve this call alone.
  std::vector<const ItemData*> items;
  for (const ItemData& item : inAccountData.Items) items.push_back(&item);
  PetFateData = ::PetFateData::RefreshPetFate(items);

  // The order matters: the role's sum is refreshed, then copied into RAttr, then used by this
  // record's own ResetAttribute. Copying earlier would take the old sum.
  inRole.ResetAttribute(inAccountData);
  RAttr = inRole.CharacterAttribute();
  ResetAttribute();

  // Must come before InitSkillByRole, which builds the hot keys from UsedSkills.
  UsedSkills = inAccountData.Skills.GetUsedSkills(hero);
  InitSkillByRole(inAccountData.NowLevel());

  StatusOnStart.clear();
  if (const CharacterClassRefrenceStaticData* heroClass = inRole.CharacterClassRefrenceStaticData()) {
    for (std::string& id : heroClass->StatusOnStartIDs()) StatusOnStart.push_back(std::move(id));
  }
}

void CharacterData::ResetAttribute() {
  // The calls below add to what Attr holds, so without this clear a second call would count
  // everything twice.
  Attr.Clear();

  if (ExBuff)
    ExBuff->Clear();
  else
    ExBuff.emplace();
  // ExBuff was emptied just above, so a buff that has been taken away leaves nothing behind.
  if (BattleBuff) {
    ExBuff->CRT_RATE = static_cast<float>(BattleBuff->CRT);
    ExBuff->DEF_RATE = static_cast<float>(BattleBuff->DEF);
    if (BattleBuff->UseSTAItem) ExBuff->HP_RATE = 0.1f;
    if (BattleBuff->UseATKItem) ExBuff->ATK_RATE = 0.1f;
  }

  const ::CharacterStaticData* row = CharacterStaticData();
  // A monster uses its row even when RAttr is present. RAttr is dereferenced below only when this
  // is false, which implies that it is set.
  const bool fromRow = (row && row->IsMonster()) || !RAttr;
  if (fromRow) {
    if (row) Attr.CalculateAttr(row->AttributeStaticData(), 1.0f);
  } else {
    Attr.CalculateAttr(RAttr->AttributeStaticData(), 1.0f);
  }

  for (const auto& [stackType, status] : StatusMap) {
    const StatusStaticData* statusRow = status->StatusStaticData();
    if (!statusRow) continue;
    float rate = status->DamageRate;
    // A DamageRate of 0.5 with 3 stacks counts the status row at 1.5; without AttributeStack it
    // stays at 0.5.
    if (statusRow->AttributeStack) rate = rate * static_cast<float>(status->StackCount);
    Attr.CalculateAttr(statusRow->AttributeStaticData(), rate);
  }

  if (EquipingPet && EquipingPet->PetData) Attr.CalculateAttr(EquipingPet->PetData->AttributeStaticData(), 1.0f);

  Attr.CalculateAttr(*ExBuff, 1.0f);

  // Comes last because it replaces MAX_HP instead of adding to it; set earlier, the additions
  // above would change it.
  if (DynamicMaxHP > 0 && fromRow) Attr.AttributeStaticData().MAX_HP = DynamicMaxHP;
}

void CharacterData::InitSkillByRole(const LevelEventStaticData* /*inAccountLevel*/) {
  const ::CharacterStaticData* row = CharacterStaticData();
  _NormalSkillList.clear();
  if (row) {
    for (const std::string& genre : row->NormalSkillList()) {
      // A genre without a skill leaves no gap: if the second of three is missing, the third
      // becomes step two.
      if (const SkillStaticData* skill = SkillStaticData::GetFirstStaticDataByGenre(genre))
        _NormalSkillList.push_back(skill->ID);
    }
  }
  for (const SkillData& skill : UsedSkills) {
    if (std::find(_NormalSkillList.begin(), _NormalSkillList.end(), skill.Genre) == _NormalSkillList.end())
      _SkillHotKeyList.push_back(skill.Genre);
  }
  // Without a row the hot keys are still filled, while the charge and change skills keep their
  // former values.
  if (!row) return;
  const SkillStaticData* charge = SkillStaticData::GetFirstStaticDataByGenre(row->DashSkill);
  const SkillStaticData* change = SkillStaticData::GetFirstStaticDataByGenre(row->ChangeSkill);
  // A hero without one of them still fights, without that button.
  ChargeSkillID = charge ? charge->ID : std::string();
  ChangeSkillID = change ? change->ID : std::string();
  if (!charge || !change)
    engine::Log::Warningf("[CharacterData] character '{}' lacks its dash skill '{}' or change skill '{}'", row->ID,
                          row->DashSkill, row->ChangeSkill);
}

const CharacterStaticData* CharacterData::CharacterStaticData() const {
  // Looked up each time: a table reload frees the rows a kept pointer would
  // point at.
  return ::CharacterStaticData::GetStaticData(StaticID);
}

bool CharacterData::IsPlayer() const {
  const ::CharacterStaticData* row = CharacterStaticData();
  return row && row->IsPlayer();
}

std::string CharacterData::ModelName() const {
  if (!MODEL_NAME.empty()) return MODEL_NAME;
  const ::CharacterStaticData* row = CharacterStaticData();
  return row ? row->FullModelName() : std::string();
}

void CharacterData::SetModelName(std::string_view inName) {
  // "P01" becomes "Player/P01" and "M01" becomes "Monster/M01".
  MODEL_NAME = (!inName.empty() && inName.front() == 'P' ? "Player/" : "Monster/") + std::string(inName);
}

int32_t CharacterData::FightValue() const {
  // Summed in 64 bits and clamped at the end: 2147483000 plus 1000 gives 2147483647 instead of
  // wrapping to a negative value.
  int64_t value = Attr.FightValue();
  for (const SkillData& skill : UsedSkills) {
    if (const SkillUpgradeStaticData* row = SkillUpgradeStaticData::GetStaticData(skill.Genre, skill.Level))
      value += row->SkillValue;
  }
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::vector<ItemData> CharacterData::CompressItemDatas(const std::vector<ItemData>& inItems) {
  std::vector<ItemData> copies;
  copies.reserve(inItems.size());
  for (const ItemData& item : inItems) {
    ItemData& copy = copies.emplace_back(item);
    // The size already includes the new copy, so numbering starts at "1". The input items keep
    // their ids.
    copy._id = std::to_string(copies.size());
  }
  return copies;
}

void CharacterData::CompressCharacterData() {
  EquipItems = CompressItemDatas(EquipItems);
  // A letter cannot clash with the numbers given to the worn items.
  if (EquipingPet) EquipingPet->_id = "f";
}

std::string CharacterData::ToSyncJson() const {
  return JsonCompress::Compress(boost::json::serialize(JsonSerializer::s_JsonSerializer.SerializeToJson(*this)));
}

std::optional<CharacterData> CharacterData::FromSyncJson(std::string_view inText) {
  const std::string text = JsonCompress::DeCompress(inText);
  // With an error code, malformed text is reported here instead of thrown.
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(text, ec);
  if (ec || !parsed.is_object()) {
    engine::Log::Errorf("[CharacterData] a character from the room is dropped: not a JSON object");
    return std::nullopt;
  }
  // The rune slots are a peer's word: whatever it sent there, the record
  // keeps its six slots and never fails on them.
  boost::json::object& record = parsed.get_object();
  // The slots may stand under the full name or under the key the serializer uses, so both are
  // tried. This has to precede Deserialize, where a bad value would cost the whole record.
  for (const std::string& key : {std::string("RoleRuneData"), JsonSerializer::GetKey("RoleRuneData")})
    if (boost::json::value* slots = record.if_contains(key)) RoleRuneData::SanitizeJson(*slots);
  JsonResult<CharacterData> read = JsonSerializer::s_JsonSerializer.Deserialize<CharacterData>(parsed);
  if (!read) {
    engine::Log::Errorf("[CharacterData] a character from the room is dropped: {}", read.error().ToString());
    return std::nullopt;
  }
  // Statuses are not sent, so this sum holds none. The battle buff is sent, and ExBuff is rebuilt
  // from it here.
  read->ResetAttribute();
  return std::move(*read);
}
