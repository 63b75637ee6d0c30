#pragma once

#include "hero/model/AttributeStaticData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

// The accumulator around one attribute vector: owners of summed attributes
// (a hero, a combatant, a piece of gear) clear it, add every source at its
// rate, then read the combat values and the fight value.
//
// Every value is computed on each read from the held vector and the design
// constants, in single precision and in the formulas' own order: results are
// compared bit for bit with the server's and the other clients', so the
// order of the float steps is part of the contract. Nothing is cached.
//
// A copy holds its own vector. Its JSON form is the vector, under
// "_AttributeStaticData" (the battle numbers of a hero carry its own sum to
// the room peers). Main thread only.
class AttributeData {
 public:
  AttributeData() = default;

  // The held vector; the same object for the accumulator's whole life.
  ::AttributeStaticData& AttributeStaticData() { return _AttributeStaticData; }
  const ::AttributeStaticData& AttributeStaticData() const { return _AttributeStaticData; }

  void Clear() { _AttributeStaticData.Clear(); }

  // Adds inStaticData (nullptr: nothing) at inRate, 1 adding it once. Floats
  // scale by the rate, ints are floored after scaling and MAX_HP is
  // truncated; texts are appended with "-" once per call whatever the rate;
  // the skill-slot and power rates are added unscaled. Fields that are 0 in
  // inStaticData are not touched. inStaticData is only read.
  void CalculateAttr(const ::AttributeStaticData* inStaticData, float inRate);
  void CalculateAttr(const ::AttributeStaticData& inStaticData, float inRate) { CalculateAttr(&inStaticData, inRate); }

  // Combat values, from the raw sum with the primary attributes converted
  // and the rates applied.
  int32_t ATTACK() const;
  int32_t DEFENSE() const;
  int64_t MAX_HP() const;
  float SPEED() const;
  int32_t HP_RECOVER() const { return _AttributeStaticData.HP_RECOVER; }
  float Walk_Speed() const { return _AttributeStaticData.Walk_Speed; }
  float ATK_SPEED() const;
  float CRT_RATE() const;
  float CRT_DMG_Rate() const;
  float CRT_Resist_Rate() const;
  int32_t WEIGHT() const { return _AttributeStaticData.WEIGHT; }
  int32_t VAMPIRE_Value() const { return _AttributeStaticData.VAMPIRE_Value; }
  float VAMPIRE() const { return _AttributeStaticData.VAMPIRE; }
  int32_t CDTIME_Value() const { return _AttributeStaticData.CDTIME_Value; }
  float CDTIME_CHANGE() const { return _AttributeStaticData.CDTIME_CHANGE; }
  float Scale() const;
  float POWER_VALUE_RATE() const;
  // ATTACK times a fresh random factor around 1 (the shared generator),
  // halves rounded to even.
  int32_t REAL_ATTACK() const;

  // The share of a hit that this defender removes from an attacker of level
  // inSourceLevel, capped by the design constant; negative when the flat
  // reduction is.
  float GetDAMAGE_REDUCE_RATE(int32_t inSourceLevel) const;

  // The fight value and its two parts, from the raw fields (not the combat
  // values above).
  int32_t AttackValue() const;
  int32_t AliveValue() const;
  int32_t FightValue() const;

  std::string DisplayAttribute(bool IsShortName, const AttributeData* inLastData) const;

 protected:
  ::AttributeStaticData _AttributeStaticData;

  BOOST_DESCRIBE_CLASS(AttributeData, (), (), (_AttributeStaticData), ())
};
