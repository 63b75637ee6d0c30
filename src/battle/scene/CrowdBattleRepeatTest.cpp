// The benchmarks' crowded battle, played twice from the same content and
// seed at a fixed frame time, repeats frame for frame: every combatant's
// place and health.

#include "battle/testing/CrowdBattle.h"

#include <boost/json.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path kContent = std::filesystem::path(GAME_SOURCE_DIR) / "content";
constexpr int kFrames = 300;

std::vector<std::uint64_t> Play(const battle_testing::CrowdBattle::Options& inOptions) {
  std::vector<std::uint64_t> hashes;
  battle_testing::CrowdBattle battle(kContent, inOptions);
  EXPECT_EQ(battle.Error(), "");
  if (!battle.Error().empty()) return hashes;
  for (int i = 0; i < kFrames; ++i) {
    battle.Frame();
    hashes.push_back(battle.Hash());
  }
  return hashes;
}

TEST(CrowdBattle, PlaysTheSameTwice) {
  const std::vector<std::uint64_t> first = Play({});
  const std::vector<std::uint64_t> second = Play({});
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames));
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // The battle does change from frame to frame: there is something to repeat.
  EXPECT_GT(std::set<std::uint64_t>(first.begin(), first.end()).size(), first.size() / 2);
}

// Missiles of either camp meet no missiles: no missile reacts to one, and in
// a crowded fight their pairs would cost more than all the rest.
TEST(CrowdBattle, TheShippedLayerMatrixKeepsMissilesApart) {
  std::ifstream in(kContent / "ProjectSettings.asset", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const boost::json::value settings = boost::json::parse(text.str());
  std::set<std::pair<int, int>> ignored;
  for (const boost::json::value& pair : settings.at("ignoredLayerCollisions").as_array()) {
    const int a = static_cast<int>(pair.as_array().at(0).as_int64());
    const int b = static_cast<int>(pair.as_array().at(1).as_int64());
    ignored.insert({std::min(a, b), std::max(a, b)});
  }
  for (const std::pair<int, int>& missiles : {std::pair{10, 10}, std::pair{12, 12}, std::pair{10, 12}})
    EXPECT_TRUE(ignored.contains(missiles)) << fmt::format("{} and {}", missiles.first, missiles.second);
  // Missiles still meet the bodies they hit.
  for (const std::pair<int, int>& hits : {std::pair{9, 10}, std::pair{10, 15}, std::pair{11, 12}, std::pair{12, 11}})
    EXPECT_FALSE(ignored.contains({std::min(hits.first, hits.second), std::max(hits.first, hits.second)}));
}

}  // namespace
