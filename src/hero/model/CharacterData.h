#pragma once

#include "battle/model/BattleBuff.h"
#include "battle/model/StatusData.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/AttributeData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/SkillData.h"
#include "items/model/ItemData.h"
#include "items/model/RoleRuneData.h"
#include "pets/model/PetFateData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AccountData;
struct EquipsetStaticData;
struct LevelEventStaticData;
class RoleData;
struct SkillStaticData;
struct SkillTriggerStaticData;

// The numbers one combatant fights with: a hero with its gear, runes, pet,
// pet fates and learned skills, or a monster, boss or scripted character
// made from its character row alone. It holds the battle attribute sum Attr,
// the HP, the statuses, the shield, the power gauge and the skill lists the
// battle input and the AI read.
//
// Make one, call one Init, then (in battle) set BattleBuff and call
// ResetAttribute when the stage has buffs. Attr is brought up to date by
// ResetAttribute after every change of its inputs: the row or RAttr, the
// statuses, the pet, the battle buff and DynamicMaxHP; the status operations
// do that themselves.
//
// The record is also what the character synchronisation of online play
// sends to the other players: the described fields are its JSON form, and
// ToSyncJson / FromSyncJson wrap it for the wire. The battle sum never
// travels; a record read back recomputes it.
//
// Items, skills and rows are copies or lookups; the record never changes the
// account's items. Statuses are shared with whoever made them: the status
// component holds the same StatusData the map holds. A copy (Clone) shares
// the statuses and owns copies of everything else.
//
// Main thread only.
class CharacterData {
 public:
  // Called with a status's id and stack count when it ends or is replaced.
  using StatusEndCallback = std::function<void(const std::string& inStatusID, int32_t inStackCount)>;
  // One line of the element-rate trace.
  using LogCallback = std::function<void(const std::string& inText)>;

