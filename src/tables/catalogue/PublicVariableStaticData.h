#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Every named constant of the public constants table: accessor, key and the
// form it is read in. One line per constant; the accessors, the descriptor
// list and the tests all come from here.
//
// Forms, with what a key missing from the table reads as:
//   Float      VALUE as stored                                   0
//   Int        VALUE truncated toward zero                       0
//   Text       SValue as stored                                  ""
//   FloatText  VALUE as general-format text, 7 digits at most    "0"
//   IntText    VALUE truncated toward zero, as decimal text      "0"
// Two accessors read another key: RuneItemID reads "RuneID", LuckyCatShowMsg
// reads "LuckyCat".
#define PUBLIC_VARIABLE_CONSTANTS(X) \
  /* battle and damage tuning */ \
  X(CRT_POWER, "CRT_POWER", Float) \
  X(CONSTANT_DEFENSE, "CONSTANT_DEFENSE", Float) \
  X(LEVEL_POWER, "LEVEL_POWER", Float) \
  X(MAX_STAMINA, "MAX_STAMINA", Float) \
  X(FLAPCAST, "FLAPCAST", Float) \
  X(STAMINA_PER4SEC, "STAMINA_PER4SEC", Float) \
  X(CONSTANT_DEBUFF, "CONSTANT_DEBUFF", Float) \
  X(DAMAGE_REDUCE, "DAMAGE_REDUCE", Float) \
  X(ATK_RANDOM_VALUE, "ATK_RANDOM_VALUE", Float) \
  X(DMG_FLYING, "DMG_FLYING", Float) \
  X(HIGHEST_LEVEL, "HIGHEST_LEVEL", Float) \
  X(SelectTargetDistance, "SelectTargetDistance", Float) \
  X(ChangeCoolDown, "ChangeCoolDown", Float) \
  X(RecoverStandBy, "RecoverStandBy", Float) \
  X(ReduceStartRate, "ReduceStartRate", Float) \
  X(ConstantReduce, "ConstantReduce", Float) \
  X(OverFighterAtk, "OverFighterAtk", Float) \
  X(OverFighterDef, "OverFighterDef", Float) \
  X(DecreseBuffPower, "DecreseBuffPower", Float) \
  X(WorldBossHpRate, "WorldBossHpRate", Float) \
  X(WorldBossStart, "WorldBossStart", Int) \
  X(WorldBossTime, "WorldBossTime", Int) \
  X(ComboHitTime, "ComboHitTime", Float) \
  X(MaxPowerValue, "MaxPowerValue", Float) \
  X(HitCountPower, "HitCountPower", Float) \
  X(PassivehitCountPower, "PassivehitCountPower", Float) \
  X(MaxDamageActiveLevel, "MaxDamageActiveLevel", Int) \
  /* fight-value weights */ \
  X(ValueHP, "ValueHP", Float) \
  X(ValueATK, "ValueATK", Float) \
  X(ValueDEF, "ValueDEF", Float) \
  X(ValueCRT, "ValueCRT", Float) \
  X(ValueCRTValue, "ValueCRTValue", Float) \
  X(ValueCRTDMGValue, "ValueCRTDMGValue", Float) \
  X(ValueCRTDMGRate, "ValueCRTDMGRate", Float) \
  X(ValueStr, "ValueStr", Float) \
  X(ValueAgi, "ValueAgi", Float) \
  X(ValueSta, "ValueSta", Float) \
  X(ValueResistValue, "ValueResistValue", Float) \
  X(ValueResistRate, "ValueResistRate", Float) \
  X(ValueDR, "ValueDR", Float) \
  X(ValueVAM, "ValueVAM", Float) \
  X(ValueATS, "ValueATS", Float) \
  X(ValueMLT, "ValueMLT", Float) \
  X(ValueMDK, "ValueMDK", Float) \
  X(ValueMFR, "ValueMFR", Float) \
  X(ValueMWR, "ValueMWR", Float) \
  X(ValueMTR, "ValueMTR", Float) \
  X(ValueMWD, "ValueMWD", Float) \
  X(ValueRLT, "ValueRLT", Float) \
  X(ValueRDK, "ValueRDK", Float) \
  X(ValueRFR, "ValueRFR", Float) \
  X(ValueRWR, "ValueRWR", Float) \
  X(ValueRTR, "ValueRTR", Float) \
  X(ValueRWD, "ValueRWD", Float) \
  X(ValueWeight, "ValueWeight", Float) \
  X(ValueSPD, "ValueSPD", Float) \
  X(ValueEmbed, "ValueEmbed", Float) \
  X(ValueSkillUp, "ValueSkillUp", Float) \
  X(ValueBonusSkill, "ValueBonusSkill", Float) \
  X(ValueHpRate, "ValueHpRate", Float) \
  X(ValueAtkRate, "ValueAtkRate", Float) \
  X(ValueDefRate, "ValueDefRate", Float) \
  /* attribute conversions */ \
  X(StrToDMG, "StrToDMG", Float) \
  X(StrToCRTValue, "StrToCRTValue", Float) \
  X(AgiToCRTValue, "AgiToCRTValue", Float) \
  X(StaToResistValue, "StaToResistValue", Float) \
  X(AgiToDefense, "AgiToDefense", Float) \
  X(StaToHP, "StaToHP", Float) \
  X(CRTChange, "CRTChange", Float) \
  X(CRTDMGChange, "CRTDMGChange", Float) \
  /* items, equipment, heroes and the bag */ \
  X(ProductOfItem, "ProductOfItem", Float) \
  X(ProductOfArmour, "ProductOfArmour", Float) \
  X(ProductOfGlove, "ProductOfGlove", Float) \
  X(ProductOfBoots, "ProductOfBoots", Float) \
  X(ProductOfWeapon, "ProductOfWeapon", Float) \
  X(ProductOfRing, "ProductOfRing", Float) \
  X(ProductOfAmulet, "ProductOfAmulet", Float) \
  X(ProductOfRedicalHead, "ProductOfRedicalHead", Float) \
  X(ProductOfRedicalTail, "ProductOfRedicalTail", Float) \
  X(PlusGreenLowerBound, "PlusGreenLowerBound", Float) \
  X(PlusGreenUpperBound, "PlusGreenUpperBound", Float) \
  X(PlusBlueLowerBound, "PlusBlueLowerBound", Float) \
  X(PlusBlueUpperBound, "PlusBlueUpperBound", Float) \
  X(PlusPurpleLowerBound, "PlusPurpleLowerBound", Float) \
  X(PlusPurpleUpperBound, "PlusPurpleUpperBound", Float) \
  X(PlusGoldenLowerBound, "PlusGoldenLowerBound", Float) \
  X(PlusGoldenUpperBound, "PlusGoldenUpperBound", Float) \
  X(EmbedGreenBound, "EmbedGreenBound", Float) \
  X(EmbedBlueBound, "EmbedBlueBound", Float) \
  X(EmbedPurpleBound, "EmbedPurpleBound", Float) \
  X(MoneyToPotential, "MoneyToPotential", Int) \
  X(RuneCostSkill_1, "RuneCostSkill_1", Int) \
  X(RuneCostSkill_2, "RuneCostSkill_2", Int) \
  X(RuneCostSkill_3, "RuneCostSkill_3", Int) \
  X(RuneCostSkill_4, "RuneCostSkill_4", Int) \
  X(RuneCostSkill_5, "RuneCostSkill_5", Int) \
  X(RuneItemID, "RuneID", FloatText) \
  X(CharacterRate, "CharacterRate", Float) \
  X(PetRate, "PetRate", Float) \
  X(WeaponRate, "WeaponRate", Float) \
  X(EquipRate, "EquipRate", Float) \
  X(RingRate, "RingRate", Float) \
  X(AmuletRate, "AmuletRate", Float) \
  X(EnchantPartial, "EnchantPartial", Float) \
  X(TalentCostMultiplier_Lock1, "TalentCostMultiplier_Lock1", Float) \
  X(TalentCostMultiplier_Lock2, "TalentCostMultiplier_Lock2", Float) \
  X(BagMaxSize, "BagMaxSize", Int) \
  X(AddBagSize, "AddBagSize", Int) \
  X(AddBagSizeGold, "AddBagSizeGold", Text) \
  X(RoleFragmentMultipleBreak, "RoleFragmentMultipleBreak", Int) \
  /* pets */ \
  X(PetFractionBegin, "PetFractionBegin", FloatText) \
  X(TestPetChildren_1, "TestPetChildren_1", Float) \
  X(TestPetChildren_2, "TestPetChildren_2", Float) \
  X(TestPetChildren_3, "TestPetChildren_3", Float) \
  X(PetTouchHeadUp, "PetTouchHeadUp", Float) \
  X(PetTouchHeadCheck, "PetTouchHeadCheck", Int) \
  X(PetTouchHeadCD, "PetTouchHeadCD", Float) \
  X(PetRecoverTouch, "PetRecoverTouch", Float) \
  X(PetMagicUpperbound, "PetMagicUpperbound", Float) \
  X(PetMagicLowerperbound, "PetMagicLowerperbound", Float) \
  X(PetMagicBegin, "PetMagicBegin", Float) \
  X(PetFeelingDays, "PetFeelingDays", Float) \
  X(PetFeelingDaysRandom, "PetFeelingDaysRandom", Float) \
  X(PetFeelingProduct0, "PetFeelingProduct0", Float) \
  X(PetFeelingProduct1, "PetFeelingProduct1", Float) \
  X(PetFeelingProduct2, "PetFeelingProduct2", Float) \
  X(PetFeelingProduct3, "PetFeelingProduct3", Float) \
  X(PetFeelingProduct4, "PetFeelingProduct4", Float) \
  X(PetResetPrice, "PetResetPrice", Float) \
  X(PetResetTimes, "PetResetTimes", Int) \
  X(DefaultPetQuestCountMax, "DefaultPetQuestCountMax", Int) \
  X(PetQuestEveryDayCount, "PetQuestEveryDayCount", Int) \
  X(PetGiftDrop, "PetGiftDrop", FloatText) \
  X(PetGiftRate, "PetGiftRate", Float) \
  X(PetExpItem, "PetExpItem", FloatText) \
  X(OpenLevel_PetSkill, "OpenLevel_PetSkill", Int) \
  X(OpenLevel_PetBattleBuff, "OpenLevel_PetBattleBuff", Int) \
  X(OpenLevel_Pet3D, "OpenLevel_Pet3D", Int) \
  X(OpenLevel_PetQuestAbility, "OpenLevel_PetQuestAbility", Int) \
  X(OpenLevel_PetFight, "OpenLevel_PetFight", Int) \
  X(PetAttackTime, "PetAttackTime", Int) \
  X(PetQuestWeightAddition_3, "PetQuestWeightAddition_3", Int) \
  X(PetQuestWeightAddition_4, "PetQuestWeightAddition_4", Int) \
  X(PetQuestWeightAddition_5, "PetQuestWeightAddition_5", Int) \
  X(PetQuestResetWeightLevels, "PetQuestResetWeightLevels", Text) \
  X(PetQuestResetGold, "PetQuestResetGold", Int) \
  X(PetQuestFastComplateGoldRate, "PetQuestFastComplateGoldRate", Float) \
  /* sign-in, cards, events, stores and lobby */ \
  X(FillSignInGold, "FillSignInGold", Int) \
  X(ContinuesSignInGold, "ContinuesSignInGold", Int) \
  X(MonthCard_Normal_PayTarget, "MonthCard_Normal_PayTarget", Float) \
  X(MonthCardDays, "MonthCardDays", Int) \
  X(MonthCardMaxDays, "MonthCardMaxDays", Int) \
  X(MonthCard_Normal_GoldEveryDay, "MonthCard_Normal_GoldEveryDay", Int) \
  X(MonthCard_AllLife_GoldEveryDay, "MonthCard_AllLife_GoldEveryDay", Int) \
  X(LittleMaryKeyItemID, "LittleMaryKeyItemID", IntText) \
  X(FirstAddGoldDropID, "FirstAddGoldDropID", IntText) \
  X(BonusGiftDays, "BonusGiftDays", Int) \
  X(CostGoldRewardBonus, "CostGoldRewardBonus", Float) \
  X(CostGoldRewardDays, "CostGoldRewardDays", Int) \
  X(FactionSuitDiscountTime, "FactionSuitDiscountTime", Int) \
  X(FactionSuitDiscountValue, "FactionSuitDiscountValue", Float) \
  X(CreateGuildGold, "CreateGuildGold", Int) \
  X(QuickCharge, "QuickCharge", Int) \
  X(CarnivalDays, "CarnivalDays", Int) \
  X(LuckyCatShowMsg, "LuckyCat", Float) \
  X(QualificationsGrowthPlan, "QualificationsGrowthPlan", Float) \
  X(LittleMaryDropRateID, "LittleMaryDropRateID", Text) \
  X(SkillUnlockStage, "SkillUnlockStage", Text) \
  X(RuneUnlockStage, "RuneUnlockStage", Text) \
  X(SignInMonthFillIncreaseCost, "SignInMonthFillIncreaseCost", Int) \
  /* guild and friends */ \
  X(GuildActivityQuestCount, "GuildActivityQuestCount", Int) \
  X(MemberActivityQuestCount, "MemberActivityQuestCount", Int) \
  X(GuildActivityQuestCDTime, "GuildActivityQuestCDTime", Int) \
  X(LeaderResetQuestLv, "LeaderResetQuestLv", Int) \
  X(FriendHelpCount, "FriendHelpCount", Int) \
  X(OtherHelpQueryCount, "OtherHelpQueryCount", Int) \
  X(FriendHelpFightValueRate, "FriendHelpFightValueRate", Float) \
  X(GuildActivityQuestChatLevel, "GuildActivityQuestChatLevel", Float)


