#pragma once

#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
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
#include "hero/model/SkillTableSource.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hero_testing {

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

// The hero tables and the lookups they read are process-wide: every test
// starts from empty tables, no constants, no texts and no bonus skills, and
// leaves them so.
class HeroModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    AttributeStaticData::ClearStaticData();
    AttributeGroupStaticData::ClearStaticData();
    CharacterStaticData::ClearStaticData();
    CharacterClassRefrenceStaticData::ClearStaticData();
    CharacterLevelRefrenceStaticData::ClearStaticData();
    CharacterFateStaticData::ClearStaticData();
    CharacterEvent::ClearStaticData();
    AttributeConstants::Reset();
    BonusSkillSource::Reset();
    SkillTableSource::Reset();
    TextSource::Reset();
  }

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
