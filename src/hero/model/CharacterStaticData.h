#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkillStaticData;

// The character table writes the type as a number in a text column.
enum class CharacterType : int32_t { None = 0, Boss = 1, Monster = 2, Player = 3 };
BOOST_DESCRIBE_ENUM(CharacterType, None, Boss, Monster, Player)

enum class CharacterElement : int32_t {
  None = 0,
  Light = 9,
  Dark = 10,
  Fire = 11,
  Water = 12,
  Thunder = 13,
  Wind = 14
};
BOOST_DESCRIBE_ENUM(CharacterElement, None, Light, Dark, Fire, Water, Thunder, Wind)

// A row of "StaticData/Character": what a hero or a monster is before
// anything is owned or fought. Keyed by ID; a later row with a repeated ID
// replaces the earlier one.
//
// Rows are shared and read-only; the split lists and the description are
// cached on first use, on the main thread. InitStaticData runs on the
// table-parse thread.
struct CharacterStaticData : StaticDataTable<CharacterStaticData, std::string> {
  std::string ID;
  std::string Title;
  std::string NAME;
  std::string Description;
  std::string RarityImage;
  std::string FullScreenImage;
  std::string MODEL_NAME;
  // A CharacterElement.
  int32_t Element = 0;
  // A CharacterType number ("3", also "03").
  std::string TYPE;
  int32_t LEVEL = 0;
  int32_t StarLimit = 0;
  std::string FragmentID;
  int32_t FragmentCount = 0;
  int32_t FragmentRoutine = 0;
  int32_t InitialClass = 0;
  std::string Image;
  std::string RoleImage;
  std::string Icon;
  std::string ItemIcon;
  int32_t LEARN_GROUP = 0;
  // Experience that moves a row on to the next row of its level chain.
  int32_t EXP = 0;
  bool SubCharacter = false;
  std::string VersionControl;
  std::string ATTRIBUTE_ID;
  std::string DROP_ID;
  std::string CollectSkill;
  std::string NormalSkills;
  std::string Skills;
  std::string CollectTimes;
  std::string CollectEfffects;
  std::string DashSkill;
  std::string ChangeSkill;
  std::string PowerUpSkill;

  static constexpr std::string_view PlayerInitID_1 = "2";
  static constexpr std::string_view PicInitID_1 = "5";
  static constexpr std::string_view PicInitID_2 = "17";
  static constexpr std::string_view InitShowLobbyPetID = "12";

  static constexpr auto KeyField = &CharacterStaticData::ID;

  // The base attribute row of ATTRIBUTE_ID (an empty vector when there is
  // none). Looked up on each read: a reload of the attribute table frees the
  // rows a cached reference would point at.
  const ::AttributeStaticData& AttributeStaticData() const;

  // TYPE as a number; None (0) when it is no number.
  ::CharacterType CharacterType() const;
  bool IsPlayer() const;
  bool IsMonster() const;

  std::string CHAR_NAME() const;
  std::string CHAR_TITLE() const;
  // Cached once it is not empty.
  std::string DESC() const;

  // "Player" for a model name that begins with "P", else "Monster".
  std::string ModelPath() const;
  static std::string GetFullModelName(std::string_view inName);
  std::string FullModelName() const;

  // Split on "-" with empty entries kept, cached.
  const std::vector<std::string>& NormalSkillList() const;
  const std::vector<std::string>& SkillList() const;
  const std::vector<std::string>& CollectEfffectList() const;
  const std::vector<std::string>& DropList() const;
  // Entries that are no number are left out.
  const std::vector<float>& CollectTimeList() const;

  // The skill row of each normal-attack genre; nullptr for a genre without
  // a row.
  std::vector<const SkillStaticData*> GetNormalAttacks() const;
  // The rows of the skills that exist, in order.
  std::vector<const SkillStaticData*> GetMonsterSkills() const;
  const SkillStaticData* GetChargeSkill() const;
  const SkillStaticData* GetChangeSkill() const;

  // The skills a newly created hero knows: the first normal attack, then
  // every skill.
  std::vector<std::string> GetCreateRoleAutoLearnSkillList() const;
  bool IsOwnGenre(std::string_view inGenre) const;

  // Rows in table order.
  static std::vector<const CharacterStaticData*> GetAllPlayer();
  static std::vector<std::string> GetIDList(::CharacterType inType);
  // "ID-localized name" per row.
  static std::vector<std::string> GetIDNameList();
  // The first row of each distinct, non-empty model name.
  static std::vector<const CharacterStaticData*> GetAllModelStatic();

  // The level chain of a type: rows with the same TYPE text, one per LEVEL.
  static const CharacterStaticData* GetStaticDataByLevel(std::string_view inType, int32_t inLevel);
  const CharacterStaticData* GetNextLevel() const;
  // Adds inAmount to ioExp and walks on while it covers the current row's
  // EXP, taking EXP off at each step; returns the row reached. At the end of
  // the chain ioExp becomes 0. A row without a next row changes nothing.
  const CharacterStaticData* AddExp(int32_t& ioExp, int32_t inAmount) const;

  // 1 when inE1 beats inE2, -1 when it is beaten, else 0. Light and Dark
  // beat each other; Water beats Fire beats Wind beats Water.
  static int32_t CompareElement(CharacterElement inE1, CharacterElement inE2);

 private:
  mutable std::string _DESC;
  mutable std::optional<std::vector<std::string>> _NormalSkillList;
  mutable std::optional<std::vector<std::string>> _SkillList;
  mutable std::optional<std::vector<std::string>> _CollectEfffectList;
  mutable std::optional<std::vector<std::string>> _DropList;
  mutable std::optional<std::vector<float>> _CollectTimeList;
};
BOOST_DESCRIBE_STRUCT(CharacterStaticData, (),
                      (ID, Title, NAME, Description, RarityImage, FullScreenImage, MODEL_NAME, Element, TYPE, LEVEL,
                       StarLimit, FragmentID, FragmentCount, FragmentRoutine, InitialClass, Image, RoleImage, Icon,
                       ItemIcon, LEARN_GROUP, EXP, SubCharacter, VersionControl, ATTRIBUTE_ID, DROP_ID, CollectSkill,
                       NormalSkills, Skills, CollectTimes, CollectEfffects, DashSkill, ChangeSkill, PowerUpSkill))
