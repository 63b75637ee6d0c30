#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The skill table's row; the battle characters define it.
struct SkillStaticData;

// How the hero model reaches skill rows: by skill ID, which is also how
// the first skill of a genre is found (that skill's ID is the genre), and a
// row's feature switches. The skill table's owner installs its lookups here;
// until then no ID has a row.
//
// Rows belong to the skill table and stay valid until it reloads. Main thread
// only.
class SkillTableSource {
 public:
  using Lookup = std::function<const SkillStaticData*(std::string_view id)>;
  // The row's VersionControl split on "-", empty parts kept.
  using VersionListLookup = std::function<std::vector<std::string>(const SkillStaticData& row)>;

  static void Install(Lookup lookup);
  static void InstallVersionList(VersionListLookup lookup);
  static void Reset() {
    Install(nullptr);
    InstallVersionList(nullptr);
  }

  // The row, or nullptr.
  static const SkillStaticData* Find(std::string_view id);
  // A row names no switch while no lookup is installed.
  static std::vector<std::string> VersionList(const SkillStaticData& row);
};
