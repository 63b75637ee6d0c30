#pragma once

#include "battle/model/BattleRandom.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/SkillEffectTriggerStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "foundation/core/TextSource.h"
#include "hero/model/AttributeConstants.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/BonusSkillSource.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/SkillTableSource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace battle_testing {

// The battle tables, the hero tables they read, the texts and the scripted
// draws are process-wide: every test starts with them empty and leaves them
// so.
class BattleModelTest : public ::testing::Test {
 public:
  static void ResetAll() {
    SkillStaticData::ClearStaticData();
    SkillTriggerStaticData::ClearStaticData();
    SkillEffectTriggerStaticData::ClearStaticData();
    StatusStaticData::ClearStaticData();
    BonusSkillStaticData::ClearStaticData();
    AttributeStaticData::ClearStaticData();
    AttributeConstants::Reset();
    CharacterStaticData::ClearStaticData();
    StatusData::SourceNetObjectID = nullptr;
    SkillTableSource::Reset();
    BonusSkillSource::Reset();
    TextSource::Reset();
    BattleRandom::Reset();
  }

 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  // A key without a text reads as itself, as in the localized store.
  static void SetTexts(std::map<std::string, std::string, std::less<>> texts) {
    auto shared = std::make_shared<const std::map<std::string, std::string, std::less<>>>(std::move(texts));
    TextSource::Install([shared](std::string_view key) {
      auto it = shared->find(key);
      return it == shared->end() ? std::string(key) : it->second;
    });
  }
};

}  // namespace battle_testing
