#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/model/WorldBossData.h"
#include "guild/model/GuildBossData.h"
#include "online/model/PVEResult.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class ItemListUIControl;

// The end of a room battle against a guild boss or the world boss: this
// battle's damage and the player's best as shares of the boss's HP, the
// boss's remaining share, the boss and the items won. Confirm runs the
// caller's close action (each press). After a continuous fight it offers the
// same boss again. Damage stays in 64 bits until the share is taken: a world
// boss's pool passes 2^31.
class GuildBossResultPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildBossResultPanel";
  static constexpr std::string_view UIName = "UI/Guild/GuildBossResultPanel";
  enum class BossType { None = 0, GuildBoss = 1, WorldBoss = 2 };
  // Shown when this battle beats the best on record: on the 0-to-1 scale,
  // so it renders as full red.
  static constexpr engine::Color NewRecordColor{176.0f, 0.0f, 0.0f, 1.0f};
  static constexpr std::string_view PercentFormat = "{0:0.000%}";

  std::function<void()> Callback;
  std::optional<Guild::GuildBoss::GuildBossData> GuildBossData;
  std::optional<::WorldBossData> WorldBossData;
  int64_t Damage = 0;
  int64_t MaxDamage = 0;
  // Every widget but BossName, Reward, DamageText and MaxDamageText may be
  // missing.
  engine::Ref<engine::Text> LastHP;
  engine::Ref<engine::Image> LastHPValueBar;
  engine::Ref<engine::Text> DamageText;
  engine::Ref<engine::Image> DamageValueBar;
  engine::Ref<engine::Text> MaxDamageText;
  engine::Ref<engine::Image> MaxDamageValueBar;
  engine::Ref<engine::Text> BossName;
  engine::Ref<::ItemListUIControl> Reward;
  engine::Ref<engine::RawImage> MonsterIcon;
  BossType eBossType = BossType::None;

  static void ShowPanel(const PVEResult& inResult, const ::WorldBossData& inData, int64_t inDamage, BossType inType,
                        std::function<void()> inCallback);
  // inData: the match as held before the battle.
  static void ShowPanel(const Guild::GuildBoss::GuildBossData& inData, const PVEResult& inResult, BossType inType,
                        std::function<void()> inCallback);

  void SetData(const ::WorldBossData& inData, int64_t inDamage, BossType inType);
  void SetData(const Guild::GuildBoss::GuildBossData& inData, int64_t inDamage, BossType inType);
  void OnConfirm();

 private:
  void ShowReward(const PVEResult& inResult);
  // The shares of the boss's pool; inLastShare: what is left of the boss.
  void Display(float inMaxHP, float inLastShare, const std::string& inPicture);
  static void ContinueWorldBoss(const ::WorldBossData& inData);
  static void ContinueGuildBoss(int64_t inHPBefore, const Guild::GuildBoss::GuildBossContainer* inRefreshed);
};
BOOST_DESCRIBE_STRUCT(GuildBossResultPanel, (engine::Behaviour),
                      (LastHP, LastHPValueBar, DamageText, DamageValueBar, MaxDamageText, MaxDamageValueBar, BossName,
                       Reward, MonsterIcon))