  // The statuses held, at most one per stack type, in the order the types
  // came (a type that goes and comes again moves to the end). Entries are
  // never null.
  class StatusMapType {
   public:
    using value_type = std::pair<std::string, std::shared_ptr<StatusData>>;

    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }
    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }

    // The status held under the stack type, or null.
    const std::shared_ptr<StatusData>* Find(std::string_view inStackType) const;
    bool Contains(std::string_view inStackType) const { return Find(inStackType) != nullptr; }
    // A type already held keeps its place.
    void Set(std::string_view inStackType, std::shared_ptr<StatusData> inStatus);
    void Erase(std::string_view inStackType);

   private:
    std::vector<value_type> m_Entries;
  };

  // The hero's own attribute sum at build time; none for a record built
  // from a character id.
  std::optional<AttributeData> RAttr;
  std::vector<ItemData> EquipItems;
  std::string SkinID;
  // The pet item fitted to the hero.
  std::optional<ItemData> EquipingPet;
  // Counts the fitted runes per set.
  ::RoleRuneData RoleRuneData;
  std::vector<ItemData> EquipingRuneItems;
  // The hero's learned skills in use.
  std::vector<SkillData> UsedSkills;
  // Skill id to extra damage rate, filled by CalculatSkillPlusRate.
  InsertionOrderedMap<float> SkillPlusRate;
  // The active pet fates of the account the hero was built from.
  std::optional<::PetFateData> PetFateData;
  // The pre-battle buffs of the stage being played; set by the battle scene.
  std::optional<::BattleBuff> BattleBuff;
  // Status ids the battle gives the character when it starts.
  std::vector<std::string> StatusOnStart;
  // The level of skill rates and damage.
  int32_t LV = 0;
  // The character-table id.
  std::string StaticID;
  int32_t EXP = 0;
  // Carried; nothing reads it.
  float PetFeelProduct = 1.0f;
  // The charge (dash) and change skills; empty when the row names none that
  // the skill table has.
  std::string ChargeSkillID;
  std::string ChangeSkillID;

  // The battle sum, and the statuses and the shield it counts. Never on the
  // wire.
  AttributeData Attr;
  StatusMapType StatusMap;
  // The shield status added last; it stays, worn out or not, until a shield
  // status is removed.
  std::shared_ptr<StatusData> ShellStatus;
  // The battle buff as an attribute vector, made at each recomputation.
  std::optional<AttributeStaticData> ExBuff;

  CharacterData() = default;

  // Builds from a character-table id: the dash skill, a monster's level
  // (half its table level, truncated) and the battle sum. An id without a
  // row leaves only StaticID set.
  void Init(std::string_view inStaticID);
  // Builds a hero from its record and the account copy: skin, fitted gear,
  // runes and pet, the account's pet fates, the hero's own sum (recomputed
  // on inRole), the battle sum, the used skills, the skill lists and the
  // class's start statuses.
  void Init(RoleData& inRole, const ::AccountData& inAccountData);

  // Recomputes Attr: the row's vector for a monster or a record without
  // RAttr (else RAttr), each status at its DamageRate (times its stacks when
  // its row stacks attributes), the pet, the battle buff, and DynamicMaxHP
  // as MAX_HP for monsters and records without RAttr. HP is not touched.
  void ResetAttribute();
  // Rebuilds the normal-attack chain from the row, adds the used skills that
  // are not normal attacks to the hot keys (which are not emptied first) and
  // sets the charge and change skills. The level row is not read.
  void InitSkillByRole(const LevelEventStaticData* inAccountLevel);

  // The row of StaticID, or null.
  const ::CharacterStaticData* CharacterStaticData() const;
  // The row exists and its TYPE is the number 3.
  bool IsPlayer() const;
  // "Player/" or "Monster/" and the model; the row's model while none is set.
  std::string ModelName() const;
  // A name beginning with "P" is a player model, any other a monster model.
  void SetModelName(std::string_view inName);
  int32_t NowLevel() const { return LV; }
  int32_t NowExp() const { return EXP; }

  const std::vector<std::string>& NormalSkillList() const { return _NormalSkillList; }
  std::vector<std::string>& NormalSkillList() { return _NormalSkillList; }
  const std::vector<std::string>& SkillHotKeyList() const { return _SkillHotKeyList; }
  std::vector<std::string>& SkillHotKeyList() { return _SkillHotKeyList; }

  // The fight value of Attr plus the skill-upgrade value of every used skill.
  int32_t FightValue() const;

  // Copies of the items whose unique ids become "1", "2", ... in order.
  static std::vector<ItemData> CompressItemDatas(const std::vector<ItemData>& inItems);
  // Renumbers the worn items the same way and gives the pet the id "f".
  void CompressCharacterData();
  CharacterData Clone() const { return *this; }

  // The JSON text the character synchronisation sends, through the key
  // shortener.
  std::string ToSyncJson() const;
  // A record read from such a text with its battle sum recomputed; none
  // (logged) when the text does not map onto a record. The text is another
  // player's and trusted for nothing.
  static std::optional<CharacterData> FromSyncJson(std::string_view inText);

  // Statuses.
  //
  // Adds or stacks the status; ioStatus then points to the status actually
  // held. A held status of the same stack type is stacked when the levels
  // match and the new row stacks, else replaced (the callback hears of the
  // one replaced). Max-HP and healing statuses rescale HP; a row's power
  // value goes to the gauge. A status without a row is ignored.
  void AddStatus(std::shared_ptr<StatusData>& ioStatus, const StatusEndCallback& inOnEnd = nullptr);
  // Takes one stack off the status held under inStatus's stack type (the
  // type goes with the last one) and tells the callback; a shield status
  // drops the shield; a max-HP status rescales HP.
  void RemoveStatus(const StatusData& inStatus, const StatusEndCallback& inOnEnd);

  // HP and shield.
  int64_t NowHP() const { return HP; }
  int64_t NowDynamicMaxHP() const { return DynamicMaxHP; }
  bool IsFullHP() const;
  void ResetHP();
  // Unchecked: death, network sync, HP carried between stages.
  void DirectSetHP(int64_t inValue) { HP = inValue; }
  // Sets the raw MAX_HP now; ResetAttribute keeps it for monsters and
  // records without RAttr.
  void DirectSetDynamicMaxHP(int64_t inValue);
  // Passes the change through the shield, then keeps HP within 0 and the max
  // HP. Returns what the shield let through, before that clamp.
  int64_t AddHP(int64_t inValue, int32_t inElement);
  // The shield's part of AddHP: healing and an absent or worn-out shield
  // pass; an element the shield does not take is blocked whole.
  int64_t ProcessShellAddHP(int64_t inValue, int32_t inElement);
  int32_t ShellValue() const;
  bool HaveShell() const;
  void DirectSetShellValue(int32_t inValue);

  // Resistances: every given type is resisted by some status held; false for
  // no types.
  bool IsImmunity(std::string_view inType) const;
  bool IsImmunity(const std::vector<std::string>& inTypes) const;
  // A bonus skill of Attr gives a status immune to both freeze and daze.
  bool HasImmunityAllBuff() const;

  // The element rate of the source's skill against this character, never
  // averaged. A skill that takes its caster's element uses the source's
  // character element when it has one.
  float GetElementDamageRate(const CharacterData* inSource, const SkillStaticData& inSkill, bool IsAvg,
                             const LogCallback& inLog = nullptr) const;
  // The element rate of the given types from the source against this
  // character: 1 without a source or with type 0; masteries on oneself,
  // masteries against resists on another; averaged over the types met when
  // asked.
  float GetElementDamageRate(const CharacterData* inSource, const std::vector<std::string>& inTypes, bool IsAvg,
                             const LogCallback& inLog = nullptr) const;

  // The level-group rate of the skill at the learned level (normal attacks
  // share the first one's), raised by the skill-level bonus; the level used
  // goes to outLevel. 1 when the first normal attack has no skill row.
  float GetSkillRate(const SkillStaticData& inSkill, int32_t& outLevel) const;
  // The 1-based place in the normal-attack chain; 0 when absent.
  int32_t GetNormalSkillStep(std::string_view inSkillID) const;
  // The PROPERTY of the first normal attack (kept once found); 0 without.
  int32_t NormalSkillPriority() const;
  // The slot plus rates of Attr for the first five used skills.
  void CalculatSkillPlusRate();
  // The trigger's skill's plus rate spread over its hits; 0 without one.
  float GetDamagePlusRate(const SkillTriggerStaticData& inTrigger) const;

  // Set effects: statuses of the hero's four exclusive pieces of one set
  // (gold when all are gold or better, purple when all are purple or
  // better), their showroom effect names, and the statuses of the rune sets.
  std::vector<std::string> EquipSetEffectList() const;
  std::vector<std::string> EquipSetEffectName_Lobbys() const;
  std::vector<std::string> RuneSetBuffIDs() const;

  // Power gauge and pet skills.
  float NowPowerSkillValue() const { return _NowPowerSkillValue; }
  // The stack type of the power skill's status, kept once found; none while
  // a link is missing. The power skill is active while it is held.
  std::optional<std::string> PowerSkillStatusID() const;
  // A hero's gauge, within 0 and MaxPowerValue; it does not fill while the
  // power skill is active.
  void AddPowerSkillValue(float inValue);
  // Of the fitted pet's level row, kept once found; empty without a pet.
  std::string PetNormalAttackSkillID() const;
  std::string PetSkillStatusID() const;

 private:
  // The set row of the hero's four exclusive pieces and their lowest colour;
  // null unless all four belong to one set.
  const EquipsetStaticData* ExclusiveEquipSet(int32_t& outLowestColor) const;
  const SkillData* FindUsedSkill(std::string_view inGenre) const;
  // Some status held resists the type.
  bool IsResisted(std::string_view inType) const;
  // HP at the new max from the share it held of the old one, plus a heal.
  void RescaleHP(int64_t inOldHP, int64_t inOldMaxHP, float inHealRate);

  float _NowPowerSkillValue = 0.0f;
  mutable std::optional<std::string> _PowerSkillStatusID;
  mutable std::optional<std::string> _PetNormalAttackSkillID;
  mutable std::optional<std::string> _PetSkillStatusID;
  std::string MODEL_NAME;
  int64_t HP = 0;
  // Only a value above 0 counts.
  int64_t DynamicMaxHP = -1;
  // Skill genres on the skill buttons.
  std::vector<std::string> _SkillHotKeyList;
  // Skill ids of the normal-attack chain, in chain order.
  std::vector<std::string> _NormalSkillList;
  // The first normal attack's id once its row was found.
  mutable std::optional<std::string> FirstNormalSkill;

  BOOST_DESCRIBE_CLASS(CharacterData, (),
                       (RAttr, EquipItems, SkinID, EquipingPet, RoleRuneData, EquipingRuneItems, UsedSkills,
                        SkillPlusRate, PetFateData, BattleBuff, StatusOnStart, LV, StaticID, EXP, PetFeelProduct,
                        ChargeSkillID, ChangeSkillID),
                       (),
                       (_NowPowerSkillValue, _PowerSkillStatusID, _PetNormalAttackSkillID, _PetSkillStatusID, HP,
                        DynamicMaxHP, _SkillHotKeyList, _NormalSkillList))
};
