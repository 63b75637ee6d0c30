#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CharacterStaticData;

// A hero's voice lines for one trigger, one row of "StaticData/RoleSound",
// keyed by RoleID + "_" + TriggerID; a later row of a key replaces the
// earlier one.
//
// Rows are shared and read-only; the split of Sounds is cached on first use,
// on the main thread. InitStaticData runs on the table-parse thread.
struct RoleSoundStaticData : StaticDataTable<RoleSoundStaticData, std::string> {
  // The character ID; "0" for an empty cell.
  std::string RoleID = "0";
  // The sound name a hero's animation event passes.
  std::string TriggerID;
  // Voice names joined by "-"; an empty part is a pick with no voice.
  std::string Sounds;

  std::string StaticDataKey() const { return ID(); }
  std::string ID() const { return RoleID + "_" + TriggerID; }

  using StaticDataTable::GetStaticData;
  static const RoleSoundStaticData* GetStaticData(std::string_view inRoleID, std::string_view inTrigger);

  // Sounds split on "-", empty parts kept.
  const std::vector<std::string>& SoundList() const;
  // One of the lines drawn uniformly from the shared generator, as the path
  // "Sound/player/<model>/<line>_AudioSource" under the hero's own model
  // (also while a skin is worn); the empty text when the draw is an empty
  // part.
  std::string GetRandomSound(const CharacterStaticData& inCharacter) const;

 private:
  mutable std::optional<std::vector<std::string>> _Sounds;
};
BOOST_DESCRIBE_STRUCT(RoleSoundStaticData, (), (RoleID, TriggerID, Sounds))
