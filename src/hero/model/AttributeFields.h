#pragma once

#include "hero/model/AttributeStaticData.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The public fields of the attribute vector in declaration order, with their
// kinds, for the operations that walk or address fields by name. Built once
// from the record's description.
struct AttributeField {
  enum class FieldKind { Text, Float, Int, Int64 };
  // The five-equal merge of the display lists covers light, dark, fire,
  // water, wind and thunder; physical stays on its own.
  enum class MergeKind { None, Master, Resist };

  std::string_view Name;
  FieldKind Kind = FieldKind::Text;
  MergeKind Merge = MergeKind::None;
  // The name holds "RESIST" (the elemental resists, not CRT_Resist_Rate).
  bool NamesResist = false;
  // A float that counts points or distances rather than a fraction of a
  // base: the primary attributes, the speeds and the friction. Screens show
  // it as a plain number; every other float is a rate, shown in percent.
  bool Amount = false;
  std::string AttributeStaticData::*Text = nullptr;
  float AttributeStaticData::*Float = nullptr;
  int32_t AttributeStaticData::*Int = nullptr;
  int64_t AttributeStaticData::*Int64 = nullptr;

  static std::span<const AttributeField> All();
  // The field of that exact (case-sensitive) name, or nullptr.
  static const AttributeField* Find(std::string_view name);
};