// The public game constants, table "StaticData/PUBLIC_VARIABLE": one row per
// constant, a key (VARIABLE) with a number (VALUE) and a text (SValue). Battle
// formulas, the fight value, pets, the bag, sign-in, cards and guilds read
// their numbers through the accessors, which look the key up on every call
// (a forced reload takes effect at once) and never fail.
//
// Filled on the table-parse thread; read on the main thread once the load has
// finished. A hit allocates nothing.
struct PublicVariableStaticData {
  std::string VARIABLE;
  float VALUE = 0.0f;
  std::string SValue;

  enum class Form { Float, Int, Text, FloatText, IntText };
  struct Descriptor {
    std::string_view Accessor;
    std::string_view Key;
    PublicVariableStaticData::Form Form;
  };

#define PUBLIC_VARIABLE_DESCRIPTOR(name, key, form) Descriptor{#name, key, Form::form},
  static constexpr std::array kDescriptors = {PUBLIC_VARIABLE_CONSTANTS(PUBLIC_VARIABLE_DESCRIPTOR)};
#undef PUBLIC_VARIABLE_DESCRIPTOR

  static constexpr std::string_view TableName = "PUBLIC_VARIABLE";

  // The rows by key in table order; a key is exact, case-sensitive text.
  static inline StaticDataMap<std::string, PublicVariableStaticData> s_StaticDataMap;

