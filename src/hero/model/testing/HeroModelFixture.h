#pragma once

#include "battle/model/SkillStaticData.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "items/model/ItemData.h"
#include "hero/model/AttributeConstants.h"
#include "hero/model/AttributeFields.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/BonusSkillSource.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterEvent.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/RoleSoundStaticData.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "hero/model/SkillTableSource.h"
#include "hero/model/SkillUIListStaticData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "hero/model/StarStaticData.h"
#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipMainAttrRefrenceStaticData.h"
#include "items/model/EquipMajorAttrGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemStaticData.h"
#include "startup/model/LevelEventStaticData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hero_testing {

// An owned item as the server sends one: its unique id, table id, count and
// the hero it is fitted to (empty in the bag).
inline ItemData OwnedItem(std::string inUID, std::string_view inStaticID, int32_t inCount = 1,
                          std::string inEquipRoleID = {}) {
  ItemData item;
  item._id = std::move(inUID);
  item.ChangeStaticID(inStaticID);
  item.Count = inCount;
  item.EquipRoleID = std::move(inEquipRoleID);
  return item;
}

// The fields that differ from a new vector, in declaration order, as
// "NAME=value" joined by blanks. Floats print in their shortest exact
// form, so equal texts mean equal bits.
inline std::string NonDefaultFields(const AttributeStaticData& v) {
  std::string out;
  auto add = [&](std::string_view name, const std::string& value) {
    if (!out.empty()) out += ' ';
    out += fmt::format("{}={}", name, value);
  };
  for (const AttributeField& f : AttributeField::All()) {
    switch (f.Kind) {
      case AttributeField::FieldKind::Text:
        if (!(v.*f.Text).empty()) add(f.Name, v.*f.Text);
        break;
      case AttributeField::FieldKind::Float:
        if (v.*f.Float != 0.0f) add(f.Name, fmt::format("{}", v.*f.Float));
        break;
      case AttributeField::FieldKind::Int:
        if (v.*f.Int != 0) add(f.Name, fmt::format("{}", v.*f.Int));
        break;
      case AttributeField::FieldKind::Int64:
        if (v.*f.Int64 != 0) add(f.Name, fmt::format("{}", v.*f.Int64));
        break;
    }
  }
  return out;
}

// Every hero table, the item, equipment and guild tables the hero sums
// read, and the lookups installed for them, back to empty.
inline void ResetHeroTables() {
  AttributeStaticData::ClearStaticData();
  AttributeGroupStaticData::ClearStaticData();
  CharacterStaticData::ClearStaticData();
  CharacterClassRefrenceStaticData::ClearStaticData();
  CharacterLevelRefrenceStaticData::ClearStaticData();
  CharacterFateStaticData::ClearStaticData();
  CharacterEvent::ClearStaticData();
  SkillUpgradeStaticData::ClearStaticData();
  SkillLevelGroupStaticData::ClearStaticData();
  SkillUIListStaticData::ClearStaticData();
  StarStaticData::ClearStaticData();
  FashionStaticData::ClearStaticData();
  RoleSoundStaticData::ClearStaticData();
  ItemStaticData::ClearStaticData();
  EquipStaticData::ClearStaticData();
  EquipClassStaticData::ClearStaticData();
  EquipsetStaticData::ClearStaticData();
  EquipSubAttrGroupStaticData::ClearStaticData();
  EquipMajorAttrGroupStaticData::ClearStaticData();
  EquipMainAttrRefrenceStaticData::ClearStaticData();
  GemStaticData::ClearStaticData();
  GuildActivityQuestSkillStaticData::ClearStaticData();
  LevelEventStaticData::ClearStaticData();
  AttributeConstants::Reset();
  BonusSkillSource::Reset();
  SkillTableSource::Reset();
  TextSource::Reset();
}

// Skill rows made here rather than loaded: skill ID to its VersionControl
// text, answered through the skill table's lookups as the game installs them.
inline void SetSkillRows(const std::map<std::string, std::string, std::less<>>& versions) {
  auto rows = std::make_shared<std::map<std::string, SkillStaticData, std::less<>>>();
  for (const auto& [id, version] : versions) {
    SkillStaticData row;
    row.ID = id;
    row.VersionControl = version;
    rows->emplace(id, std::move(row));
  }
  SkillTableSource::Install([rows](std::string_view id) -> const SkillStaticData* {
    auto it = rows->find(id);
    return it == rows->end() ? nullptr : &it->second;
  });
  SkillTableSource::InstallVersionList([](const SkillStaticData& row) { return row.VersionList(); });
}

// A design table filled from its header and rows; the test fails when the
// text does not load.
template <class Table>
void Fill(const std::string& inHeaderAndRows) {
  ASSERT_TRUE(Table::InitStaticData(inHeaderAndRows, true)) << inHeaderAndRows;
}

// The hero tables and the lookups they read are process-wide: every test
// starts from empty tables, no constants, no texts and no bonus skills, and
// leaves them so.
class HeroModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { ResetHeroTables(); }

  // Missing keys read 0, as in the constants table.
  static void SetConstants(std::map<std::string, float, std::less<>> values) {
    auto shared = std::make_shared<const std::map<std::string, float, std::less<>>>(std::move(values));
    AttributeConstants::Install([shared](std::string_view key) {
      auto it = shared->find(key);
      return it == shared->end() ? 0.0f : it->second;
    });
  }

  struct BonusSkill {
    float SkillValue = 0.0f;
    std::string Tip;
  };
  static void SetBonusSkills(std::map<std::string, BonusSkill, std::less<>> rows) {
    auto shared = std::make_shared<const std::map<std::string, BonusSkill, std::less<>>>(std::move(rows));
    BonusSkillSource::Install({
        [shared](std::string_view id) -> std::optional<float> {
          auto it = shared->find(id);
          if (it == shared->end()) return std::nullopt;
          return it->second.SkillValue;
        },
        [shared](std::string_view id) -> std::optional<std::string> {
          auto it = shared->find(id);
          if (it == shared->end()) return std::nullopt;
          return it->second.Tip;
        },
    });
  }

  // A key without a text reads as itself, as in the localized store.
  static void SetTexts(std::map<std::string, std::string, std::less<>> texts) {
    auto shared = std::make_shared<const std::map<std::string, std::string, std::less<>>>(std::move(texts));
    TextSource::Install([shared](std::string_view key) {
      auto it = shared->find(key);
      return it == shared->end() ? std::string(key) : it->second;
    });
  }
};

}  // namespace hero_testing
