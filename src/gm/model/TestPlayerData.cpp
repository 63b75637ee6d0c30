/*
 * Keeps one lazily loaded copy of the test player asset and builds the hot-key texts of its
 * entries.
 */
#include "gm/model/TestPlayerData.h"

#include "engine/assets/Resources.h"

#include <optional>

namespace {

std::string Join(const std::array<int, 5>& inSkills) {
  std::string joined;
  for (int skill : inSkills) {
    // A number never prints as empty text, so only the first skill goes without a comma.
    if (!joined.empty()) joined += ',';
    joined += std::to_string(skill);
  }
  return joined;
}

}  // namespace

namespace {

std::optional<TestPlayerData>& Loaded() {
  static std::optional<TestPlayerData> loaded;
  return loaded;
}

}  // namespace

const TestPlayerData& TestPlayerData::Instance() {
  std::optional<TestPlayerData>& loaded = Loaded();
  if (!loaded) {
    loaded = engine::Resources::LoadSettings<TestPlayerData>("TestPlayerData");
    // An empty record is stored on failure, so later calls do not load again.
    if (!loaded) loaded.emplace();
  }
  return *loaded;
}

// Destroys the record, so references from Instance must not be used afterwards.
void TestPlayerData::ResetForTests() { Loaded().reset(); }

std::string TestPlayerDataEditor::FirstBattleCharHotKeyList() const { return Join(FirstHero().HotKeySkills); }

std::string TestPlayerDataEditor::SecondBattleCharHotKeyList() const { return Join(SecondHero().HotKeySkills); }
