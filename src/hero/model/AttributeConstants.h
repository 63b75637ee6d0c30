#pragma once

#include <functional>
#include <string_view>

// The design constants the attribute formulas read: rows of the public
// constants table, each named by its key. The table's owner installs its
// lookup here; until then (and in tests that install nothing) every constant
// reads 0, as a key missing from the table does.
//
// Every accessor reads the constant again, so a reload of the table takes
// effect at once. Main thread only.
class AttributeConstants {
 public:
  // The VALUE of the key's row, 0 when there is none.
  using Lookup = std::function<float(std::string_view key)>;

  // An empty function puts back the default.
  static void Install(Lookup lookup);
  static void Reset() { Install(nullptr); }

  static float Get(std::string_view key);

  static float StrToDMG() { return Get("StrToDMG"); }
  static float AgiToDefense() { return Get("AgiToDefense"); }
  static float StaToHP() { return Get("StaToHP"); }
  static float AgiToCRTValue() { return Get("AgiToCRTValue"); }
  static float StrToCRTValue() { return Get("StrToCRTValue"); }
  static float StaToResistValue() { return Get("StaToResistValue"); }
  static float CRTChange() { return Get("CRTChange"); }
  static float CRTDMGChange() { return Get("CRTDMGChange"); }

  static float ATK_RANDOM_VALUE() { return Get("ATK_RANDOM_VALUE"); }
  static float DAMAGE_REDUCE() { return Get("DAMAGE_REDUCE"); }
  static float CONSTANT_DEFENSE() { return Get("CONSTANT_DEFENSE"); }
  static float LEVEL_POWER() { return Get("LEVEL_POWER"); }

  static float ValueATK() { return Get("ValueATK"); }
  static float ValueCRT() { return Get("ValueCRT"); }
  static float ValueCRTValue() { return Get("ValueCRTValue"); }
  static float ValueCRTDMGRate() { return Get("ValueCRTDMGRate"); }
  static float ValueCRTDMGValue() { return Get("ValueCRTDMGValue"); }
  static float ValueATS() { return Get("ValueATS"); }
  static float ValueMLT() { return Get("ValueMLT"); }
  static float ValueMDK() { return Get("ValueMDK"); }
  static float ValueMFR() { return Get("ValueMFR"); }
  static float ValueMWR() { return Get("ValueMWR"); }
  static float ValueMTR() { return Get("ValueMTR"); }
  static float ValueMWD() { return Get("ValueMWD"); }
  static float ValueSkillUp() { return Get("ValueSkillUp"); }

  static float ValueHP() { return Get("ValueHP"); }
  static float ValueDEF() { return Get("ValueDEF"); }
  static float ValueResistRate() { return Get("ValueResistRate"); }
  static float ValueResistValue() { return Get("ValueResistValue"); }
  static float ValueSPD() { return Get("ValueSPD"); }
  static float ValueRLT() { return Get("ValueRLT"); }
  static float ValueRDK() { return Get("ValueRDK"); }
  static float ValueRFR() { return Get("ValueRFR"); }
  static float ValueRWR() { return Get("ValueRWR"); }
  static float ValueRTR() { return Get("ValueRTR"); }
  static float ValueRWD() { return Get("ValueRWD"); }
  static float ValueWeight() { return Get("ValueWeight"); }
  static float ValueDR() { return Get("ValueDR"); }
};
