#pragma once

#include <functional>
#include <string_view>

// The skill table's row; the battle characters define it.
struct SkillStaticData;

// How the character table reaches skill rows: by skill ID, which is also how
// the first skill of a genre is found (that skill's ID is the genre). The
// skill table's owner installs its lookup here; until then no ID has a row.
//
// Rows belong to the skill table and stay valid until it reloads. Main thread
// only.
class SkillTableSource {
 public:
  using Lookup = std::function<const SkillStaticData*(std::string_view id)>;

  static void Install(Lookup lookup);
  static void Reset() { Install(nullptr); }

  // The row, or nullptr.
  static const SkillStaticData* Find(std::string_view id);
};