  // Without IsFouce a filled table is kept. Otherwise the table is replaced:
  // rows without a key are dropped, the last row of a repeated key wins.
  // Fails (false, logged, table left empty) only on an empty text.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);

  // The row of the key, or a row of defaults (empty key, VALUE 0, empty
  // SValue) that is not stored.
  static const PublicVariableStaticData& GetStaticData(std::string_view inName);

  static float ReadFloat(std::string_view inKey);
  // Values beyond the 32-bit range saturate.
  static int32_t ReadInt(std::string_view inKey);
  static std::string ReadText(std::string_view inKey);
  static std::string ReadFloatText(std::string_view inKey);
  static std::string ReadIntText(std::string_view inKey);
  // A constant in its form, as text (tables of cases read every form alike).
  static std::string ReadAsText(const Descriptor& inDescriptor);

#define PUBLIC_VARIABLE_ACCESSOR(name, key, form) \
  static auto name() { return Read##form(key); }
  PUBLIC_VARIABLE_CONSTANTS(PUBLIC_VARIABLE_ACCESSOR)
#undef PUBLIC_VARIABLE_ACCESSOR

  // Gold for the missing money: |inLessMoney| / QuickCharge, rounded up. A
  // QuickCharge of 0 or less prices each unit at one gold instead of dividing
  // by it.
  static int32_t GetQuickChargeGoldCost(int32_t inLessMoney);

  // Hands the constants to the hero area's attribute formulas.
  static void Install();
};
BOOST_DESCRIBE_STRUCT(PublicVariableStaticData, (), (VARIABLE, VALUE, SValue))
