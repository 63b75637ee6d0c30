#pragma once

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the attribute model needs of the bonus-skill table: whether an ID has
// a row, the row's share of the fight value and its localized tip. The
// table's owner installs its lookups here; until then no ID has a row.
//
// Main thread only.
class BonusSkillSource {
 public:
  struct Lookup {
    // `SkillValue` of the ID's row; nullopt when there is no row.
    std::function<std::optional<float>(std::string_view id)> SkillValue;
    // The localized tip of the ID's row; nullopt when there is no row.
    std::function<std::optional<std::string>(std::string_view id)> Tip;
  };

  static void Install(Lookup lookup);
  static void Reset() { Install({}); }

  // An empty ID never has a row.
  static std::optional<float> GetSkillValue(std::string_view id);
  static std::optional<std::string> GetTip(std::string_view id);
};
BOOST_DESCRIBE_STRUCT(BonusSkillSource::Lookup, (), (SkillValue, Tip))
